#pragma once

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Runs the marshfire-play program as a separate process, the way a player's machine runs the game:
// with its report on a pipe, optionally under a limit on the size of the files it writes (a full
// disk) or killed after a delay.
struct PlayProgramRun {
    int status = -1;        // as waitpid gives it
    std::string output;     // standard output
    std::string errors;     // standard error
    long maxResidentKb = 0; // the largest resident size the process reached
    [[nodiscard]] bool exited() const { return WIFEXITED(status); }
    [[nodiscard]] int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    [[nodiscard]] bool killed() const { return WIFSIGNALED(status); }
    [[nodiscard]] nlohmann::json report() const { return nlohmann::json::parse(output, nullptr, false); }
};

struct PlayProgramLimits {
    std::optional<rlim_t> maxFileSize{}; // bytes any file may grow to
    std::optional<int> killAfterMs{};    // SIGKILL after this long
    // Set (or, without a value, removed) in the program's environment.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment{};
    // Standard output to this file (/dev/full, say) in place of the pipe the output is read from.
    std::optional<std::filesystem::path> outputFile{};
    // Called with the program's pid once it runs; the run is waited for when it returns.
    std::function<void(pid_t)> whileRunning{};
};

inline PlayProgramRun runPlayProgram(const std::vector<std::string>& args,
                                     const PlayProgramLimits& limits = {}) {
    std::vector<char*> argv;
    std::string program = MARSHFIRE_PLAY_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    PlayProgramRun run;
    if (pipe(out) != 0) return run;
    // Standard error goes to an unnamed file, read once the program has ended.
    FILE* errors = std::tmpfile();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (errors) dup2(fileno(errors), STDERR_FILENO);
        if (limits.outputFile) {
            const int fd = open(limits.outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDOUT_FILENO);
            close(fd);
        }
        for (const auto& [name, value] : limits.environment) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        if (limits.maxFileSize) {
            // Past the limit a write fails with EFBIG, as on a full disk, instead of killing.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*limits.maxFileSize, *limits.maxFileSize};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        if (errors) std::fclose(errors);
        return run;
    }
    if (limits.killAfterMs) {
        usleep(useconds_t(*limits.killAfterMs) * 1000);
        kill(pid, SIGKILL);
    }
    if (limits.whileRunning) limits.whileRunning(pid);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        run.output.append(buffer, size_t(n));
    }
    close(out[0]);
    rusage usage{};
    wait4(pid, &run.status, 0, &usage);
    run.maxResidentKb = usage.ru_maxrss;
    if (errors) {
        std::rewind(errors);
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, errors)) > 0;) run.errors.append(buffer, n);
        std::fclose(errors);
    }
    return run;
}

inline void writeScript(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
