#pragma once

#include "tests/support/TempDirectory.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// A directory of the fuzzer's own under the system's temporary directory, made once per run and
// removed when the run ends normally.
inline const std::filesystem::path& fuzzScratch() {
    static const TempDirectory dir("fuzz");
    if (dir.path().empty()) std::abort();
    return dir.path();
}

inline void writeFuzzFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}
