#include "files/WebLinks.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Shared with the contest server, which reads the codes with the same three constants.
constexpr std::array<uint8_t, 10> ResultKey = {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x4B, 0xF0, 0x68, 0x3D, 0xA5};
constexpr uint8_t ResultChainStart = 0x6B;
constexpr uint8_t ResultChecksumMask = 0xB4;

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

std::pair<uint8_t, uint8_t> checksums(std::string_view text) {
    uint8_t s1 = 0, s2 = 0;
    for (char c : text) {
        s1 = uint8_t(s1 + uint8_t(c));
        s2 = uint8_t(s2 + (uint8_t(c) ^ ResultChecksumMask));
    }
    return {s1, s2};
}

} // namespace

std::string resultText(const TopTenTable& table, int gameType, int level) {
    return std::to_string(table.score(0)) + '\t' + std::to_string(gameType * 3 + level + 1) + '\t' +
           std::string(table.name(0)) + "\tmfr\texe";
}

std::string scrambleResult(std::string_view text) {
    const auto [s1, s2] = checksums(text);
    std::string plain;
    plain.reserve(text.size() + 2);
    plain += char(s1);
    plain += char(s2);
    plain += text;

    std::string code;
    code.reserve(plain.size() * 3);
    uint8_t prev = ResultChainStart;
    for (size_t i = 0; i < plain.size(); ++i) {
        const auto b = uint8_t(plain[i]);
        const uint8_t x = b ^ prev ^ ResultKey[i % ResultKey.size()];
        char group[4];
        std::snprintf(group, sizeof group, "%03u", unsigned(x));
        code.append(group, 3);
        prev = b;
    }
    return code;
}

std::optional<std::string> unscrambleResult(std::string_view code) {
    if (code.size() % 3 != 0 || code.size() < 6) return std::nullopt;
    std::string plain;
    uint8_t prev = ResultChainStart;
    for (size_t i = 0; i * 3 < code.size(); ++i) {
        unsigned value = 0;
        for (size_t k = 0; k < 3; ++k) {
            const char c = code[i * 3 + k];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + unsigned(c - '0');
        }
        if (value > 255) return std::nullopt;
        const uint8_t b = uint8_t(value) ^ prev ^ ResultKey[i % ResultKey.size()];
        plain += char(b);
        prev = b;
    }
    std::string text = plain.substr(2);
    const auto [s1, s2] = checksums(text);
    if (uint8_t(plain[0]) != s1 || uint8_t(plain[1]) != s2) return std::nullopt;
    return text;
}

bool isWebAddress(std::string_view text) {
    const size_t scheme = webSchemeLength(text);
    if (scheme == 0 || text.size() == scheme) return false;
    for (char c : text) {
        const auto u = uint8_t(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool spawnDetached(const std::string& program, std::string_view argument) {
    if (argument.find('\0') != std::string_view::npos) return false;
    std::string arg(argument);
    std::string name = program;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // Nobody waits for the opener; a background thread collects it so that no zombie stays.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool launchBrowser(std::string_view url) {
    if (!isWebAddress(url)) return false;
    return spawnDetached("xdg-open", url);
}

bool openUrl(std::string_view url, const UrlOpener& opener) {
    if (!isWebAddress(url) || !opener) return false;
    return opener(url);
}

bool publishBestResult(const RecordStore& store, const OptionsRecord& options, const ContestServer& server,
                       const UrlOpener& opener) {
    TopTenTable table;
    if (!table.load(store, options.gameType(), options.level(), nullptr)) return false;
    const std::string text = resultText(table, options.gameType(), options.level());
    return openUrl(server.resultAddress(scrambleResult(text)), opener);
}
