#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// How large the window was when the player last chose its size: a whole scale of the picture, or
// a free size. Kept in a small text file of its own, apart from the game's options:
//
//     scale=2
//     size=1280x960
//
// scale is 0 for a free size. Lines may come in any order; '#' starts a comment line.
struct WindowSettings {
    static constexpr int MaxScale = 8;
    static constexpr int MaxSide = 16384;

    int scale = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;

    // The settings a file's text holds; nothing (and why, in error) when the text is not one.
    [[nodiscard]] static std::optional<WindowSettings> parse(std::string_view text,
                                                             std::string* error = nullptr);
    [[nodiscard]] std::string format() const;

    // $XDG_CONFIG_HOME/marshfire/window.conf, or ~/.config/marshfire/window.conf when that is unset
    // or not absolute.
    [[nodiscard]] static std::filesystem::path defaultFile();
    // The file's settings. Nothing when there is no file; a file that cannot be read or is not one
    // gives nothing too, with a line on standard error saying so.
    [[nodiscard]] static std::optional<WindowSettings> load(const std::filesystem::path& file);
    // Replaces the file whole (a temporary file renamed over it), creating its directory; false,
    // with a line on standard error, when that cannot be done.
    bool save(const std::filesystem::path& file) const;
};
