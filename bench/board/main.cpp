// marshfire-board-load: reads or submissions against a running contest board, for a fixed time,
// with the rate and the latencies. See scripts/bench-board.
#include "LoadClient.h"
#include "files/WebLinks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: marshfire-board-load --port PORT [--host IPV4] [--connections N] [--seconds S]\n"
                 "                            (--read PATH... | --submit) [--run ID] [--label TEXT]\n"
                 "  --read PATH   GET PATH (given more than once: in turn)\n"
                 "  --submit      the game's Publish address with a new valid result each time\n"
                 "  --run ID      letters that make this run's names its own (default: from the clock)\n");
}

// Letters for n, so that every submission of a run carries a name of its own.
std::string letters(uint64_t n, size_t minimum) {
    // Base 26 with the lowest digit first: 0 gives "a", 26 gives "ab", 27 gives "bb". Padding adds
    // a's at the end, where they weigh nothing, so for one minimum no two numbers share a string.
    std::string s;
    do {
        s += char('a' + n % 26);
        n /= 26;
    } while (n || s.size() < minimum);
    return s;
}

// A result the game could have published: score, mode 1 to 12, a name the name entry can type.
std::string submission(uint64_t n, const std::string& run) {
    const std::string text = std::to_string(int32_t(1 + n % 2'000'000'000)) + '\t' +
                             std::to_string(1 + n % 12) + '\t' + "L" + run + letters(n, 1) + "\tmfr\texe";
    return "/cgi-bin/gameres.pl?g=mfr&e=" + scrambleResult(text);
}

} // namespace

int main(int argc, char** argv) {
    LoadOptions options;
    options.port = 0;
    std::vector<std::string> reads;
    bool submit = false;
    std::string run, label;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--submit") {
            submit = true;
            continue;
        }
        if (arg == "--help" || i + 1 >= argc) {
            usage();
            return arg == "--help" ? 0 : 2;
        }
        const std::string value = argv[++i];
        if (arg == "--host")
            options.host = value;
        else if (arg == "--port")
            options.port = std::atoi(value.c_str());
        else if (arg == "--connections")
            options.connections = std::atoi(value.c_str());
        else if (arg == "--seconds")
            options.duration = std::chrono::milliseconds(int64_t(std::atof(value.c_str()) * 1000));
        else if (arg == "--read")
            reads.push_back(value);
        else if (arg == "--run")
            run = value;
        else if (arg == "--label")
            label = value;
        else {
            usage();
            return 2;
        }
    }
    if (options.port <= 0 || options.port > 65535 || options.connections < 1 || options.connections > 10000 ||
        options.duration.count() <= 0 || submit == !reads.empty()) {
        usage();
        return 2;
    }
    if (submit) {
        if (run.empty())
            run = letters(uint64_t(std::chrono::system_clock::now().time_since_epoch() /
                                   std::chrono::milliseconds(1)),
                          1)
                      .substr(0, 6);
        options.target = [run](uint64_t n) { return submission(n, run); };
    } else {
        options.target = [reads](uint64_t n) { return reads[n % reads.size()]; };
    }

    const LoadResult r = runLoad(options);
    std::string statuses;
    for (const auto& [code, count] : r.status)
        statuses += ' ' + std::to_string(code) + ':' + std::to_string(count);
    std::printf(
        "%-28s %4d conn %6.1f s %9llu ok %9.0f/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  errors %llu "
        "(status%s; connect %llu; broken %llu)\n",
        label.empty() ? (submit ? "submissions" : "reads") : label.c_str(), options.connections, r.seconds,
        static_cast<unsigned long long>(r.ok()), r.perSecond(), r.percentileMs(0.5), r.percentileMs(0.99),
        r.latenciesMs.empty() ? 0.0 : r.latenciesMs.back(), static_cast<unsigned long long>(r.errors()),
        statuses.c_str(), static_cast<unsigned long long>(r.connectFailures),
        static_cast<unsigned long long>(r.brokenAnswers));
    return r.errors() == 0 ? 0 : 1;
}
