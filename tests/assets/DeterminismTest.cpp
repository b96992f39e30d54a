/*
 * Runs the asset generator again into a scratch directory and compares each file it writes, byte
 * for byte, with the build's copy at the same relative path.
 */
#include "tests/support/FileBytes.h"
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

TEST(Generator, SecondRunWritesTheSameBytes) {
    const std::filesystem::path built = MARSHFIRE_TEST_BINARY_DIR "/data";
    // The generator makes its output directory itself, as the build's run does.
    const TempDirectory scratch("assets-again");
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path again = scratch.path() / "data";
    const std::string command = std::string("\"") + MARSHFIRE_ASSETS_EXE + "\" \"" + again.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    // Walks only the new output, so a file found only in the build's directory goes unnoticed.
    for (const auto& e : std::filesystem::recursive_directory_iterator(again)) {
        if (!e.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(e.path(), again);
        EXPECT_TRUE(fileBytes(e.path()) == fileBytes(built / rel)) << rel << " differs between runs";
        ++compared;
    }
    // Without this, an empty output directory would pass; at least three files must have been
    // compared.
    EXPECT_GT(compared, 2);
}
