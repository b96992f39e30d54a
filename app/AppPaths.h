#pragma once

#include "files/ContestServer.h"

#include <filesystem>
#include <utility>

// Where the program reads its data (pictures, sounds, music, pages), keeps its records and
// publishes its results.
struct AppPaths {
    AppPaths() = default;
    // Without a server: the build's default, as in the tests.
    AppPaths(std::filesystem::path data, std::filesystem::path records, ContestServer server = {})
        : dataDirectory(std::move(data)), recordsDirectory(std::move(records)),
          contestServer(std::move(server)) {}

    std::filesystem::path dataDirectory;
    std::filesystem::path recordsDirectory;
    ContestServer contestServer;
};
