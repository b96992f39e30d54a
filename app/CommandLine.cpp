/*
 * Turns the program's arguments into a CommandLine and the CommandLine into the paths of a run.
 * The parser splits each argument into a name and a value, looks the name up in one table and lets
 * apply() check the value and store it. Errors travel as text, with an empty string for success,
 * and the first one ends the parsing. The values stay optional until pathsFor() puts the defaults
 * in place of those not given.
 */
#include "app/CommandLine.h"

#include "app/DataDirectory.h"
#include "files/RecordStore.h"

#include <array>
#include <charconv>

namespace {

enum class Option {
    Help,
    Version,
    FullScreen,
    Window,
    Scale,
    Data,
    Records,
    ContestServer,
    NoMusic,
    NoSound
};

// takesValue steers the parser: it decides whether the next argument is consumed as a value and
// whether "=value" is allowed.
struct OptionName {
    std::string_view name;
    Option option;
    bool takesValue;
};

// Two names may share one Option, as -h and --help do. The array's size is written out, so it
// grows with each added row.
constexpr std::array<OptionName, 12> Options{{
    {"--help", Option::Help, false},
    {"-h", Option::Help, false},
    {"--version", Option::Version, false},
    {"-V", Option::Version, false},
    {"--fullscreen", Option::FullScreen, false},
    {"--window", Option::Window, false},
    {"--scale", Option::Scale, true},
    {"--data", Option::Data, true},
    {"--records", Option::Records, true},
    {"--contest-server", Option::ContestServer, true},
    {"--no-music", Option::NoMusic, false},
    {"--no-sound", Option::NoSound, false},
}};

// The pointer goes into the constant table, so it stays valid for the whole run; null means an
// unknown name.
const OptionName* find(std::string_view name) {
    for (const OptionName& o : Options)
        if (o.name == name) return &o;
    return nullptr;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A whole number from 1 to the largest scale, or "auto".
std::optional<int> scaleOf(std::string_view value) {
    // AutoScale is 0, outside the range of the numbers, so a typed "0" is refused below and cannot
    // be mistaken for "auto".
    if (value == "auto") return CommandLine::AutoScale;
    int scale = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, scale);
    // from_chars stops at the first character that is no digit, so the whole text has to be used
    // up: "4x" leaves ptr before end and is refused, as are "+4", "9" and a number too large for
    // int.
    if (ec != std::errc() || ptr != end || scale < 1 || scale > CommandLine::MaxScale) return std::nullopt;
    return scale;
}

// Applies one option to line; the error line when its value is wrong.
std::string apply(CommandLine& line, const OptionName& o, std::string_view value) {
    // Reached by "--data=" and by an empty argument after "--data"; without it an empty path would
    // count as a chosen directory.
    if (o.takesValue && value.empty()) return "option " + quoted(o.name) + " needs a value that is not empty";
    switch (o.option) {
    case Option::Help: line.request = CommandLine::Request::Help; break;
    case Option::Version:
        // Help wins over Version in either order: "-h -V" and "-V -h" both end as Help.
        if (line.request != CommandLine::Request::Help) line.request = CommandLine::Request::Version;
        break;
    case Option::FullScreen: line.run.fullScreen = true; break;
    // Writes the same field as --fullscreen, which is how the later of the two wins.
    case Option::Window: line.run.fullScreen = false; break;
    case Option::Scale:
        line.scale = scaleOf(value);
        // Tests whether there is a value, not whether it is zero, so AutoScale passes. The message
        // spells out the limit 8 and has to change together with MaxScale.
        if (!line.scale)
            return "option '--scale': " + quoted(value) + " is not a whole number from 1 to 8 or auto";
        break;
    case Option::Data: line.dataDirectory = std::filesystem::path(value); break;
    case Option::Records: line.recordsDirectory = std::filesystem::path(value); break;
    case Option::ContestServer:
        line.contestServer = ContestServer::parse(value);
        if (!line.contestServer)
            return "option '--contest-server': " + quoted(value) + " is not a web server's address";
        break;
    case Option::NoMusic: line.run.music = false; break;
    case Option::NoSound: line.run.sound = false; break;
    }
    return {};
}

} // namespace

