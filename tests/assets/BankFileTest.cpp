#include "common/BankFile.h"

#include "common/Overrides.h"
#include "common/Png.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(BankFile, WritesEntriesAlphaLinksAndPadding) {
    // An opaque 2x1, a 3x3 with alpha (odd size: one pad byte) and a keyed 1x1.
    Picture a = Picture::filled(2, 1, 0, 0x112233);
    a.key = 0x010203; // stored for type 0 too, though nothing reads it
    Picture b = Picture::filled(3, 3, 2, 0x445566, 7);
    Picture c = Picture::filled(1, 1, 1, 0xABCDEF);
    c.key = 0xABCDEF;
    const TempDirectory scratch("assets-write");
    const std::filesystem::path& dir = scratch.path();
    std::string error;
    ASSERT_TRUE(bankfile::write(dir, {a, b, c}, error)) << error;

    const auto index = fileBytes(dir / "bmst.bin");
    ASSERT_EQ(index.size(), 4u);
    EXPECT_EQ(index[0] | index[1] << 8, 1); // one data file
    EXPECT_EQ(index[2] | index[3] << 8, 4); // four entries: the alpha plane counts too

    const auto data = fileBytes(dir / "bmdt0.bin");
    // entry 0: type 0, 2x1, key, 6 bytes of B,G,R
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[2], 2);
    EXPECT_EQ(data[4], 1);
    EXPECT_EQ(data[6] | data[7] << 8 | data[8] << 16, 0x010203);
    EXPECT_EQ(data[10], 0x33); // blue first
    EXPECT_EQ(data[12], 0x11);
    // entry 1 at 16: the type-15 plane, 9 bytes + 1 pad
    ASSERT_EQ(data[16], 15);
    EXPECT_EQ(data[26], 7);
    // entry 2 at 36: type 2 pointing at entry 1, 27 bytes + 1 pad, so the next entry is 38 on
    const size_t e2 = 36;
    EXPECT_EQ(data[e2], 2);
    EXPECT_EQ(data[e2 + 6], 1);
    const size_t e3 = e2 + 38;
    EXPECT_EQ(data[e3], 1);
    EXPECT_EQ(data[e3 + 6] | data[e3 + 7] << 8 | data[e3 + 8] << 16, 0xABCDEF);
    EXPECT_EQ(data.size(), e3 + 10 + 3 + 1);

    bankfile::Bank bank;
    ASSERT_TRUE(bankfile::read(dir, bank, error)) << error;
    ASSERT_EQ(bank.spriteEntries.size(), 3u);
    Picture back;
    ASSERT_TRUE(bank.picture(1, back, error)) << error;
    EXPECT_EQ(back.type, 2);
    EXPECT_EQ(back.alpha, b.alpha);
    EXPECT_EQ(back.bgr, b.bgr);
}

TEST(BankFile, SplitsDataFilesAndRemovesStaleOnes) {
    std::vector<Picture> pictures(5, Picture::filled(10, 10, 2, 0x808080, 0));
    const TempDirectory scratch("assets-split");
    const std::filesystem::path& dir = scratch.path();
    std::ofstream(dir / "bmdt9.bin") << "old";
    std::ofstream(dir / "bmdt3.bin") << "old";
    std::string error;
    // 10x10 with alpha: 110 + 310 bytes a picture; 900 bytes hold two.
    ASSERT_TRUE(bankfile::write(dir, pictures, error, 900)) << error;
    bankfile::Bank bank;
    ASSERT_TRUE(bankfile::read(dir, bank, error)) << error;
    EXPECT_EQ(bank.declaredFiles, 3);
    EXPECT_EQ(bank.declaredEntries, 10);
    EXPECT_EQ(bank.entries.size(), 10u);
    EXPECT_FALSE(std::filesystem::exists(dir / "bmdt3.bin"));
    // Every alpha plane sits in the file of its sprite, and the links count across files.
    for (int n = 0; n < 5; ++n) {
        Picture p;
        EXPECT_TRUE(bank.picture(n, p, error)) << error;
        const auto& e = bank.entries[size_t(bank.spriteEntries[size_t(n)])];
        EXPECT_EQ(bank.entries[e.parameter].file, e.file);
    }
}

TEST(BankFile, ReadReportsDamage) {
    const TempDirectory scratch("assets-damage");
    const std::filesystem::path& dir = scratch.path();
    std::string error;
    bankfile::Bank bank;
    EXPECT_FALSE(bankfile::read(dir, bank, error)); // no index

    ASSERT_TRUE(bankfile::write(dir, {Picture::filled(4, 4, 0, 0)}, error));
    std::filesystem::resize_file(dir / "bmdt0.bin", 20);
    EXPECT_FALSE(bankfile::read(dir, bank, error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;

    // A type-2 entry whose link points at a colour entry is refused as a picture.
    std::vector<uint8_t> bytes = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 2, 3, 0,
                                  2, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4, 5, 6, 0};
    std::ofstream(dir / "bmdt0.bin", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(bankfile::read(dir, bank, error)) << error;
    Picture p;
    EXPECT_FALSE(bank.picture(1, p, error));
    EXPECT_FALSE(bank.picture(2, p, error));
}

TEST(Overrides, ReplacePicturesKeepingTheirType) {
    std::vector<Picture> pictures = {Picture::filled(2, 1, 2, 0, 0), Picture::filled(2, 1, 1, 0x00FF00)};
    pictures[1].key = 0xFF00FF;
    const TempDirectory scratch("assets-overrides");
    const std::filesystem::path& dir = scratch.path();
    RgbaImage img{2, 1, {255, 0, 0, 255, 0, 0, 255, 64}};
    ASSERT_TRUE(writePng(dir / "000.png", img));
    ASSERT_TRUE(writePng(dir / "001.png", img));
    ASSERT_TRUE(writePng(dir / "007.png", img));   // no such picture
    ASSERT_TRUE(writePng(dir / "cover.png", img)); // not a number
    std::string log;
    const auto done = applyOverrides(dir, pictures, log);
    EXPECT_EQ(done, (std::vector<int>{0, 1}));
    EXPECT_NE(log.find("007.png"), std::string::npos) << log;
    EXPECT_NE(log.find("cover.png"), std::string::npos) << log;
    // Type 2: PNG opacity becomes the game's transparency (inverted).
    EXPECT_EQ(pictures[0].type, 2);
    EXPECT_EQ(pictures[0].colourAt(0, 0), 0xFF0000u);
    EXPECT_EQ(pictures[0].alpha[0], 0);
    EXPECT_EQ(pictures[0].alpha[1], 255 - 64);
    // Type 1: the mostly transparent pixel becomes the key.
    EXPECT_EQ(pictures[1].type, 1);
    EXPECT_EQ(pictures[1].colourAt(0, 0), 0xFF0000u);
    EXPECT_EQ(pictures[1].colourAt(1, 0), 0xFF00FFu);
}
