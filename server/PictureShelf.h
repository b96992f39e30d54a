#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class Router;

// The game's pictures that the board's pages and greeting cards show (title, logo, marsh, moth,
// flyer, lantern), read once at start-up and served from memory as /pictures/NAME.png.
class PictureShelf {
public:
    // The pictures the asset generator exports for the board.
    static constexpr std::string_view Names[] = {"title", "logo", "marsh", "moth", "flyer", "lantern"};

    // Where the pictures are when --assets does not say: PREFIX/share/marshfire-board/pictures
    // beside the program's bin directory when installed, else the build tree's generated data.
    [[nodiscard]] static std::filesystem::path defaultDirectory();

    // Reads every picture it finds in directory; missing lists the names it did not find.
    explicit PictureShelf(const std::filesystem::path& directory);

    [[nodiscard]] const std::string* picture(std::string_view name) const;
    [[nodiscard]] const std::string& missing() const { return m_missing; }

private:
    std::map<std::string, std::string, std::less<>> m_pictures;
    std::string m_missing;
};

// GET /pictures/NAME.png from the shelf, which the routes keep for as long as the server lives.
void addPictureRoutes(Router& router, std::shared_ptr<const PictureShelf> shelf);
