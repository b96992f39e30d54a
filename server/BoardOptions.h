#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// marshfire-board's command line.
struct BoardOptions {
    std::string database = "board.sqlite"; // a file path, or a postgresql:// address
    std::string host = "127.0.0.1";        // only this machine, unless --listen says otherwise
    int port = 8080;
    size_t threads = 16;
    std::filesystem::path assets; // the pictures of the pages; empty: PictureShelf::defaultDirectory()
    std::filesystem::path web;    // the game built for the browser, served at /play; empty: not served
    double submitRate = 1;        // submissions a second per client address, after the burst; 0: no limit
    double submitBurst = 20;      // submissions a client address may send at once
    std::chrono::milliseconds requestTimeout{10'000};
    bool trustForwardedFor = false;
    bool help = false;
    bool version = false;
};

// The options, or nothing with a message in error.
[[nodiscard]] std::optional<BoardOptions> parseBoardOptions(std::span<const std::string_view> arguments,
                                                            std::string& error);
[[nodiscard]] std::string boardUsage();
