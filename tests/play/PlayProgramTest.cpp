// marshfire-play run as a program: its command line, its exit codes, its report and the
// temporary records it keeps out of the way.
#include "tests/support/PlayProgram.h"

#include "tests/support/TempDirectory.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Puts the way a program ended into words, so that a case can name it in one string and a failure
// prints it. The signal's name comes from strsignal, for instance "Terminated" for SIGTERM.
std::string outcome(const PlayProgramRun& run) {
    if (run.exited()) return "exit code " + std::to_string(run.exitCode());
    if (run.killed()) return std::string("signal ") + strsignal(WTERMSIG(run.status));
    return "status " + std::to_string(run.status);
}

// Uses the calls that report through an error_code, so a directory that cannot be read ends the
// count instead of throwing. That matters because it is also called while the program is still at
// work in that directory.
size_t entriesIn(const fs::path& dir) {
    std::error_code ec;
    size_t n = 0;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// A refused command line means exit code 2 with the reason on the error output. "--bogus" is
// called unknown with or without a value behind it, so a missing value does not hide an unknown
// option.
TEST(PlayProgram, ABadCommandLineIsRefusedWithItsReason) {
    TempDirectory scratch;
    fs::create_directory(scratch.path() / "dir");
    const std::string dir = (scratch.path() / "dir").string(),
                      missing = (scratch.path() / "missing").string();
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus", "1"}, "unknown option --bogus"},
        {{"--ticks"}, "--ticks needs a value"},
        {{"--ticks", "many"}, "bad option --ticks many"},
        {{"--script", dir}, "is a directory, not a script"},
        {{"--script", missing}, "cannot read " + missing},
        {{"--data", missing}, "--data " + missing + ": no such directory"},
        {{"--data", dir + "/x"}, ": no such directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const PlayProgramRun run = runPlayProgram(c.args);
        EXPECT_EQ(outcome(run), "exit code 2");
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    }
}

// An empty directory exists, so it gets past the check that refuses a missing one, and the failure
// comes from the game's own start: exit code 1 instead of 2. The report is written all the same,
// with 0 ticks.
TEST(PlayProgram, DataWithoutPicturesEndsTheRunAtStartUpAsTheGameDoes) {
    TempDirectory data;
    const PlayProgramRun run =
        runPlayProgram({"--data", data.path().string(), "--ticks", "5", "--json", "-"});
    EXPECT_EQ(outcome(run), "exit code 1");
    EXPECT_NE(run.errors.find("the game did not start: Cannot open file bmst.bin!"), std::string::npos)
        << run.errors;
    // Output that is not JSON shows as a discarded value, which is ruled out before a field is
    // read.
    const nlohmann::json report = run.report();
    ASSERT_FALSE(report.is_discarded()) << run.output;
    EXPECT_EQ(report["exitCode"], 1);
    EXPECT_EQ(report["ticks"], 0);
}

// TMPDIR is tried as a path that does not exist and as a plain file.
TEST(PlayProgram, ATemporaryDirectoryThatCannotBeUsedIsSaid) {
    TempDirectory scratch;
    scratch.writeFile("file", std::vector<uint8_t>{1});
    for (const fs::path& tmpdir : {scratch.path() / "missing", scratch.path() / "file"}) {
        SCOPED_TRACE(tmpdir.filename().string());
        const PlayProgramRun run =
            runPlayProgram({"--ticks", "1"}, {.environment = {{"TMPDIR", tmpdir.string()}}});
        EXPECT_EQ(outcome(run), "exit code 2");
        EXPECT_NE(run.errors.find("cannot make a records directory"), std::string::npos) << run.errors;
        // Given a records directory, the run needs no temporary one.
        const PlayProgramRun given =
            runPlayProgram({"--ticks", "1", "--records", (scratch.path() / "records").string()},
                           {.environment = {{"TMPDIR", tmpdir.string()}}});
        EXPECT_EQ(outcome(given), "exit code 0") << given.errors;
    }
}

TEST(PlayProgram, AReportThatDoesNotArriveFailsTheRun) {
    TempDirectory scratch;
    // On Linux /dev/full can be opened but fails each write for lack of space, so the loss shows
    // only if the result of writing is checked. Exit code 3 tells a lost report from a refused
    // command line (2) and a failed start (1).
    const PlayProgramRun full = runPlayProgram({"--ticks", "1", "--json", "-"}, {.outputFile = "/dev/full"});
    EXPECT_EQ(outcome(full), "exit code 3");
    EXPECT_NE(full.errors.find("cannot write the report to standard output"), std::string::npos)
        << full.errors;

    const fs::path nowhere = scratch.path() / "missing" / "report.json";
    const PlayProgramRun lost = runPlayProgram({"--ticks", "1", "--json", nowhere.string()});
    EXPECT_EQ(outcome(lost), "exit code 3");
    EXPECT_NE(lost.errors.find("cannot write " + nowhere.string()), std::string::npos) << lost.errors;
}

// For a signal the expected end is death by that same signal. The program has to remove its
// directory and still not turn the signal into an ordinary exit code.
TEST(PlayProgram, ItsTemporaryRecordsGoHoweverTheRunEnds) {
    struct Case {
        int signal; // 0: the run ends by itself
        const char* outcome;
    };
    const Case cases[] = {
        {0, "exit code 0"},           {SIGTERM, "signal Terminated"}, {SIGHUP, "signal Hangup"},
        {SIGINT, "signal Interrupt"}, {SIGQUIT, "signal Quit"},       {SIGPIPE, "signal Broken pipe"},
        {SIGABRT, "signal Aborted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        TempDirectory tmpdir;
        PlayProgramLimits limits{.environment = {{"TMPDIR", tmpdir.path().string()}}};
        // The callback refers to c and tmpdir, which both last until runPlayProgram has returned
        // in this round.
        if (c.signal != 0) {
            // Once the records directory is there, the long run is stopped from outside.
            limits.whileRunning = [&](pid_t pid) {
                // The wait is bounded: if no directory appears within 20 seconds, the signal is
                // sent anyway and the test goes on.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (entriesIn(tmpdir.path()) == 0 && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // Gives the program a moment to get from making the directory into its run.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                kill(pid, c.signal);
            };
        }
        // The tick count of a signalled run is so large that the signal comes long before its end.
        // Reading /dev/null gives an empty script.
        const PlayProgramRun run =
            runPlayProgram({"--ticks", c.signal != 0 ? "100000000" : "3", "--script", "/dev/null"}, limits);
        EXPECT_EQ(outcome(run), c.outcome) << run.errors;
        EXPECT_EQ(entriesIn(tmpdir.path()), 0u) << "the records directory is left behind";
    }
}

} // namespace
