#include "app/DataDirectory.h"

#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(DataDirectory, InstalledDataIsFoundBesideAnyPrefixsBin) {
    TempDirectory prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    std::filesystem::create_directories(prefix.path() / "share" / "marshfire");
    EXPECT_EQ(dataDirectoryBeside(prefix.path() / "bin" / "marshfire"),
              prefix.path() / "share" / "marshfire");
}

TEST(DataDirectory, NothingWhenThePrefixHasNoData) {
    TempDirectory prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    EXPECT_TRUE(dataDirectoryBeside(prefix.path() / "bin" / "marshfire").empty());
    // A file where the directory should be is no data directory either.
    std::filesystem::create_directories(prefix.path() / "share");
    std::ofstream(prefix.path() / "share" / "marshfire") << "x";
    EXPECT_TRUE(dataDirectoryBeside(prefix.path() / "bin" / "marshfire").empty());
    EXPECT_TRUE(dataDirectoryBeside({}).empty());
}

TEST(DataDirectory, TheBuildTreeIsUsedWhenTheProgramIsNotInstalled) {
    // The test program lives in the build tree, which has no share/marshfire beside its parent.
    EXPECT_EQ(findDataDirectory("/build/tree/data"), "/build/tree/data");
}

} // namespace
