/*
 * Starts the built game as a child process and compares its exit code and both output streams with
 * what the command-line code promises. It is compiled only when the build names the game's binary.
 * runGame connects two pipes, forks, collects the output until both streams close or the deadline
 * passes, then reaps the child. Each case gets its own temporary records home, so leftovers from
 * one cannot affect another.
 */
#include "app/CommandLine.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef MARSHFIRE_GAME_BINARY
namespace {

struct GameRun {
    int exitCode = -1; // -1: killed, or still running at the deadline
    std::string out;
    std::string err;
};

// Runs the real game with arguments and a video driver that does not exist: a run that starts SDL
// says so on standard error and ends with code 1, so output that is only the help, the version
// or the error shows that no window was tried. Records would go to recordsHome.
GameRun runGame(const std::vector<std::string>& arguments, const std::filesystem::path& recordsHome) {
    std::string binary = MARSHFIRE_GAME_BINARY;
    // execv wants writable strings, and argv only points into binary and copies, so neither may
    // change once the pointers are taken.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv{binary.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2], err[2];
    GameRun run;
    if (pipe(out) != 0 || pipe(err) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", recordsHome.c_str(), 1);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit keeps the child from running the test program's
        // exit handlers and flushing its buffers a second time.
        _exit(127);
    }
    // While the parent held a write end, the pipes would never report end of file and the loop
    // would run to its deadline.
    close(out[1]);
    close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Both pipes are watched together, as a child blocked on one full pipe while the parent waited
    // on the other would never finish.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        // The timeout of 100 ms brings the loop back to its deadline check even when the child is
        // silent.
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, size_t(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, and the clean-up after the loop uses the same
                // mark to avoid closing twice.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    // Must come before waitpid, which would otherwise block for as long as a hung child lives.
    if (open > 0) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A run past its deadline or ended by a signal keeps -1, which matches no expected code.
    if (open == 0 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(GameCommandLine, AnswersHelpVersionAndMistakesWithoutAWindow) {
    const std::string usage(commandLineUsage());
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"--help"}, 0, commandLineHelp(), ""},
        {{"--no-music", "-h"}, 0, commandLineHelp(), ""},
        {{"--version"}, 0, "marshfire " MARSHFIRE_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "marshfire: unrecognized option '--bogus'\n" + usage},
        {{"--records"}, 2, "", "marshfire: option '--records' needs a value\n" + usage},
        {{"--contest-server=gopher://x"},
         2,
         "",
         "marshfire: option '--contest-server': 'gopher://x' is not a web server's address\n" + usage},
        {{"--window", "saved.bin"}, 2, "", "marshfire: unexpected argument 'saved.bin'\n" + usage},
    };
    for (const Case& c : cases) {
        const TempDirectory home("cmdline");
        const GameRun run = runGame(c.arguments, home.path());
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(home.path() / "marshfire")) << "no records were written";
    }
}

TEST(GameCommandLine, AGameThatStartsTriesItsWindow) {
    // The other side of the test above: without a display the same program does reach SDL.
    const TempDirectory home("cmdline");
    const GameRun run = runGame({"--no-music", "--no-sound"}, home.path());
    EXPECT_EQ(run.exitCode, 1);
    // Only part of the message is matched, so the rest of the error text is free to differ.
    EXPECT_NE(run.err.find("cannot start SDL video"), std::string::npos) << run.err;
}

} // namespace
#endif
