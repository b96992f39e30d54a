// The real program, run as its own process, while its records cannot be written or while it is
// killed in the middle of writing them.
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PlayProgram.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Starts a game, then asks for the demo every tick: each start of the demo, and the close at the
// end, writes the options record, so the program writes records all through the run.
std::string busyWriterScript(int ticks) {
    std::ostringstream s;
    s << "1 command 1\n";
    for (int t = 2; t < ticks; ++t) s << t << " command 2\n";
    s << ticks << " close\n";
    return s.str();
}

// An options record a player would have: not the defaults, so a rewrite would show.
OptionsRecord playersOptions() {
    OptionsRecord o;
    o.setGameType(GameType::Blitz);
    o.setLevel(1);
    o.setLastName("Keeper of records");
    o.setControlsTip(0);
    o.setShowcase(0);
    return o;
}

std::map<std::string, std::vector<uint8_t>> filesIn(const fs::path& dir) {
    std::map<std::string, std::vector<uint8_t>> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        files[entry.path().filename().string()] = fileBytes(entry.path());
    }
    return files;
}

struct Unwritable {
    const char* what;
    // Makes the records directory unwritable; returns the directory to give the program.
    fs::path (*prepare)(const fs::path& scratch);
    PlayProgramLimits limits;
    bool needsNonRoot;
};

TEST(RecordFaults, UnwritableRecordsLeaveTheGameRunningAndThePreviousRecordsIntact) {
    const Unwritable cases[] = {
        {"a full disk (no file may grow)",
         [](const fs::path& scratch) { return scratch; },
         {.maxFileSize = 0, .killAfterMs = {}},
         false},
        {"a directory without write permission",
         [](const fs::path& scratch) {
             chmod(scratch.c_str(), 0555);
             return scratch;
         },
         {},
         true},
        {"a records path blocked by a file",
         [](const fs::path& scratch) {
             std::ofstream(scratch / "blocker") << "not a directory";
             return scratch / "blocker" / "records";
         },
         {},
         false},
    };
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && geteuid() == 0) {
            std::cout << "skipped as root (permissions do not bind): " << c.what << '\n';
            continue;
        }
        TempDirectory scratch;
        ASSERT_TRUE(playersOptions().save(RecordStore(scratch.path())));
        const fs::path records = c.prepare(scratch.path());
        const auto before = filesIn(scratch.path());
        TempDirectory scripts;
        writeScript(scripts.path() / "script.txt", busyWriterScript(40));

        const PlayProgramRun run = runPlayProgram({"--records", records.string(), "--ticks", "60", "--script",
                                                   (scripts.path() / "script.txt").string(), "--json", "-"},
                                                  c.limits);
        chmod(scratch.path().c_str(), 0755);
        ASSERT_TRUE(run.exited()) << "status " << run.status;
        EXPECT_EQ(run.exitCode(), 0) << "the close at the end is the way out";
        const nlohmann::json report = run.report();
        ASSERT_FALSE(report.is_discarded()) << run.output;
        EXPECT_EQ(report["ticks"], 39) << "the game ran to the close";
        EXPECT_EQ(report["activeScreen"], "GameScreen");
        EXPECT_EQ(filesIn(scratch.path()), before) << "no record changed, no file left behind";
    }
}

TEST(RecordFaults, KillsWhileWritingNeverLeaveARecordThatReadsBackWrong) {
    // An uninterrupted run gives every record's size; each killed run must leave records of exactly
    // those sizes, an options record that loads, and one the player's run could have written.
    TempDirectory scripts;
    const fs::path script = scripts.path() / "script.txt";
    writeScript(script, busyWriterScript(200));
    TempDirectory reference;
    const auto started = std::chrono::steady_clock::now();
    const PlayProgramRun full = runPlayProgram(
        {"--records", reference.path().string(), "--ticks", "250", "--script", script.string()});
    ASSERT_EQ(full.exitCode(), 0);
    std::map<std::string, size_t> sizes;
    for (const auto& [name, bytes] : filesIn(reference.path())) sizes[name] = bytes.size();
    ASSERT_TRUE(sizes.contains("000050.bin"));

    // The kills fall inside the time a whole run takes on this machine, whatever its speed and load.
    const auto fullMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 random(12);
    std::uniform_int_distribution<int> delay(5, std::max(10, int(fullMs.count() * 7 / 10)));
    int interrupted = 0;
    for (int run = 0; run < 16; ++run) {
        TempDirectory records;
        ASSERT_TRUE(playersOptions().save(RecordStore(records.path())));
        const int ms = delay(random);
        SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
        const PlayProgramRun killed = runPlayProgram(
            {"--records", records.path().string(), "--ticks", "250", "--script", script.string()},
            {.maxFileSize = {}, .killAfterMs = ms});
        interrupted += killed.killed();
        for (const auto& [name, bytes] : filesIn(records.path())) {
            if (name.find(".bin.") != std::string::npos)
                continue; // a temporary file the kill left: never read as a record
            ASSERT_TRUE(sizes.contains(name)) << name;
            EXPECT_EQ(bytes.size(), sizes[name]) << name;
        }
        OptionsRecord options;
        ASSERT_TRUE(options.load(RecordStore(records.path())));
        EXPECT_EQ(options.lastName(), "Keeper of records");
        EXPECT_LE(options.gameType(), GameType::VurEvar);
        EXPECT_LE(options.level(), 2);
    }
    EXPECT_GT(interrupted, 8) << "most runs were killed before their end";
}

} // namespace
