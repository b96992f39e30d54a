/*
 * Splits text into lines of words and converts words to numbers. Lines holding no words are
 * dropped but still counted, so the kept ones have at least one word and reports show the line
 * number of the file. Number parsing accepts a word only as a whole and leaves the error message
 * to the caller.
 */
#include "sound/TextSource.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

std::optional<TextSource> TextSource::load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives a source without lines, not a failure.
    text << file.rdbuf();
    return fromText(path.filename().string(), text.str());
}

TextSource TextSource::fromText(std::string name, std::string_view text) {
    TextSource source;
    source.m_name = std::move(name);
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        SourceLine line;
        line.number = number;
        line.indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        std::size_t i = 0;
        while (i < raw.size()) {
            const char c = raw[i];
            // Tested only where a word would begin, so a#b stays one word and a # inside quotes is
            // kept.
            if (c == '#') break;
            // Counting the carriage return as a blank lets files with CRLF line ends read the
            // same.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            std::string word;
            if (c == '"') {
                const std::size_t close = raw.find('"', i + 1);
                // A missing closing quote takes the rest of the line as the word. An empty pair of
                // quotes still gives a word, an empty one.
                const std::size_t stop = close == std::string_view::npos ? raw.size() : close;
                word = std::string(raw.substr(i + 1, stop - i - 1));
                i = stop + 1;
            } else {
                const std::size_t stop = raw.find_first_of(" \t\r", i);
                const std::size_t last = stop == std::string_view::npos ? raw.size() : stop;
                word = std::string(raw.substr(i, last - i));
                i = last;
            }
            line.words.push_back(std::move(word));
        }
        if (!line.words.empty()) source.m_lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return source;
}

void TextSource::report(const SourceLine& line, std::string_view message) const {
    std::fprintf(stderr, "%s:%d: %.*s\n", m_name.c_str(), line.number, static_cast<int>(message.size()),
                 message.data());
}

std::optional<double> parseNumber(std::string_view word) {
    double value = 0;
    const char* first = word.data();
    // std::from_chars does not accept a leading plus sign, so it is skipped here.
    if (!word.empty() && word[0] == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, word.data() + word.size(), value);
    // The pointer check rejects trailing characters: "12ab" gives nothing instead of 12.
    if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<int> parseInteger(std::string_view word) {
    int value = 0;
    const char* first = word.data();
    if (!word.empty() && word[0] == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
    return value;
}
