#pragma once

#include <filesystem>

// Where the program reads its data (pictures, sounds, music, pages) and keeps its records.
struct AppPaths {
    std::filesystem::path dataDirectory;
    std::filesystem::path recordsDirectory;
};
