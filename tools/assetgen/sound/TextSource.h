#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The asset sources are line-based text: a word beginning with '#' starts a comment, words are separated by
// blanks and a word in double quotes may contain blanks. Errors name the file and line.
struct SourceLine {
    int number = 0;
    bool indented = false; // began with a blank
    std::vector<std::string> words;
};

class TextSource {
public:
    [[nodiscard]] static std::optional<TextSource> load(const std::filesystem::path& path);
    [[nodiscard]] static TextSource fromText(std::string name, std::string_view text);

    [[nodiscard]] const std::vector<SourceLine>& lines() const { return m_lines; }
    [[nodiscard]] const std::string& name() const { return m_name; }

    // Prints "name:line: message" to stderr.
    void report(const SourceLine& line, std::string_view message) const;

private:
    std::string m_name;
    std::vector<SourceLine> m_lines;
};

[[nodiscard]] std::optional<double> parseNumber(std::string_view word);
[[nodiscard]] std::optional<int> parseInteger(std::string_view word);
