/*
 * Checks how argument lists turn into a CommandLine, and how that line together with the
 * environment becomes the application's paths. Accepted and refused inputs sit in two tables, and
 * each row is parsed on its own. An accepted row must give an empty error and exactly the expected
 * line; a refused one must give its exact message and a line left at the defaults. The later tests
 * pass parsed lines on to pathsFor and check the help and version texts.
 */
#include "app/CommandLine.h"

#include "files/RecordStore.h"
#include "tests/support/ScopedEnvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// Beside CommandLine, where GoogleTest looks for it, so a failed comparison shows the fields.
static void PrintTo(const CommandLine& c, std::ostream* os) {
    *os << "{request " << int(c.request) << ", data " << c.dataDirectory.value_or("-") << ", records "
        << c.recordsDirectory.value_or("-") << ", server "
        << (c.contestServer ? c.contestServer->address() : "-") << ", fullScreen "
        << (c.run.fullScreen ? (*c.run.fullScreen ? "on" : "off") : "-") << ", scale "
        << (c.scale ? std::to_string(*c.scale) : "-") << ", music " << c.run.music << ", sound "
        << c.run.sound << "}";
}

namespace {

CommandLineParse parse(const std::vector<std::string_view>& arguments) {
    return parseCommandLine(arguments);
}

// Starts from a default line and applies one change, so a row states just the fields its arguments
// should touch. Comparing the whole line then also catches an option that alters some other field.
CommandLine with(const std::function<void(CommandLine&)>& change) {
    CommandLine line;
    change(line);
    return line;
}

// A value may be the next argument or follow an equals sign, so --scale 1 and --scale=8 are both
// covered. For repeats, --scale=3 --scale auto --scale 2 passes through 3 and auto and ends at 2.
TEST(CommandLine, ReadsEachOptionInBothShapesAndTheLastOneWins) {
    using Request = CommandLine::Request;
    struct Case {
        std::vector<std::string_view> arguments;
        CommandLine expected;
    };
    // The contest server is compared in parsed form, so the row without a scheme and with a
    // closing slash must equal the same host and port parsed with http and no slash. A lone --
    // leaves the options before it in force.
    const Case cases[] = {
        {{}, {}},
        {{"--help"}, with([](CommandLine& c) { c.request = Request::Help; })},
        {{"-h"}, with([](CommandLine& c) { c.request = Request::Help; })},
        {{"--version"}, with([](CommandLine& c) { c.request = Request::Version; })},
        {{"-V"}, with([](CommandLine& c) { c.request = Request::Version; })},
        // Help says more than the version, whichever comes first.
        {{"--version", "--help"}, with([](CommandLine& c) { c.request = Request::Help; })},
        {{"--help", "--version"}, with([](CommandLine& c) { c.request = Request::Help; })},
        {{"--fullscreen"}, with([](CommandLine& c) { c.run.fullScreen = true; })},
        {{"--window"}, with([](CommandLine& c) { c.run.fullScreen = false; })},
        {{"--window", "--fullscreen"}, with([](CommandLine& c) { c.run.fullScreen = true; })},
        {{"--fullscreen", "--window"}, with([](CommandLine& c) { c.run.fullScreen = false; })},
        {{"--scale", "1"}, with([](CommandLine& c) { c.scale = 1; })},
        {{"--scale=8"}, with([](CommandLine& c) { c.scale = 8; })},
        {{"--scale", "auto"}, with([](CommandLine& c) { c.scale = CommandLine::AutoScale; })},
        {{"--scale=3", "--scale", "auto", "--scale", "2"}, with([](CommandLine& c) { c.scale = 2; })},
        {{"--no-music"}, with([](CommandLine& c) { c.run.music = false; })},
        {{"--no-sound"}, with([](CommandLine& c) { c.run.sound = false; })},
        {{"--data", "/opt/game data"}, with([](CommandLine& c) { c.dataDirectory = "/opt/game data"; })},
        {{"--data=rel/dir"}, with([](CommandLine& c) { c.dataDirectory = "rel/dir"; })},
        // A value is taken whole, even one that looks like an option or holds an equals sign.
        {{"--records", "--help"}, with([](CommandLine& c) { c.recordsDirectory = "--help"; })},
        {{"--records=a=b"}, with([](CommandLine& c) { c.recordsDirectory = "a=b"; })},
        {{"--records", "one", "--records", "two"}, with([](CommandLine& c) { c.recordsDirectory = "two"; })},
        {{"--contest-server", "board.example:8080/"},
         with([](CommandLine& c) { c.contestServer = ContestServer::parse("http://board.example:8080"); })},
        {{"--contest-server=https://board.example"},
         with([](CommandLine& c) { c.contestServer = ContestServer::parse("https://board.example"); })},
        {{"--"}, {}},
        {{
             "--no-sound",
             "--",
         },
         with([](CommandLine& c) { c.run.sound = false; })},
        {{"--no-music", "--no-sound", "--window", "--records", "r", "--data=d"}, with([](CommandLine& c) {
             // Here false for full-screen is a set value, meaning a window was asked for; it
             // differs from the unset optional that PrintTo shows as a dash.
             c.run = {false, false, false};
             c.recordsDirectory = "r";
             c.dataDirectory = "d";
         })},
    };
    for (const Case& c : cases) {
        const CommandLineParse parsed = parse(c.arguments);
        std::string shown;
        for (std::string_view a : c.arguments) shown += " " + std::string(a);
        EXPECT_EQ(parsed.error, "") << shown;
        EXPECT_EQ(parsed.line, c.expected) << shown;
    }
}

// Messages are compared in full, so rewording one in the parser means changing its row here. The
// range rows sit just outside both ends: 0 and 9 are refused, while the table above accepts 1 and
// 8.
TEST(CommandLine, RefusesWhatItCannotReadWithOneLineNamingIt) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view error;
    };
    // A missing value and an empty one are separate mistakes: --scale at the end of the list has
    // none, while --scale= has one that is empty. After -- an argument is no longer read as an
    // option, so --help there is unexpected and not a request.
    const Case cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"--bogus=1"}, "unrecognized option '--bogus=1'"},
        {{"-x"}, "unrecognized option '-x'"},
        {{"--Help"}, "unrecognized option '--Help'"},
        {{"--scale"}, "option '--scale' needs a value"},
        {{"--scale="}, "option '--scale' needs a value that is not empty"},
        {{"--scale", "0"}, "option '--scale': '0' is not a whole number from 1 to 8 or auto"},
        {{"--scale", "9"}, "option '--scale': '9' is not a whole number from 1 to 8 or auto"},
        {{"--scale=-2"}, "option '--scale': '-2' is not a whole number from 1 to 8 or auto"},
        {{"--scale", "1.5"}, "option '--scale': '1.5' is not a whole number from 1 to 8 or auto"},
        {{"--scale", "2x"}, "option '--scale': '2x' is not a whole number from 1 to 8 or auto"},
        {{"--scale", "Auto"}, "option '--scale': 'Auto' is not a whole number from 1 to 8 or auto"},
        {{"--no-music", "-"}, "unexpected argument '-'"},
        {{"save.bin"}, "unexpected argument 'save.bin'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--data"}, "option '--data' needs a value"},
        {{"--window", "--records"}, "option '--records' needs a value"},
        {{"--data="}, "option '--data' needs a value that is not empty"},
        {{"--records", ""}, "option '--records' needs a value that is not empty"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--fullscreen=1"}, "option '--fullscreen' takes no value"},
        {{"--contest-server", "ftp://board.example"},
         "option '--contest-server': 'ftp://board.example' is not a web server's address"},
        {{"--contest-server=board.example/?x=1"},
         "option '--contest-server': 'board.example/?x=1' is not a web server's address"},
        // The first mistake is the one named, and a mistake outweighs a request for help.
        {{"--help", "--bogus", "--data"}, "unrecognized option '--bogus'"},
    };
    for (const Case& c : cases) {
        const CommandLineParse parsed = parse(c.arguments);
        EXPECT_EQ(parsed.error, c.error);
        // Whatever was read before the mistake has to be dropped: in --help --bogus --data the
        // request for help must not remain in the line.
        EXPECT_EQ(parsed.line, CommandLine{}) << "a refused command line asks for nothing";
    }
}

