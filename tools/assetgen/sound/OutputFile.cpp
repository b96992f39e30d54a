/*
 * Opens the path in binary mode, truncating it, and writes the span in one call; missing
 * directories aren't created.
 */
#include "sound/OutputFile.h"

#include <fstream>

bool writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
