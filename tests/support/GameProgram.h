#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" char** environ;

// The real game binary running as its own process, in the test's environment changed by the given
// variables (an empty value removes one), with its standard error kept in a file beside the test's
// scratch. Ended with SIGKILL if it is still running when the object goes.
class GameProgram {
public:
    using Environment = std::map<std::string, std::optional<std::string>>;

    GameProgram(const std::string& binary, const Environment& changes, const std::filesystem::path& errorFile)
        : m_errorFile(errorFile) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            const std::string name = v.substr(0, v.find('='));
            if (!changes.contains(name)) env.push_back(v);
        }
        for (const auto& [name, value] : changes)
            if (value) env.push_back(name + "=" + *value);
        std::vector<char*> envp;
        for (std::string& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string program = binary;
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProgram() {
        if (m_pid > 0 && !m_status) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    [[nodiscard]] bool started() const { return m_pid > 0; }
    [[nodiscard]] pid_t pid() const { return m_pid; }
    bool signal(int number) const { return m_pid > 0 && !m_status && kill(m_pid, number) == 0; }

    // The status waitpid gives once the program has ended, waiting up to timeout; empty while it runs.
    std::optional<int> wait(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (m_pid > 0 && !m_status) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = status;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_status;
    }

    // Waits up to timeout for text to appear on its standard error; false when it did not.
    bool waitForError(const std::string& text, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (errors().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline || wait(std::chrono::milliseconds(0)))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // What it wrote on its standard error so far.
    [[nodiscard]] std::string errors() const {
        std::ifstream in(m_errorFile);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // "exit code N" or "signal N", for a failed assertion.
    static std::string describe(const std::optional<int>& status) {
        if (!status) return "still running";
        if (WIFEXITED(*status)) return "exit code " + std::to_string(WEXITSTATUS(*status));
        if (WIFSIGNALED(*status)) return "signal " + std::to_string(WTERMSIG(*status));
        return "status " + std::to_string(*status);
    }

private:
    std::filesystem::path m_errorFile;
    pid_t m_pid = -1;
    std::optional<int> m_status;
};
