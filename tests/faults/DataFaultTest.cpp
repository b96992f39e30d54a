// The real program, run as its own process, with odd things where its data files and records
// should be: directories, FIFOs, and sparse files far larger than what they store.
#include "tests/support/OddFiles.h"
#include "tests/support/PlayProgram.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// The generated data, every file linked, so that a test can put something else in one place.
void linkData(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory())
            linkData(entry.path(), target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

void replaceWithDirectory(const fs::path& path) {
    fs::remove(path);
    fs::create_directory(path);
}

void replaceWithSparseFile(const fs::path& path, uint64_t size) {
    fs::remove(path);
    ASSERT_TRUE(makeSparseFile(path, size));
}

TEST(DataFaults, OddFilesWhereDataAndRecordsShouldBeAreMissingFiles) {
    TempDirectory data("data");
    linkData(fs::path(MARSHFIRE_TEST_BINARY_DIR) / "data", data.path());
    replaceWithDirectory(data.path() / "wav" / "0.wav");                      // a sound
    replaceWithSparseFile(data.path() / "wav" / "1.wav", uint64_t(20) << 30); // 20 GB
    replaceWithDirectory(data.path() / "Data0.dat");                          // the help page
    replaceWithSparseFile(data.path() / "Data9.dat", uint64_t(1) << 30);      // the about page
    fs::remove(data.path() / "Midi" / "0.mid");
    WatchedFifo tune(data.path() / "Midi" / "0.mid");
    // The only tunes left are 40 GB each, so the music worker tries one of them at start.
    for (const char* name : {"1.mid", "2.mid"})
        replaceWithSparseFile(data.path() / "Midi" / name, uint64_t(40) << 30);

    TempDirectory records("records");
    WatchedFifo options(records.path() / "000050.bin");
    fs::create_directory(records.path() / "000100.bin"); // the Top 10 the dialog shows
    ASSERT_TRUE(tune.made() && options.made());

    TempDirectory scripts;
    const fs::path script = scripts.path() / "script.txt";
    writeScript(script, "1 command 109\n5 command 108\n9 command 105\n15 close\n");
    const PlayProgramRun run =
        runPlayProgram({"--data", data.path().string(), "--records", records.path().string(), "--ticks", "30",
                        "--script", script.string(), "--json", "-"});
    ASSERT_TRUE(run.exited()) << "status " << run.status;
    EXPECT_EQ(run.exitCode(), 0);
    const nlohmann::json report = run.report();
    ASSERT_FALSE(report.is_discarded()) << run.output;
    EXPECT_EQ(report["ticks"], 14) << "the game ran to the close";
    EXPECT_FALSE(tune.rescued()) << "start-up waited on the FIFO of a tune";
    EXPECT_FALSE(options.rescued()) << "start-up waited on the FIFO of the options";
    EXPECT_LT(run.maxResidentKb, 1 << 20) << "no file was read whole";
    EXPECT_TRUE(fs::is_directory(records.path() / "000100.bin"));
    EXPECT_TRUE(fs::exists(records.path() / "000050.bin.damaged")) << "the FIFO is kept aside, not replaced";
}

} // namespace
