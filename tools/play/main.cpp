// marshfire-play: runs the game without a display. See README.md beside this file.
#include "PlayHarness.h"

#include "app/DataDirectory.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

namespace {
void usage() {
    std::fprintf(stderr, "usage: marshfire-play [--data DIR] [--records DIR] [--start-ms T] [--ticks N]\n"
                         "                      [--script FILE] [--shot TICK:FILE.png]... [--json FILE|-]\n");
}

bool parseNumber(std::string_view text, long long lo, long long hi, long long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    const std::string s(text);
    value = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0' && value >= lo && value <= hi;
}

// A directory of its own under the system's temporary directory, removed when the run is over.
struct TemporaryDirectory {
    std::filesystem::path path;
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marshfire-play-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};
} // namespace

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
        if (i + 1 >= argc) {
            std::fprintf(stderr, "marshfire-play: %s needs a value\n", argv[i]);
            usage();
            return 2;
        }
        const std::string_view value = argv[++i];
        long long number = 0;
        if (arg == "--data") {
            options.dataDirectory = value;
        } else if (arg == "--records") {
            options.recordsDirectory = value;
            recordsGiven = true;
        } else if (arg == "--start-ms" && parseNumber(value, 0, 0xFFFFFFFFLL, number)) {
            options.startMs = uint32_t(number);
        } else if (arg == "--ticks" && parseNumber(value, 0, 100000000, number)) {
            options.ticks = int(number);
        } else if (arg == "--script") {
            scriptFile = value;
        } else if (arg == "--shot" && value.find(':') != std::string_view::npos &&
                   parseNumber(value.substr(0, value.find(':')), 0, 100000000, number) &&
                   value.find(':') + 1 < value.size()) {
            options.shots.emplace_back(int(number), std::filesystem::path(value.substr(value.find(':') + 1)));
        } else if (arg == "--json") {
            jsonFile = value;
        } else {
            std::fprintf(stderr, "marshfire-play: bad option %s %s\n", argv[i - 1], argv[i]);
            usage();
            return 2;
        }
    }
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        if (!in) {
            std::fprintf(stderr, "marshfire-play: cannot read %s\n", scriptFile.c_str());
            return 2;
        }
        ScriptParse parsed = parseScript(in);
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "marshfire-play: %s: %s\n", scriptFile.c_str(), parsed.error.c_str());
            return 2;
        }
        options.script = std::move(parsed.events);
    }
    TemporaryDirectory scratch;
    if (!recordsGiven) {
        if (scratch.path.empty()) {
            std::fprintf(stderr, "marshfire-play: cannot make a records directory\n");
            return 2;
        }
        options.recordsDirectory = scratch.path;
    }

    PlayHarness harness(std::move(options));
    bool ok = harness.run();
    if (!harness.error().empty())
        std::fprintf(stderr, "marshfire-play: %s\n", harness.error().c_str());
    if (!jsonFile.empty()) {
        nlohmann::json report;
        harness.report(report);
        const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (jsonFile == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
        } else {
            std::ofstream out(jsonFile, std::ios::binary);
            out << text;
            if (!out.flush()) {
                std::fprintf(stderr, "marshfire-play: cannot write %s\n", jsonFile.c_str());
                ok = false;
            }
        }
    }
    if (!ok)
        return 3;
    return harness.exitCode().value_or(0);
}
