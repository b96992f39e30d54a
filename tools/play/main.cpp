// marshfire-play: runs the game without a display. See README.md beside this file.
#include "PlayHarness.h"
#include "ScratchDirectory.h"
#include "app/DataDirectory.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {
void usage() {
    std::fprintf(stderr, "usage: marshfire-play [--data DIR] [--records DIR] [--start-ms T] [--ticks N]\n"
                         "                      [--script FILE] [--shot TICK:FILE.png]... [--json FILE|-]\n");
}

// Lets main tell an unknown option from a known one whose value is missing or bad. An option added
// to main's chain must be added here too, or it is refused before the chain is reached.
bool knownOption(std::string_view arg) {
    for (std::string_view known :
         {"--data", "--records", "--start-ms", "--ticks", "--script", "--shot", "--json"})
        if (arg == known) return true;
    return false;
}

// Accepts text only if all of it is a number from lo to hi. strtoll needs a terminated string,
// hence the copy, and reports overflow only through errno, hence the reset before the call. value
// is overwritten even when the result is false.
bool parseNumber(std::string_view text, long long lo, long long hi, long long& value) {
    // strtoll would turn empty text into 0 with end at the terminator, which would pass as a
    // number.
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string s(text);
    errno = 0;
    value = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && value >= lo && value <= hi;
}

// The script's events, or false after saying why: a directory or a file that cannot be read is
// refused, not taken for an empty script.
bool readScript(const std::string& file, std::vector<ScriptEvent>& events) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some systems and fail only on reading, so it
    // is asked about first. With ec a missing path does not throw; it goes on to the open below,
    // which reports it.
    if (std::filesystem::is_directory(file, ec)) {
        std::fprintf(stderr, "marshfire-play: %s is a directory, not a script\n", file.c_str());
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "marshfire-play: cannot read %s: %s\n", file.c_str(), std::strerror(errno));
        return false;
    }
    ScriptParse parsed = parseScript(in);
    // The parser's loop stops alike at the end of the file and at a read error; only bad() tells
    // them apart. It is checked before the parse error, which a line cut short could have caused.
    if (in.bad()) {
        std::fprintf(stderr, "marshfire-play: cannot read %s\n", file.c_str());
        return false;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "marshfire-play: %s: %s\n", file.c_str(), parsed.error.c_str());
        return false;
    }
    events = std::move(parsed.events);
    return true;
}

// Writes the report to file, "-" for standard output; false after saying why when it did not
// all arrive (a full disk, a closed or full standard output).
bool writeReport(const std::string& file, const std::string& text) {
    if (file == "-") {
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
        // fwrite may only have filled the buffer, so a full disk can first show in fflush. The
        // flush stands first in the condition so that it runs even after a short write.
        if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return true;
        std::fprintf(stderr, "marshfire-play: cannot write the report to standard output: %s\n",
                     std::strerror(errno));
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Covers a failed open as well, since the stream then stays in its failed state through the
    // write and the flush.
    if (out.flush()) return true;
    std::fprintf(stderr, "marshfire-play: cannot write %s\n", file.c_str());
    return false;
}
} // namespace

// Returns 2 for a bad command line, script or records directory, 3 when the run or its report
// failed, and otherwise the application's own exit code, or 0 if it had not quit when the ticks
// ran out.
int main(int argc, char** argv) {
    PlayHarness::Options options;
    options.dataDirectory = findDataDirectory(MARSHFIRE_BUILD_DATA_DIR);
    std::string scriptFile, jsonFile;
    bool recordsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        }
        if (!knownOption(arg)) {
            std::fprintf(stderr, "marshfire-play: unknown option %s\n", argv[i]);
            usage();
            return 2;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "marshfire-play: %s needs a value\n", argv[i]);
            usage();
            return 2;
        }
        // The next argument is taken whatever it looks like: "--json --ticks" names a file
        // "--ticks". From here argv[i] is the value and argv[i - 1] the option, as the messages
        // below expect.
        const std::string_view value = argv[++i];
        long long number = 0;
        if (arg == "--data") {
            options.dataDirectory = value;
            std::error_code ec;
            if (!std::filesystem::is_directory(options.dataDirectory, ec)) {
                std::fprintf(stderr, "marshfire-play: --data %s: no such directory\n", argv[i]);
                return 2;
            }
        } else if (arg == "--records") {
            options.recordsDirectory = value;
            recordsGiven = true;
        } else if (arg == "--start-ms" && parseNumber(value, 0, 0xFFFFFFFFLL, number)) {
            // The bound in the condition makes the cast lossless. A number out of range fails the
            // condition and falls through to the "bad option" branch at the end.
            options.startMs = uint32_t(number);
        } else if (arg == "--ticks" && parseNumber(value, 0, 100000000, number)) {
            options.ticks = int(number);
        } else if (arg == "--script") {
            scriptFile = value;
        } else if (arg == "--shot" && value.find(':') != std::string_view::npos &&
                   parseNumber(value.substr(0, value.find(':')), 0, 100000000, number) &&
                   value.find(':') + 1 < value.size()) {
            // Split at the first colon, so "120:out/a:b.png" means tick 120 and the file
            // "out/a:b.png". Repeated options add up here, while for the others the last one wins.
            options.shots.emplace_back(int(number), std::filesystem::path(value.substr(value.find(':') + 1)));
        } else if (arg == "--json") {
            jsonFile = value;
        } else {
            std::fprintf(stderr, "marshfire-play: bad option %s %s\n", argv[i - 1], argv[i]);
            usage();
            return 2;
        }
    }
    // Read after the loop and before the scratch directory is made, so a bad script ends the run
    // with nothing to remove.
    if (!scriptFile.empty() && !readScript(scriptFile, options.script)) return 2;
    // Made only when no records directory is given; gone however the run ends.
    std::optional<ScratchDirectory> scratch;
    if (!recordsGiven) {
        scratch.emplace("marshfire-play");
        if (scratch->path().empty()) {
            std::fprintf(stderr,
                         "marshfire-play: cannot make a records directory: %s (--records DIR names one)\n",
                         scratch->error().c_str());
            return 2;
        }
        options.recordsDirectory = scratch->path();
    }
    // As the game does, a run without its pictures ends at start-up, with the loader's message.
    options.requireSpriteBank = true;

    // Declared after scratch and therefore destroyed before it: the harness is gone by the time
    // its records directory is removed.
    PlayHarness harness(std::move(options));
    bool ok = harness.run();
    if (!harness.error().empty()) std::fprintf(stderr, "marshfire-play: %s\n", harness.error().c_str());
    // Written for a failed run too, so the report can show how far it got.
    if (!jsonFile.empty()) {
        nlohmann::json report;
        harness.report(report);
        // With the replace handler, bytes that are not valid UTF-8 become replacement characters;
        // by default dump would throw on them.
        const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        // writeReport stands first so that an already false ok does not skip it.
        ok = writeReport(jsonFile, text) && ok;
    }
    if (!ok) return 3;
    return harness.exitCode().value_or(0);
}
