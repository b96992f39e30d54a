/*
 * Lower-cases command text and cuts it into words in one left-to-right pass, keeping no state
 * between calls.
 */
#include "audio/CommandWords.h"

#include <algorithm>
#include <cctype>

std::string lowerCase(std::string_view text) {
    std::string out(text);
    // As plain char, a byte above 127 could reach std::tolower negative, which is undefined.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool splitCommandWords(std::string_view text, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const size_t end = text.find('"', i + 1);
            // Words already appended stay in the vector on this failure.
            if (end == std::string_view::npos) return false;
            words.emplace_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // Quotes count only at a word's start: a"b c" gives a"b and c".
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return true;
}
