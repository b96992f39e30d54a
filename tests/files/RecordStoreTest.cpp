/*
 * Exercises record storage against real files in a fresh temporary directory for each test. A
 * block goes through write, which scrambles it and puts it in a numbered file, and comes back
 * through read, which undoes the scrambling and reports whether the whole block could be filled.
 * The size the caller asks for decides whether a record is complete, and both read and write judge
 * an existing file by it. Failed writes are provoked with blocked paths and a lowered file size
 * limit; that limit and the environment belong to the whole process, so the tests put them back.
 */
#include "files/RecordStore.h"

#include "tests/support/OddFiles.h"
#include "tests/support/TempDirectory.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

using Bytes = std::vector<uint8_t>;

// Stored byte i is the block's byte XOR (number + i) mod 256. Blocks of zeros therefore show the
// counter itself: record 255 starts at 0xFF and wraps to 0x00 and 0x01. An empty block is a valid
// record too and reads back as complete.
TEST(RecordStore, NamesFilesInSixDigitsAndScramblesWithARunningCounter) {
    struct Case {
        int number;
        const char* file;
        Bytes block, stored;
    } cases[] = {
        {50, "000050.bin", {0, 0, 0}, {0x32, 0x33, 0x34}},
        {255, "000255.bin", {0, 0, 0}, {0xFF, 0x00, 0x01}},
        {10000, "010000.bin", {0x10, 0xFF}, {0x10 ^ 0x10, 0xFF ^ 0x11}}, // 10000 mod 256 = 16
        {0, "000000.bin", {}, {}},
    };
    TempDirectory dir;
    RecordStore store(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(store.pathOf(c.number), dir.path() / c.file);
        ASSERT_TRUE(store.write(c.number, c.block));
        EXPECT_EQ(dir.readFile(c.file), c.stored);
        // The filler 0xEE occurs in none of the blocks, so a read that returns true without
        // filling the buffer would show up in the comparison.
        Bytes back(c.block.size(), 0xEE);
        EXPECT_TRUE(store.read(c.number, back));
        EXPECT_EQ(back, c.block);
    }
}

TEST(RecordStore, ReadsOnlyCompleteRecords) {
    TempDirectory dir;
    RecordStore store(dir.path());

    Bytes block(120, 0xAA);
    EXPECT_FALSE(store.read(7, block)) << "missing file";
    EXPECT_EQ(block, Bytes(120, 0xAA)) << "a missing record leaves the block untouched";

    // A 100-byte record read as 120 bytes: the first 100 arrive, the rest keep their old content.
    Bytes hundred(100);
    // The cast wraps modulo 256, so byte 37 is 259 - 256 = 3. Neighbouring bytes differ, which
    // makes a shifted or repeated byte visible.
    for (size_t i = 0; i < hundred.size(); ++i) hundred[i] = uint8_t(i * 7);
    ASSERT_TRUE(store.write(7, hundred));
    // False does not mean the block is unchanged: here 100 of its 120 bytes have been overwritten.
    // A caller that needs defined contents after a failure must set them itself.
    EXPECT_FALSE(store.read(7, block));
    EXPECT_TRUE(std::equal(hundred.begin(), hundred.end(), block.begin()));
    EXPECT_EQ(Bytes(block.begin() + 100, block.end()), Bytes(20, 0xAA));

    // Bytes beyond the block are ignored.
    Bytes ten(10);
    // The same 100-byte record that was incomplete for 120 bytes is complete for 10, because only
    // the size of the caller's block counts.
    EXPECT_TRUE(store.read(7, ten));
    EXPECT_TRUE(std::equal(ten.begin(), ten.end(), hundred.begin()));
}

TEST(RecordStore, CreatesItsDirectoryOnFirstWrite) {
    TempDirectory dir;
    // Neither "a" nor "b" exists, so the write has to create the parent directory as well.
    RecordStore store(dir.path() / "a" / "b");
    const Bytes block{1, 2, 3};
    ASSERT_TRUE(store.write(3, block));
    Bytes back(3);
    EXPECT_TRUE(store.read(3, back));
    EXPECT_EQ(back, block);
}

