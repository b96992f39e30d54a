#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Router;

// The game built for web browsers, read once at start-up and served from memory under /play/: the
// page, its program and data package, and the tunes' recordings in music/. Only files of those
// kinds are taken, so the build directory's other files are never served.
class GameShelf {
public:
    struct File {
        std::string bytes;
        std::string_view type; // its Content-Type
    };

    explicit GameShelf(const std::filesystem::path& directory);

    // By the name under /play/ ("index.html", "music/0.ogg"); null when there is no such file.
    [[nodiscard]] const File* file(std::string_view name) const;
    // Holds the page, its program and its data.
    [[nodiscard]] bool complete() const;
    [[nodiscard]] size_t count() const { return m_files.size(); }

    // The type a file of that name is served with; empty for a name not served.
    [[nodiscard]] static std::string_view typeOf(const std::filesystem::path& name);

private:
    void take(const std::filesystem::path& file, const std::string& name);

    std::map<std::string, File, std::less<>> m_files;
};

// GET /play (to /play/), /play/ (the page) and /play/NAME from the shelf.
void addGameRoutes(Router& router, std::shared_ptr<const GameShelf> shelf);
