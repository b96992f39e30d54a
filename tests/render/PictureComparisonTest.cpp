/*
 * Tests the comparison helpers that other drawing tests rely on: when they pass, what a failure
 * message says and which picture files it leaves behind. Each test points MARSHFIRE_TEST_PICTURES
 * at its own temporary directory, so the files can be counted without meeting those of another
 * run.
 */
#include "tests/support/PictureComparison.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
    // A directory is listed in no particular order; sorting lets the failure test below expect
    // actual, difference and expected at fixed indices.
    std::sort(files.begin(), files.end());
    return files;
}

void put(Surface& s, int x, int y, uint32_t colour) {
    // Pixels are three bytes, blue first, so 0xFF8000 is stored as 00 80 FF. Nothing checks the
    // position, so x and y must lie on the surface.
    uint8_t* at = s.row(y) + size_t(x) * 3;
    at[0] = uint8_t(colour);
    at[1] = uint8_t(colour >> 8);
    at[2] = uint8_t(colour >> 16);
}

TEST(PictureComparison, SamePicturesPassAndWriteNothing) {
    // Declared before the variable that points to it, so the directory is destroyed after that
    // setting.
    TempDirectory out;
    ScopedEnvironment where("MARSHFIRE_TEST_PICTURES", out.path().c_str());
    Surface a(5, 3), b(5, 3);
    a.fill(0x123456);
    b.fill(0x123456);
    EXPECT_TRUE(samePicture(pictureOf(a), pictureOf(b), "same"));
    EXPECT_TRUE(filesIn(out.path()).empty());
}

TEST(PictureComparison, AFailureNamesTheFirstDifferenceAndLeavesThePicturesToLookAt) {
    TempDirectory out;
    ScopedEnvironment where("MARSHFIRE_TEST_PICTURES", out.path().c_str());
    Surface expected(5, 3), actual(5, 3);
    expected.fill(0x000000);
    actual.fill(0x000000);
    put(actual, 3, 1, 0xFF8000);
    put(actual, 0, 2, 0x0000FF);
    const ::testing::AssertionResult result = samePicture(pictureOf(expected), pictureOf(actual), "two dots");
    ASSERT_FALSE(result);
    const std::string message = result.message();
    // Pixels are searched row by row, so (3, 1) comes before (0, 2) although its x is larger.
    EXPECT_THAT(message, HasSubstr("2 pixels differ, the first at (3, 1): expected 0x000000, got 0xFF8000"));
    const auto files = filesIn(out.path());
    ASSERT_EQ(files.size(), 3u) << message;
    for (const auto& file : files) {
        EXPECT_THAT(message, HasSubstr(file.string()));
        EXPECT_THAT(file.filename().string(), HasSubstr("PictureComparison.AFailureNames"));
        EXPECT_THAT(file.filename().string(), HasSubstr("two_dots"));
        // A PNG signature alone takes 8 bytes, so a larger file holds something after it.
        EXPECT_GT(std::filesystem::file_size(file), 8u);
    }
    EXPECT_THAT(files[0].filename().string(), HasSubstr("-actual.png"));
    EXPECT_THAT(files[1].filename().string(), HasSubstr("-difference.png"));
    EXPECT_THAT(files[2].filename().string(), HasSubstr("-expected.png"));
}

TEST(PictureComparison, SizesAndRowPaddingCountToo) {
    TempDirectory out;
    ScopedEnvironment where("MARSHFIRE_TEST_PICTURES", out.path().c_str());
    Surface small(4, 3), large(5, 3);
    small.fill(0);
    large.fill(0);
    const auto sizes = samePicture(pictureOf(small), pictureOf(large));
    ASSERT_FALSE(sizes);
    EXPECT_THAT(sizes.message(), HasSubstr("expected a 4x3 picture, got 5x3"));

    // A 5-pixel row is 15 bytes, padded to 16: a write past the row's end is a fault too.
    Surface a(5, 2), b(5, 2);
    // Without padding, byte 15 would be the first pixel of row 1 and both comparisons below would
    // test the wrong thing.
    ASSERT_GT(a.pitch(), 15);
    a.fill(0);
    b.fill(0);
    b.bits()[15] = 0xAA;
    // The picture comparison looks at pixels only and passes; the surface comparison also reads
    // the rest of each row and fails.
    EXPECT_TRUE(samePicture(pictureOf(a), pictureOf(b)));
    const auto padding = sameSurface(a, b);
    ASSERT_FALSE(padding);
    EXPECT_THAT(padding.message(), HasSubstr("byte 15 past the pixels of row 0 differs"));
}

} // namespace