CommandLineParse parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLineParse result;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" and an empty argument count as unexpected, not as unknown options. After "--"
        // everything is refused here, since the program takes no plain arguments.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            result.error = "unexpected argument " + quoted(argument);
            break;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options are split at "=": "--data=a=b" gives the name "--data" and the value
        // "a=b", cut at the first sign. "-h=x" stays whole and is reported as unrecognized.
        // Without a sign, equals is npos and substr returns the full argument.
        const size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const std::string_view name = argument.substr(0, equals);
        const OptionName* option = find(name);
        if (!option) {
            result.error = "unrecognized option " + quoted(argument);
            break;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!option->takesValue) {
                result.error = "option " + quoted(name) + " takes no value";
                break;
            }
            value = argument.substr(equals + 1);
        } else if (option->takesValue) {
            if (i + 1 == arguments.size()) {
                result.error = "option " + quoted(name) + " needs a value";
                break;
            }
            // The next argument is taken as it is, even when it begins with a dash: "--data
            // --window" reads from a directory named "--window". The increment keeps the loop from
            // parsing it again.
            value = arguments[++i];
        }
        result.error = apply(result.line, *option, value);
        if (!result.error.empty()) break;
    }
    // Options applied before the error are dropped, so "--help --bogus" returns the error with the
    // request back at Play. A caller has to look at error first.
    if (!result.error.empty()) result.line = {};
    return result;
}

std::string_view commandLineUsage() {
    return "Usage: marshfire [--fullscreen | --window] [--scale N|auto] [--data DIR] [--records DIR]\n"
           "                 [--contest-server URL] [--no-music] [--no-sound] [--help] [--version]\n";
}

std::string commandLineHelp() {
    return std::string(commandLineUsage()) +
           "Shoot the lantern moths over the marsh at dusk.\n"
           "\n"
           "      --fullscreen          play full-screen this time\n"
           "      --window              play in a window this time\n"
           "      --scale N|auto        open the window at N times the picture's size (1 to 8), or\n"
           "                            auto: the largest that suits the desktop\n"
           "      --data DIR            read the pictures, sounds, music and pages from DIR\n"
           "      --records DIR         keep the options, the Top 10 tables and the saved game in DIR\n"
           "      --contest-server URL  publish results to the board at URL (a host name, host:port\n"
           "                            or an http:// or https:// address); overrides\n"
           "                            MARSHFIRE_CONTEST_SERVER\n"
           "      --no-music            no music this time\n"
           "      --no-sound            no sound effects this time\n"
           "  -h, --help                show this help and exit\n"
           "  -V, --version             show the version and exit\n"
           "\n"
           "--fullscreen, --window, --no-music and --no-sound change this run only: the options\n"
           "the game stores stay as they are. An option's value may also follow an equals sign\n"
           "(--data=DIR); -- ends the options.\n"
           "\n"
           "The records are kept in $XDG_DATA_HOME/marshfire, or ~/.local/share/marshfire when\n"
           "XDG_DATA_HOME is not set. The window's size, once you resize it, is kept in\n"
           "$XDG_CONFIG_HOME/marshfire/window.conf (~/.config/marshfire/window.conf); --scale\n"
           "overrides it for this run. See marshfire(6).\n";
}

std::string versionText() {
    return "marshfire " MARSHFIRE_VERSION "\n";
}

// Each default is worked out only when its option is missing: with --contest-server the
// environment is not consulted, and with --data no directory is searched for.
AppPaths pathsFor(const CommandLine& line, const std::filesystem::path& buildTreeData) {
    return AppPaths{line.dataDirectory ? *line.dataDirectory : findDataDirectory(buildTreeData),
                    line.recordsDirectory ? *line.recordsDirectory : RecordStore::defaultDirectory(),
                    line.contestServer ? *line.contestServer : ContestServer::fromEnvironment()};
}
