#include "app/CommandLine.h"
#include "app/ProgramEntry.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/WindowSettings.h"

#include <SDL.h>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {
// Help and version go to standard output; a write that fails (a closed pipe, a full disk) is an
// error, as for any program whose output is its answer.
int print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    // Everything is decided before SDL starts, so that help, the version and a mistyped option
    // never open a window.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineParse parsed = parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "marshfire: %s\n", parsed.error.c_str());
        std::fputs(commandLineUsage().data(), stderr);
        return 2;
    }
    switch (parsed.line.request) {
    case CommandLine::Request::Help: return print(commandLineHelp());
    case CommandLine::Request::Version: return print(versionText());
    case CommandLine::Request::Play: break;
    }

    int code = 1;
    bool displayLost = false;
    {
        SdlWindowSizing sizing;
        sizing.scale = std::nullopt;
        if (parsed.line.scale)
            sizing.scale = *parsed.line.scale == CommandLine::AutoScale ? SdlWindowSizing::AutoScale
                                                                        : *parsed.line.scale;
        sizing.settingsFile = WindowSettings::defaultFile();
        SdlPlatform platform(sizing);
        // The player's own controller descriptions, beside the window's settings.
        const std::filesystem::path mappings = sizing.settingsFile.parent_path() / "gamecontrollerdb.txt";
        if (std::error_code ec;
            std::filesystem::exists(mappings, ec) && platform.addControllerMappings(mappings) < 0)
            std::fprintf(stderr, "marshfire: %s: cannot read these controller descriptions: %s\n",
                         mappings.c_str(), SDL_GetError());
        code = runProgram(platform, pathsFor(parsed.line, MARSHFIRE_BUILD_DATA_DIR), parsed.line.run);
        displayLost = platform.displayLost();
    }
    // A lost display is not shut down (see ~SdlPlatform): the end of the process does that.
    if (!displayLost) SDL_Quit();
    return code;
}
