#pragma once

#include <filesystem>

// PREFIX/share/marshfire for an executable at PREFIX/bin/NAME, whatever the prefix; empty when that
// directory does not exist.
[[nodiscard]] std::filesystem::path dataDirectoryBeside(const std::filesystem::path& executable);

// The data directory of an installed program: share/marshfire beside the bin directory the
// running executable lives in. Empty when the program is not installed that way.
[[nodiscard]] std::filesystem::path installedDataDirectory();

// The installed data directory when there is one, else buildTreeDirectory (where the build puts
// the generated data).
[[nodiscard]] std::filesystem::path findDataDirectory(const std::filesystem::path& buildTreeDirectory);
