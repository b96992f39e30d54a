/*
 * Loads a fixed set of PNG files into memory once and answers requests from there. The constructor
 * tries each entry of Names, keeps what readWhole() returns and collects the rest in m_missing, so
 * an absent picture does not stop construction. The route only looks names up in the map, so a
 * request does not touch the file system.
 */
#include "server/PictureShelf.h"

#include "server/Router.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace {

// A few hundred kilobytes are what the generator writes; anything far larger is not ours.
constexpr std::uintmax_t LargestPicture = 8u << 20;

// Gives nothing for a file that is absent, empty, larger than LargestPicture or unreadable. The
// size is checked first so that a huge file is not pulled into memory.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size > LargestPicture) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return std::nullopt;
    return bytes;
}

} // namespace

std::filesystem::path PictureShelf::defaultDirectory() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two levels above the program is the prefix: /usr/bin/x gives
        // /usr/share/marshfire-board/pictures.
        const auto installed = program.parent_path().parent_path() / "share" / "marshfire-board" / "pictures";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return std::filesystem::path(MARSHFIRE_BOARD_BUILD_PICTURES);
}

PictureShelf::PictureShelf(const std::filesystem::path& directory) {
    for (const std::string_view name : Names) {
        if (auto bytes = readWhole(directory / (std::string(name) + ".png")))
            m_pictures.emplace(name, std::move(*bytes));
        else
            m_missing += (m_missing.empty() ? "" : " ") + std::string(name) + ".png";
    }
}

// The pointer leads into the map, which does not change after construction, so it stays valid as
// long as the shelf does.
const std::string* PictureShelf::picture(std::string_view name) const {
    const auto it = m_pictures.find(name);
    return it == m_pictures.end() ? nullptr : &it->second;
}

void addPictureRoutes(Router& router, std::shared_ptr<const PictureShelf> shelf) {
    router.get(R"(/pictures/([a-z]+)\.png)", "picture",
               [shelf = std::move(shelf)](const httplib::Request& request, httplib::Response& response) {
                   const std::string* bytes =
                       request.matches.size() > 1 ? shelf->picture(request.matches[1].str()) : nullptr;
                   if (!bytes) {
                       response.status = 404;
                       return; // the board's error page
                   }
                   response.status = 200;
                   // The pictures change only with a new version of the board.
                   response.set_header("Cache-Control", "public, max-age=86400");
                   response.set_content(*bytes, "image/png");
               });
}
