/*
 * Turns the best entry of a score table into a contest address and passes web addresses on to an
 * opener. publishBestResult loads the table, builds and scrambles the text, then goes through
 * openUrl, which checks the address first. launchBrowser repeats that check because it can also be
 * called directly, and leaves the process work to spawnDetached.
 */
#include "files/WebLinks.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Only text is folded to lower case, so prefix must already be lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The scheme's length, or 0 for an address of another kind.
size_t webSchemeLength(std::string_view text) {
    if (startsWithNoCase(text, "http://")) return 7;
    if (startsWithNoCase(text, "https://")) return 8;
    return 0;
}

} // namespace

std::string resultText(const TopTenTable& table, GameType gameType, int level) {
    // Game type 1 at level 2 gives mode 1 x 3 + 2 + 1 = 6.
    return std::to_string(table.score(0)) + '\t' + std::to_string(int(gameType) * 3 + level + 1) + '\t' +
           std::string(table.name(0)) + "\tmfr\texe";
}

bool isWebAddress(std::string_view text) {
    const size_t scheme = webSchemeLength(text);
    if (scheme == 0 || text.size() == scheme) return false;
    for (char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and fail the test below;
        // unsigned, it passes.
        const auto u = uint8_t(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool spawnDetached(const std::string& program, std::string_view argument) {
    // The argument travels as a C string, which would end at the first zero byte.
    if (argument.find('\0') != std::string_view::npos) return false;
#ifdef __EMSCRIPTEN__
    // A page starts no programs (it opens its links itself: platform/web).
    (void)program;
    return false;
#else
    std::string arg(argument);
    std::string name = program;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number, not -1. Success says nothing about how the program later ends.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // Nobody waits for the opener; a background thread collects it so that no zombie stays.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

bool launchBrowser(std::string_view url) {
    if (!isWebAddress(url)) return false;
    return spawnDetached("xdg-open", url);
}

bool openUrl(std::string_view url, const UrlOpener& opener) {
    // Calling an empty std::function would throw.
    if (!isWebAddress(url) || !opener) return false;
    return opener(url);
}

bool publishBestResult(const RecordStore& store, const OptionsRecord& options, const ContestServer& server,
                       const UrlOpener& opener) {
    TopTenTable table;
    // A failed load still fills the table with initial contents, which must not be published as a
    // result.
    if (!table.load(store, options.gameType(), options.level())) return false;
    const std::string text = resultText(table, options.gameType(), options.level());
    return openUrl(server.resultAddress(scrambleResult(text)), opener);
}
