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
    const auto again =
        std::filesystem::temp_directory_path() /
        ("marshfire_assets_again_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(again);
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
    std::filesystem::remove_all(again);
}