// Counts the files in a directory, so a test can see that no temporary file was left behind.
static size_t filesIn(const std::filesystem::path& dir) {
    // The braces become a default-constructed iterator, which marks the end. Entries of any kind
    // count, directories included, but nothing inside subdirectories.
    return size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(RecordStore, AFailedWriteLeavesThePreviousRecordReadable) {
    TempDirectory dir;
    RecordStore store(dir.path());
    const Bytes previous(120, 0x11);
    ASSERT_TRUE(store.write(50, previous));

    // A disk that fills up half way: the process may write no more than 50 bytes to any file.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit fails with an error that the store can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the saved limits keeps the hard limit as it was. Only the soft one is lowered, so it
    // may be raised again afterwards.
    rlimit small = saved;
    small.rlim_cur = 50;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept for later instead of being asserted here: a failed ASSERT would return
    // from the test with the 50-byte limit still in force.
    const bool written = store.write(50, Bytes(120, 0x22));
    // The limit goes back before the signal handler. In the other order, a large write in between
    // could end the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    Bytes back(120);
    EXPECT_TRUE(store.read(50, back));
    EXPECT_EQ(back, previous);
    EXPECT_EQ(filesIn(dir.path()), 1u) << "the temporary file is removed";
}

TEST(RecordStore, WriteFailsWhenTheRecordCannotBePlaced) {
    TempDirectory dir;
    // The records directory is a plain file.
    dir.writeFile("plain", Bytes{1});
    EXPECT_FALSE(RecordStore(dir.path() / "plain").write(1, Bytes{1, 2}));

    // The record's name is taken by a directory: the rename fails and nothing is left over.
    std::filesystem::create_directory(dir.path() / "000002.bin");
    RecordStore store(dir.path());
    EXPECT_FALSE(store.write(2, Bytes{1, 2}));
    // The two entries are the file "plain" and the directory 000002.bin, both made by the test. A
    // leftover temporary file would make three.
    EXPECT_EQ(filesIn(dir.path()), 2u);
}

TEST(RecordStore, EveryFailedWriteIsReportedWithItsFileAndTheSystemsReason) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one runs
        // inside the loop, once its case has its own directory.
        std::filesystem::path (*prepare)(const TempDirectory& dir); // gives the records directory
        rlim_t fileSizeLimit;                                       // RLIM_INFINITY: none
        std::errc reason;                                           // {} when the write succeeds
    };
    const Case cases[] = {
        {"a writable directory", [](const TempDirectory& dir) { return dir.path(); }, RLIM_INFINITY,
         std::errc{}},
        {"the directory's path blocked by a file",
         [](const TempDirectory& dir) {
             dir.writeFile("plain", Bytes{1});
             return dir.path() / "plain" / "records";
         },
         RLIM_INFINITY, std::errc::not_a_directory},
        {"the record's name taken by a directory",
         [](const TempDirectory& dir) {
             std::filesystem::create_directory(dir.path() / "000007.bin");
             return dir.path();
         },
         RLIM_INFINITY, std::errc::is_a_directory},
        {"a full disk", [](const TempDirectory& dir) { return dir.path(); }, 10, std::errc::file_too_large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        RecordStore store(c.prepare(dir));
        std::vector<std::pair<std::filesystem::path, std::error_code>> reports;
        // The handler is set before the write and appends to a local vector, so the checks can
        // tell one report from none or several.
        store.onWriteFailure([&](const std::filesystem::path& file, std::error_code reason) {
            reports.emplace_back(file, reason);
        });
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // For the full disk the limit is 10 bytes against a block of 28, so the write starts but
        // cannot finish.
        limit.rlim_cur = c.fileSizeLimit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool written = store.write(7, Bytes(28, 0x33));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(written, c.reason == std::errc{});
        if (c.reason == std::errc{}) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        // The reported path is that of the record itself, not of the temporary file the data was
        // first written to.
        EXPECT_EQ(reports[0].first, store.pathOf(7));
        // Two error codes are equal only if both category and value match, so the reason must
        // arrive in the generic category that make_error_code uses for std::errc.
        EXPECT_EQ(reports[0].second, std::make_error_code(c.reason)) << reports[0].second.message();
    }
}

TEST(RecordStore, RemoveDeletesOnlyItsRecordAndIsDoneWhenThereIsNone) {
    TempDirectory dir;
    RecordStore store(dir.path());
    const Bytes block{1, 2, 3};
    ASSERT_TRUE(store.write(0, block));
    ASSERT_TRUE(store.write(10000, block));
    EXPECT_TRUE(store.remove(0));
    Bytes back(3);
    EXPECT_FALSE(store.read(0, back));
    EXPECT_TRUE(store.read(10000, back)) << "other records stay";
    // Removing is repeatable: the goal is that no record exists, so a missing file, or even a
    // missing directory as on the next line, counts as success.
    EXPECT_TRUE(store.remove(0)) << "nothing there is nothing to remove";
    EXPECT_TRUE(RecordStore(dir.path() / "never-made").remove(50));
}

