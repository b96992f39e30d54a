#pragma once

#include "tests/support/FileBytes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// A fresh directory for one test, removed with everything in it afterwards. Its name is
// marshfire-<kind>-<six random characters> under the system's temporary directory; the path is
// empty when no directory could be made.
class TempDirectory {
public:
    explicit TempDirectory(std::string_view kind = "test") {
        std::string name =
            (std::filesystem::temp_directory_path() / ("marshfire-" + std::string(kind) + "-XXXXXX"))
                .string();
        if (mkdtemp(name.data())) m_path = name;
    }
    ~TempDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

    void writeFile(const std::filesystem::path& relative, std::span<const uint8_t> bytes) const {
        const auto full = m_path / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    [[nodiscard]] std::vector<uint8_t> readFile(const std::filesystem::path& relative) const {
        return fileBytes(m_path / relative);
    }

private:
    std::filesystem::path m_path;
};
