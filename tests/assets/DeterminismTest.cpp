#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

std::vector<char> bytesOf(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Generator, SecondRunWritesTheSameBytes) {
    const std::filesystem::path built = MARSHFIRE_TEST_BINARY_DIR "/data";
    // The generator makes its output directory itself, as the build's run does.
    const TempDirectory scratch("assets-again");
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path again = scratch.path() / "data";
    const std::string command = std::string("\"") + MARSHFIRE_ASSETS_EXE + "\" \"" + again.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(again)) {
        if (!e.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(e.path(), again);
        EXPECT_TRUE(bytesOf(e.path()) == bytesOf(built / rel)) << rel << " differs between runs";
        ++compared;
    }
    EXPECT_GT(compared, 2);
}
