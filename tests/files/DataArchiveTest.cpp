/*
 * Checks an archive that loads numbered files, DataN.dat, from one directory into a fixed number
 * of places. A load returns a pointer to the raw bytes and reports their size separately; the
 * document keeps its place until unload frees it. A null result covers a missing, empty, oversized
 * or irregular file, a number already loaded, and a full archive.
 */
#include "files/DataArchive.h"

#include "files/FileLimits.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <string>

namespace {
std::vector<uint8_t> bytesOf(std::string_view text) {
    // The length comes from the view, not from a terminator, so zero bytes inside the text are
    // kept.
    return {text.begin(), text.end()};
}
} // namespace

TEST(DataArchive, LoadsWholeDocumentsByNumber) {
    TempDirectory dir;
    dir.writeFile("Data0.dat", bytesOf("<P>help"));
    // The explicit length of 5 matters: built from the bare literal, the string would end at the
    // zero and hold 2 bytes.
    dir.writeFile("Data13.dat", bytesOf(std::string("ab\0cd", 5)));
    DataArchive archive(dir.path(), 2);

    size_t size = 0;
    const char* help = archive.load(0, &size);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(std::string(help, size), "<P>help");
    EXPECT_TRUE(archive.isLoaded(0));

    const char* about = archive.load(DataArchive::documentNumber(DataArchive::About, 1), &size);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(size, 5u) << "the bytes are raw, zeros included";
    EXPECT_EQ(std::string(about, size), std::string("ab\0cd", 5));
    EXPECT_EQ(archive.count(), 2);

    EXPECT_EQ(std::string(help, 7), "<P>help") << "loading another document keeps the first in place";
    archive.unload(0);
    EXPECT_FALSE(archive.isLoaded(0));
    EXPECT_TRUE(archive.isLoaded(13));
    archive.unload(42); // not loaded: nothing happens
    EXPECT_EQ(archive.count(), 1);
}

TEST(DataArchive, RefusesWhatItCannotHold) {
    TempDirectory dir;
    for (const char* name : {"Data0.dat", "Data4.dat", "Data8.dat"}) dir.writeFile(name, bytesOf("x"));
    dir.writeFile("Data7.dat", {});
    DataArchive archive(dir.path(), 2);

    // The value 99 is a marker: it shows that a refused load leaves the caller's size alone.
    size_t size = 99;
    EXPECT_EQ(archive.load(5, &size), nullptr) << "a missing file";
    EXPECT_EQ(archive.load(7, &size), nullptr) << "an empty file";
    EXPECT_EQ(size, 99u);
    ASSERT_NE(archive.load(0), nullptr);
    EXPECT_EQ(archive.load(0), nullptr) << "already loaded";
    ASSERT_NE(archive.load(4), nullptr);
    // Documents 0 and 4 hold both places. The refused loads of 5 and 7 took none, or 4 would not
    // have fitted; unloading 0 then makes room for 8.
    EXPECT_EQ(archive.load(8), nullptr) << "full";
    archive.unload(0);
    EXPECT_NE(archive.load(8), nullptr);
    EXPECT_EQ(DataArchive(dir.path(), 0).load(0), nullptr) << "no room at all";
}

TEST(DataArchive, DocumentNumbersFollowTheLanguage) {
    struct Case {
        int base, language, number;
    } cases[] = {{DataArchive::Help, 0, 0},        {DataArchive::About, 0, 9},
                 {DataArchive::Help, 1, 4},        {DataArchive::About, 1, 13},
                 {DataArchive::ControlsTip, 0, 7}, {DataArchive::Showcase, 2, 18}};
    // Help and About each move up by 4 from language 0 to 1: 0 to 4, and 9 to 13.
    for (const auto& c : cases) EXPECT_EQ(DataArchive::documentNumber(c.base, c.language), c.number);
    EXPECT_EQ(DataArchive("docs", 1).pathOf(13), std::filesystem::path("docs/Data13.dat"));
}

TEST(DataArchive, APageThatIsNoRegularFileOrTooLargeIsMissing) {
    TempDirectory dir;
    std::filesystem::create_directory(dir.path() / "Data0.dat");
    WatchedFifo fifo(dir.path() / "Data4.dat");
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(makeSparseFile(dir.path() / "Data7.dat", FileLimits::PageBytes + 1));
    ASSERT_TRUE(makeSparseFile(dir.path() / "Data9.dat", FileLimits::PageBytes));
    // Four places are enough for all the files, so a refusal below comes from the file and not
    // from a full archive.
    DataArchive archive(dir.path(), 4);
    for (int number : {0, 4, 7}) EXPECT_EQ(archive.load(number), nullptr) << "Data" << number << ".dat";
    EXPECT_FALSE(fifo.rescued()) << "the FIFO was opened and waited on";
    size_t size = 0;
    EXPECT_NE(archive.load(9, &size), nullptr) << "a page at the limit is read";
    EXPECT_EQ(size, FileLimits::PageBytes);
}
