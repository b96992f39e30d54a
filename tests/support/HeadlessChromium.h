/*
 * Finds a Chromium binary and runs it once per page as a child process, collecting the serialised
 * DOM from its standard output through a pipe. The caller gets a program path from the static
 * search, builds the object with it, and then asks for loads. Each load spawns the browser, reads
 * the pipe, reaps the child and judges its exit status. The object holds nothing but the path, so
 * one load leaves no state in it for the next.
 */
#pragma once

#include "tests/support/TempDirectory.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// Debian's chromium without a display: loads one page, saves a screenshot of it and hands back
// the document it built (its DOM, serialised), so a test sees what a player's browser makes of a
// page. Each load runs a browser of its own with a fresh profile.
class HeadlessChromium {
public:
    struct Load {
        // Check this before using dom, which may hold partial text when it is false.
        bool finished = false; // the browser ended by itself, in time, with status 0
        std::string dom;
    };

    // $MARSHFIRE_CHROMIUM when set, else chromium or chromium-browser on the PATH.
    [[nodiscard]] static std::optional<std::filesystem::path> find() {
        // An empty variable counts as unset. A set one is returned unchecked, so a wrong path
        // shows up later as an unfinished load.
        if (const char* set = std::getenv("MARSHFIRE_CHROMIUM"); set && *set)
            return std::filesystem::path(set);
        const char* path = std::getenv("PATH");
        std::string_view dirs = path ? path : "/usr/bin:/bin";
        while (!dirs.empty()) {
            // With "/usr/bin:/bin" the first pass finds the colon at 8, takes "/usr/bin" and
            // leaves "/bin"; the second finds none, takes the rest and empties dirs, which ends
            // the loop.
            const size_t colon = dirs.find(':');
            const std::filesystem::path dir(std::string(dirs.substr(0, colon)));
            dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
            // Both names are tried in one directory before the next, so an earlier
            // chromium-browser wins over a later chromium.
            for (const char* name : {"chromium", "chromium-browser"})
                if (::access((dir / name).c_str(), X_OK) == 0) return dir / name;
        }
        return std::nullopt;
    }

    explicit HeadlessChromium(std::filesystem::path program) : m_program(std::move(program)) {}

    [[nodiscard]] Load load(const std::string& url, const std::filesystem::path& screenshot, int width,
                            int height) const {
        Load result;
        // Declared here so that it outlives the browser, which is reaped before load returns.
        const TempDirectory profile("chromium");
        std::vector<std::string> args = {m_program.string(),
                                         "--headless=new",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--hide-scrollbars",
                                         "--user-data-dir=" + profile.path().string(),
                                         "--window-size=" + std::to_string(width) + ',' +
                                             std::to_string(height),
                                         "--screenshot=" + screenshot.string(),
                                         "--dump-dom",
                                         url};
        // Chromium's sandbox cannot start as root; an ordinary user keeps it.
        if (::geteuid() == 0) args.insert(args.begin() + 1, "--no-sandbox");
        // These pointers reach into the strings of args, so args must not change from here on; the
        // sandbox switch is inserted before this for that reason.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        // Close-on-exec keeps both pipe ends out of the browser, while the copy dup2 makes on its
        // standard output stays open.
        if (::pipe2(out, O_CLOEXEC) != 0) return result;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const bool spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (!spawned) {
            ::close(out[0]);
            return result;
        }
        // One deadline for the whole output: each pass waits for what remains, 15000 ms after 45
        // s, instead of starting anew.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool late = false;
        for (;;) {
            pollfd p{out[0], POLLIN, 0};
            const int waitMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       deadline - std::chrono::steady_clock::now())
                                       .count());
            if (waitMs <= 0) {
                late = true;
                break;
            }
            if (::poll(&p, 1, waitMs) < 0 && errno != EINTR) break;
            char buffer[8192];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // Zero is the end of the output, reached once no process holds the write end; this is
            // why the parent closes its own copy after spawning.
            if (n <= 0) break;
            result.dom.append(buffer, size_t(n));
        }
        ::close(out[0]);
        // Must come before waitpid, which would otherwise block on a browser still running.
        if (late) ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
        result.finished = !late && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return result;
    }

private:
    std::filesystem::path m_program;
};
