/*
 * Keeps the window's size in a short text of key=value lines. load checks the file and hands its
 * bytes to parse, which cuts them into lines and lets readLine fill in one setting at a time. save
 * goes the other way: it writes format's text beside the old file, then renames it into place.
 * Reasons for a refusal travel up as strings through fail, and load prints them.
 */
#include "platform/sdl/WindowSettings.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace {

// The whole of s must be the number: from_chars skips no spaces, and the check on ptr refuses
// "12a". A number too large for int comes back as an error in ec.
bool toInt(std::string_view s, int& value) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// The carriage return goes too, so a file with CRLF line ends reads the same.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}

// s may already hold a value that is then refused, so it counts only once every line has passed;
// parse drops it otherwise.
bool readLine(WindowSettings& s, std::string_view line, bool& haveScale, bool& haveSize, std::string* error) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return fail(error, "a line without '='");
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (key == "scale") {
        if (haveScale) return fail(error, "scale given twice");
        if (!toInt(value, s.scale) || s.scale < 0 || s.scale > WindowSettings::MaxScale)
            return fail(error, "scale is not a number from 0 to 8");
        haveScale = true;
        return true;
    }
    if (key == "size") {
        if (haveSize) return fail(error, "size given twice");
        // "1280x960" splits into 1280 and 960. A second x lands in the height, where toInt refuses
        // it.
        const size_t x = value.find('x');
        if (x == std::string_view::npos || !toInt(value.substr(0, x), s.width) ||
            !toInt(value.substr(x + 1), s.height) || s.width < 1 || s.height < 1 ||
            s.width > WindowSettings::MaxSide || s.height > WindowSettings::MaxSide)
            return fail(error, "size is not WIDTHxHEIGHT");
        haveSize = true;
        return true;
    }
    return fail(error, "unknown setting '" + std::string(key) + "'");
}

} // namespace

std::optional<WindowSettings> WindowSettings::parse(std::string_view text, std::string* error) {
    WindowSettings s;
    bool haveScale = false, haveSize = false;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line an editor shows.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::string why;
        if (!readLine(s, line, haveScale, haveSize, &why)) {
            fail(error, "line " + std::to_string(number) + ": " + why);
            return std::nullopt;
        }
    }
    // Both settings are required: an empty text ends here with "no scale".
    if (!haveScale || !haveSize) {
        fail(error, haveScale ? "no size" : "no scale");
        return std::nullopt;
    }
    return s;
}

// Nothing is checked here: the sides must already lie in 1 to MaxSide, and scale in 0 to MaxScale,
// for parse to take the text back.
std::string WindowSettings::format() const {
    return "# The game's window, as the player last sized it (scale 0: a free size).\nscale=" +
           std::to_string(scale) + "\nsize=" + std::to_string(width) + "x" + std::to_string(height) + "\n";
}

std::filesystem::path WindowSettings::defaultFile() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        std::filesystem::path base(config);
        if (base.is_absolute()) return base / "marshfire" / "window.conf";
    }
    // HOME comes before the password database; with neither, the path is relative to the working
    // directory.
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    else
        home = ".";
    return home / ".config" / "marshfire" / "window.conf";
}

std::optional<WindowSettings> WindowSettings::load(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link is not passed over as a missing
    // file but reported below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    const auto say = [&file](const std::string& why) {
        std::fprintf(stderr, "marshfire: %s: %s; the window takes its default size\n", file.c_str(),
                     why.c_str());
    };
    // Tested before opening, as opening a pipe that has no writer would block.
    if (!std::filesystem::is_regular_file(file, ec)) {
        say("not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    // A settings file is a few lines: anything much longer is not one.
    constexpr std::streamsize Limit = 4096;
    // One byte more than the limit tells a full file from a longer one: 4096 bytes pass, 4097 do
    // not.
    std::string buffer(size_t(Limit) + 1, '\0');
    in.read(buffer.data(), Limit + 1);
    // A file shorter than the buffer sets eof and fail but not bad, so the usual short read
    // passes.
    if (in.bad() || !in.is_open()) {
        say("cannot be read");
        return std::nullopt;
    }
    buffer.resize(size_t(in.gcount()));
    if (std::streamsize(buffer.size()) > Limit) {
        say("too long to be window settings");
        return std::nullopt;
    }
    std::string error;
    std::optional<WindowSettings> settings = parse(buffer, &error);
    if (!settings) say(error);
    return settings;
}

bool WindowSettings::save(const std::filesystem::path& file) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // In the same directory, so the rename stays within one file system and a reader finds either
    // the old file or the new one.
    std::filesystem::path temporary = file;
    temporary += ".new";
    const std::string text = format();
    bool written = false;
    if (FILE* out = std::fopen(temporary.c_str(), "wb")) {
        written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands
        // first in the condition so that the file is closed even after a short write.
        written = std::fclose(out) == 0 && written;
    }
    if (written) std::filesystem::rename(temporary, file, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        std::fprintf(stderr, "marshfire: cannot keep the window's size in %s\n", file.c_str());
        return false;
    }
    return true;
}
