/*
 * Spawns the built game as a child process with its data directory redirected to a scratch folder,
 * then follows it with waitpid until it ends. The child must still be running after two seconds,
 * must exit with code zero after SIGTERM, and must leave an options record that RecordStore can
 * load. Without MARSHFIRE_GAME_BINARY the test is compiled out.
 */
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

#ifdef MARSHFIRE_GAME_BINARY
namespace {
// Starts the real game on SDL's dummy video and audio drivers, lets it run, asks it to quit the
// way a desktop session does (SIGTERM becomes a quit request) and checks it shut down cleanly.
TEST(GameSmoke, StartsRunsAndClosesWithExitCodeZero) {
    const TempDirectory scratch("smoke");
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path& home = scratch.path();

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // Inherited values go first, because a lookup in an environment with duplicate names
        // usually finds the earlier entry.
        if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
            v.rfind("XDG_DATA_HOME=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("XDG_DATA_HOME=" + home.string());
    // These pointers lead into the strings of env, so env must not change until the spawn is done.
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string binary = MARSHFIRE_GAME_BINARY;
    char* argv[] = {binary.data(), nullptr};

    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    int status = 0;
    // With WNOHANG, 0 means the child is still running; its pid would mean it has already ended.
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended on its own";
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        kill(pid, SIGKILL);
        // SIGKILL cannot be ignored, so this blocking wait ends and reaps the child.
        waitpid(pid, &status, 0);
        FAIL() << "the game did not close";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    OptionsRecord options;
    EXPECT_TRUE(options.load(RecordStore(home / "marshfire")));
}
} // namespace
#endif