TEST(RecordStore, DefaultDirectoryFollowsTheXdgConvention) {
    struct Case {
        const char* xdg; // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/home", "/home/u", "/data/home/marshfire"},
        {nullptr, "/home/u", "/home/u/.local/share/marshfire"},
        {"", "/home/u", "/home/u/.local/share/marshfire"},
        {"relative/dir", "/home/u", "/home/u/.local/share/marshfire"}, // relative values are ignored
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because setenv may invalidate the pointers getenv returned. After the
    // loop those pointers are only compared with null, to tell an unset variable from an empty
    // one.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(RecordStore::defaultDirectory(), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "unset");
    }
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST(RecordStore, ARecordInAFifoReadsAsMissingWithoutWaiting) {
    TempDirectory dir;
    RecordStore store(dir.path());
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, so the store
    // has to recognise it without such an open.
    WatchedFifo fifo(store.pathOf(50));
    ASSERT_TRUE(fifo.made());
    Bytes block(120, 0xAA);
    EXPECT_FALSE(store.read(50, block));
    EXPECT_EQ(block, Bytes(120, 0xAA));
    // While read answers false just as for a missing record, state tells the two apart.
    EXPECT_EQ(store.state(50, 120), RecordStore::State::Damaged);
    EXPECT_FALSE(fifo.rescued()) << "the record was opened and waited on";
}

TEST(RecordStore, ARecordThatIsThereButCannotBeReadIsKeptBesideTheNewOne) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& record);
    } cases[] = {
        {"one byte short",
         [](const std::filesystem::path& record) {
             std::ofstream(record, std::ios::binary) << std::string(119, 'x');
         }},
        {"a FIFO", [](const std::filesystem::path& record) { ASSERT_EQ(mkfifo(record.c_str(), 0600), 0); }},
        {"a link to nothing",
         [](const std::filesystem::path& record) { std::filesystem::create_symlink("nowhere", record); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        RecordStore store(dir.path());
        const auto record = store.pathOf(50);
        c.make(record);
        // symlink_status looks at the entry itself. Following the dangling link would report that
        // nothing is there, before and after the write.
        const auto before = std::filesystem::symlink_status(record).type();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(store.write(50, Bytes(120, 7)));
        const std::string said = testing::internal::GetCapturedStderr();
        Bytes back(120);
        EXPECT_TRUE(store.read(50, back));
        EXPECT_EQ(back, Bytes(120, 7));
        const auto kept = dir.path() / "000050.bin.damaged";
        EXPECT_EQ(std::filesystem::symlink_status(kept).type(), before)
            << "the damaged record itself is kept";
        EXPECT_NE(said.find(kept.string()), std::string::npos) << said;
    }
}

TEST(RecordStore, KeepsEveryDamagedCopyAndNothingElse) {
    TempDirectory dir;
    RecordStore store(dir.path());
    const auto record = store.pathOf(100);
    // The second round damages the same record again, so its copy needs a new name or it would
    // replace the first.
    for (char fill : {'a', 'b'}) {
        // Opening the stream truncates the good record that the previous round left. 339 bytes
        // against the 340 about to be written make it incomplete.
        std::ofstream(record, std::ios::binary) << std::string(339, fill); // a 340-byte record cut short
        testing::internal::CaptureStderr();
        ASSERT_TRUE(store.write(100, Bytes(340, 1)));
        (void)testing::internal::GetCapturedStderr();
    }
    // The kept copy is compared with the raw bytes, which shows that it was set aside as it stood
    // and not unscrambled or rewritten.
    EXPECT_EQ(dir.readFile("000100.bin.damaged"), Bytes(339, 'a'));
    EXPECT_EQ(dir.readFile("000100.bin.damaged-2"), Bytes(339, 'b'));

    // A readable record, longer or exactly its size, is replaced as always; a missing one is written.
    ASSERT_TRUE(store.write(100, Bytes(340, 2)));
    ASSERT_TRUE(store.write(100, Bytes(20, 3))) << "read as 20 bytes the record is whole";
    ASSERT_TRUE(store.write(101, Bytes(5, 4)));
    // Four entries: records 100 and 101 and the two damaged copies. The replaced readable records
    // left no copy.
    EXPECT_EQ(filesIn(dir.path()), 4u);
}
