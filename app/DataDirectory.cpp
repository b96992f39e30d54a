/*
 * Finds the data directory at run time by resolving the running executable's own link, climbing
 * two levels from it and testing for a directory there; an empty path passes back through the
 * functions as "not found".
 */
#include "app/DataDirectory.h"

#include <system_error>

std::filesystem::path dataDirectoryBeside(const std::filesystem::path& executable) {
    if (executable.empty()) return {};
    std::error_code ec;
    const std::filesystem::path data = executable.parent_path().parent_path() / "share" / "marshfire";
    // With the error_code, a path that cannot be examined counts as not found instead of throwing.
    if (!std::filesystem::is_directory(data, ec)) return {};
    return data;
}

std::filesystem::path installedDataDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return dataDirectoryBeside(exe);
}

std::filesystem::path findDataDirectory(const std::filesystem::path& buildTreeDirectory) {
    std::filesystem::path installed = installedDataDirectory();
    return installed.empty() ? buildTreeDirectory : installed;
}
