/*
 * Loads the browser build into a map once and answers requests from that map alone. The
 * constructor walks the directory and its music folder, and take() decides for each file whether
 * it is kept. The route handler looks names up in the finished shelf, which is shared as const and
 * not changed after construction.
 */
#include "server/GameShelf.h"

#include "server/Router.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// The data package is the largest file, some tens of megabytes at most.
constexpr std::uintmax_t LargestFile = 64u << 20;

} // namespace

// The comparison is case-sensitive, so ".HTML" is not served. An empty result is what makes take()
// skip a file.
std::string_view GameShelf::typeOf(const std::filesystem::path& name) {
    const std::string ext = name.extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".data") return "application/octet-stream";
    if (ext == ".ogg") return "audio/ogg";
    return {};
}

GameShelf::GameShelf(const std::filesystem::path& directory) {
    // With the error code, a directory that cannot be opened yields no entries instead of
    // throwing; complete() then shows what is absent.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.is_regular_file(ec)) take(entry.path(), entry.path().filename().string());
    for (const auto& entry : std::filesystem::directory_iterator(directory / "music", ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".ogg")
            take(entry.path(), "music/" + entry.path().filename().string());
}

void GameShelf::take(const std::filesystem::path& file, const std::string& name) {
    const std::string_view type = typeOf(file);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (type.empty() || ec || size > LargestFile) return;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A length that differs from the size taken above means the file changed or was cut short
    // while being read; it is left out rather than served in part.
    if (in.bad() || bytes.size() != size) return;
    m_files.emplace(name, File{std::move(bytes), type});
}

// The map's transparent comparison finds a string_view without building a string. The pointer
// stays valid as long as the shelf does.
const GameShelf::File* GameShelf::file(std::string_view name) const {
    const auto it = m_files.find(name);
    return it == m_files.end() ? nullptr : &it->second;
}

bool GameShelf::complete() const {
    for (const std::string_view name : {"index.html", "marshfire.js", "marshfire.wasm", "marshfire.data"})
        if (!file(name)) return false;
    return true;
}

void addGameRoutes(Router& router, std::shared_ptr<const GameShelf> shelf) {
    // The page names its files relative to itself: it must be read from /play/.
    router.get("/play", "play", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/play/", 301);
    });
    // The pattern allows no slash except the one after "music". A name such as ".." does match,
    // but it is only a key for the map and never becomes a path on disk.
    router.get(R"(/play/((?:music/)?[A-Za-z0-9_.-]*))", "play",
               [shelf = std::move(shelf)](const httplib::Request& request, httplib::Response& response) {
                   std::string name = request.matches.size() > 1 ? request.matches[1].str() : std::string();
                   if (name.empty()) name = "index.html";
                   const GameShelf::File* file = shelf->file(name);
                   if (!file) {
                       response.status = 404;
                       return; // the board's error page
                   }
                   response.status = 200;
                   // A new build replaces the files under the same names.
                   response.set_header("Cache-Control", "no-cache");
                   response.set_content(file->bytes, std::string(file->type));
               });
}
