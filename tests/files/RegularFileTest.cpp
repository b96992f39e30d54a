/*
 * Checks the reading of files that may turn out to be directories, FIFOs, links or sparse giants.
 * One test runs a table of names and limits through readWholeFile, and a second sets the stop flag
 * between reads of one file. The last drives an open RegularFile whose calls share one read
 * position, so their order fixes the expected bytes.
 */
#include "files/RegularFile.h"

#include "tests/support/OddFiles.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(RegularFile, ReadsOnlyWholeRegularFilesWithinTheLimit) {
    TempDirectory dir;
    const std::vector<uint8_t> four{1, 2, 3, 4};
    dir.writeFile("four", four);
    dir.writeFile("empty", {});
    fs::create_directory(dir.path() / "directory");
    WatchedFifo fifo(dir.path() / "fifo");
    ASSERT_TRUE(fifo.made());
    fs::create_symlink(dir.path() / "fifo", dir.path() / "link-to-fifo");
    // 2^40 bytes claimed, nothing stored: a directory on ext4 claims about 2^63 in the same way.
    ASSERT_TRUE(makeSparseFile(dir.path() / "sparse", uint64_t(1) << 40));

    struct Case {
        const char* name;
        uint64_t limit;
        std::optional<std::vector<uint8_t>> expected;
    } cases[] = {
        {"four", 4, four},
        {"empty", 4, std::vector<uint8_t>{}},
        {"four", 3, std::nullopt}, // one byte over
        {"missing", 4, std::nullopt},
        {"directory", UINT64_MAX, std::nullopt},
        {"fifo", UINT64_MAX, std::nullopt},
        {"link-to-fifo", UINT64_MAX, std::nullopt},
        {"sparse", 1 << 20, std::nullopt},
    };
    // An empty file must yield an optional that holds no bytes, while a refusal yields nullopt;
    // the comparison tells the two apart.
    for (const Case& c : cases) EXPECT_EQ(readWholeFile(dir.path() / c.name, c.limit), c.expected) << c.name;
    EXPECT_FALSE(fifo.rescued()) << "a FIFO was opened and waited on";
}

TEST(RegularFile, ALongReadGivesUpOnceStopIsSet) {
    TempDirectory dir;
    // 3 MiB lies under the 4 MiB limit used below, so only the flag can make a read fail.
    ASSERT_TRUE(makeSparseFile(dir.path() / "tune", 3 << 20));
    std::atomic<bool> stop = false;
    EXPECT_TRUE(readWholeFile(dir.path() / "tune", 4 << 20, &stop));
    stop = true;
    EXPECT_FALSE(readWholeFile(dir.path() / "tune", 4 << 20, &stop));
    EXPECT_TRUE(readWholeFile(dir.path() / "tune", 4 << 20)) << "without a flag nothing stops it";
}

TEST(RegularFile, ReadsPiecesAndSkipsFromTheCurrentPosition) {
    TempDirectory dir;
    dir.writeFile("bytes", std::vector<uint8_t>{10, 11, 12, 13, 14, 15});
    std::optional<RegularFile> f = RegularFile::open(dir.path() / "bytes");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), 6u);
    std::vector<uint8_t> two(2);
    ASSERT_TRUE(f->readExactly(two));
    EXPECT_EQ(two, (std::vector<uint8_t>{10, 11}));
    ASSERT_TRUE(f->skip(2));
    // Only 14 and 15 remain after two bytes read and two skipped; the 0xEE filler shows which
    // places were left alone.
    std::vector<uint8_t> rest(4, 0xEE);
    EXPECT_EQ(f->readUpTo(rest), 2u);
    EXPECT_EQ(rest, (std::vector<uint8_t>{14, 15, 0xEE, 0xEE})) << "nothing is written after the end";
    EXPECT_FALSE(f->readExactly(two)) << "at the end";

    RegularFile moved = std::move(*f);
    EXPECT_EQ(moved.size(), 6u);
}
