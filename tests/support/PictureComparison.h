#pragma once

#include "platform/headless/PngWriter.h"
#include "render/Surface.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Pictures compared as a test sees them: rows of blue, green, red bytes, top row first. A failed
// comparison leaves the expected and the actual picture, and a map of where they differ, as PNG
// files whose paths the failure message names, so the fault can be looked at.
struct PictureBytes {
    std::span<const uint8_t> bgr;
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes from one row to the next; a row's bytes past width * 3 are its padding
};

[[nodiscard]] inline PictureBytes pictureOf(const Surface& surface) {
    return {{surface.bits(), surface.byteCount()}, surface.width(), surface.height(), surface.pitch()};
}

// Rows without padding, as the headless platform keeps the window's picture.
[[nodiscard]] inline PictureBytes pictureOf(std::span<const uint8_t> bgr, int width, int height) {
    return {bgr, width, height, width * 3};
}

// Where failed comparisons write their pictures: $MARSHFIRE_TEST_PICTURES, else test-pictures/
// in the build tree.
[[nodiscard]] inline std::filesystem::path failedPictureDirectory() {
    if (const char* chosen = std::getenv("MARSHFIRE_TEST_PICTURES"); chosen && *chosen) return chosen;
#ifdef MARSHFIRE_TEST_BINARY_DIR
    return std::filesystem::path(MARSHFIRE_TEST_BINARY_DIR) / "test-pictures";
#else
    return std::filesystem::temp_directory_path() / "marshfire-test-pictures";
#endif
}

namespace picture_comparison {

// The running test's name and what is compared, as one file name: Suite.Test-what-N.
inline std::string baseName(std::string_view what) {
    static std::atomic<int> serial{0};
    std::string name = "picture";
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(test->test_suite_name()) + "." + test->name();
    if (!what.empty()) name += "-" + std::string(what);
    name += "-" + std::to_string(++serial);
    std::replace_if(
        name.begin(), name.end(),
        [](char c) {
            return !(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_');
        },
        '_');
    return name;
}

inline uint32_t pixel(const PictureBytes& p, int x, int y) {
    const uint8_t* at = p.bgr.data() + size_t(y) * size_t(p.pitch) + size_t(x) * 3;
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16;
}

inline std::string hex(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", colour);
    return text;
}

// Writes the pictures and the map of their differences (white where they differ); the message
// part that names them.
inline std::string writePictures(const PictureBytes& expected, const PictureBytes& actual,
                                 std::string_view what) {
    const std::filesystem::path dir = failedPictureDirectory();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::string base = baseName(what);
    const auto expectedPng = dir / (base + "-expected.png"), actualPng = dir / (base + "-actual.png"),
               differencePng = dir / (base + "-difference.png");
    bool written = writeBgrPng(expectedPng, expected.bgr, expected.width, expected.height, expected.pitch) &&
                   writeBgrPng(actualPng, actual.bgr, actual.width, actual.height, actual.pitch);
    if (expected.width == actual.width && expected.height == actual.height) {
        std::vector<uint8_t> map(size_t(expected.width) * size_t(expected.height) * 3, 0);
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                if (pixel(expected, x, y) != pixel(actual, x, y))
                    std::fill_n(map.begin() + (ptrdiff_t(y) * expected.width + x) * 3, 3, uint8_t(0xFF));
        written =
            writeBgrPng(differencePng, map, expected.width, expected.height, expected.width * 3) && written;
    }
    if (!written) return "; the pictures could not be written to " + dir.string();
    std::string out = "; pictures: " + expectedPng.string() + ", " + actualPng.string();
    if (expected.width == actual.width && expected.height == actual.height)
        out += ", " + differencePng.string();
    return out;
}

} // namespace picture_comparison

// Success when both pictures have the same size and the same pixels. A failure tells how many
// pixels differ and the first of them with both colours, and writes the pictures (see above). what
// names the comparison in the message and the files' names.
[[nodiscard]] inline ::testing::AssertionResult
samePicture(const PictureBytes& expected, const PictureBytes& actual, std::string_view what = {}) {
    using namespace picture_comparison;
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure()
               << "expected a " << expected.width << "x" << expected.height << " picture, got "
               << actual.width << "x" << actual.height << writePictures(expected, actual, what);
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (pixel(expected, x, y) != pixel(actual, x, y)) {
                if (differing++ == 0) firstX = x, firstY = y;
            }
    if (differing > 0)
        return ::testing::AssertionFailure()
               << differing << " pixel" << (differing == 1 ? "" : "s") << " differ, the first at (" << firstX
               << ", " << firstY << "): expected " << hex(pixel(expected, firstX, firstY)) << ", got "
               << hex(pixel(actual, firstX, firstY)) << writePictures(expected, actual, what);
    return ::testing::AssertionSuccess();
}

// As samePicture, and the surfaces' bytes past the pixels (each row's padding, the spare bytes
// after the last row) agree too: drawing that writes past a row's end is caught.
[[nodiscard]] inline ::testing::AssertionResult sameSurface(const Surface& expected, const Surface& actual,
                                                            std::string_view what = {}) {
    const PictureBytes e = pictureOf(expected), a = pictureOf(actual);
    if (auto pixels = samePicture(e, a, what); !pixels) return pixels;
    if (e.pitch != a.pitch || e.bgr.size() != a.bgr.size())
        return ::testing::AssertionFailure()
               << "the pixels agree, but the surfaces' rows are laid out differently";
    const auto mismatch = std::mismatch(e.bgr.begin(), e.bgr.end(), a.bgr.begin());
    if (mismatch.first == e.bgr.end()) return ::testing::AssertionSuccess();
    const auto at = mismatch.first - e.bgr.begin();
    return ::testing::AssertionFailure()
           << "the pixels agree, but byte " << at << " past the pixels of row " << at / e.pitch << " differs";
}