// Both calls run under the same variable. The empty command line yields env.example, which shows
// that the variable is seen, so the second result proves that the option outranks it.
TEST(CommandLine, TheContestServerOptionWinsOverTheEnvironment) {
    const ScopedEnvironment variable(ContestServer::EnvironmentVariable, "env.example");
    EXPECT_EQ(pathsFor(parse({}).line, "build-data").contestServer.address(), "http://env.example");
    EXPECT_EQ(pathsFor(parse({"--contest-server=opt.example"}).line, "build-data").contestServer.address(),
              "http://opt.example");
}

TEST(CommandLine, DirectoriesComeFromTheOptionsElseTheDefaults) {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", "/xdg/home");
    const AppPaths defaults = pathsFor(parse({}).line, "build-data");
    EXPECT_EQ(defaults.recordsDirectory, RecordStore::defaultDirectory());
    EXPECT_EQ(defaults.recordsDirectory, "/xdg/home/marshfire");
    EXPECT_FALSE(defaults.dataDirectory.empty());

    // Relative directories stay as typed: d and r are not joined to the build directory or to
    // XDG_DATA_HOME, which is still set here.
    const AppPaths chosen = pathsFor(parse({"--data", "d", "--records", "r"}).line, "build-data");
    EXPECT_EQ(chosen.dataDirectory, "d");
    EXPECT_EQ(chosen.recordsDirectory, "r");
}

TEST(CommandLine, HelpNamesEveryOptionAndTheVersionIsTheProjects) {
    const std::string help = commandLineHelp();
    EXPECT_TRUE(help.starts_with(commandLineUsage()));
    // The list is kept by hand, with each value's placeholder spelled as in the help; a new option
    // goes unchecked here until it is added.
    for (std::string_view option :
         {"--fullscreen", "--window", "--scale N|auto", "--data DIR", "--records DIR", "--contest-server URL",
          "--no-music", "--no-sound", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(versionText(), "marshfire " MARSHFIRE_VERSION "\n");
}

} // namespace
