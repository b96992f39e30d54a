#pragma once

#include "app/AppPaths.h"
#include "app/RunOptions.h"
#include "files/ContestServer.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the player asked for on the command line.
struct CommandLine {
    enum class Request { Play, Help, Version };

    Request request = Request::Play;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::filesystem::path> recordsDirectory;
    std::optional<ContestServer> contestServer;
    // The window's scale for this run: 1 to MaxScale, or AutoScale for the largest that suits the
    // desktop; nothing: the size the player last gave the window.
    static constexpr int AutoScale = 0;
    static constexpr int MaxScale = 8;
    std::optional<int> scale;
    RunOptions run;

    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

struct CommandLineParse {
    CommandLine line;
    // The one line that says what is wrong, without the program's name; empty when all is well.
    std::string error;
};

// Reads the arguments that follow the program's name, GNU style: "--name value" or
// "--name=value", "--" ends the options. There are no other arguments. The last of repeated or
// contradicting options (--fullscreen, --window) wins; the first error is the one reported.
[[nodiscard]] CommandLineParse parseCommandLine(std::span<const std::string_view> arguments);

// The synopsis shown with an error.
[[nodiscard]] std::string_view commandLineUsage();
// The synopsis and what each option does, for --help.
[[nodiscard]] std::string commandLineHelp();
// The program's name and version, for --version.
[[nodiscard]] std::string versionText();

// Where a run keeps and reads its files: the command line's choices, else the defaults (the
// installed data or buildTreeData; the records in the XDG data home; the contest server of
// MARSHFIRE_CONTEST_SERVER or the build).
[[nodiscard]] AppPaths pathsFor(const CommandLine& line, const std::filesystem::path& buildTreeData);
