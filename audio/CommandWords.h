#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of a sequencer command string, shared by every implementation of the command layer.

// The text in lower case (ASCII only: the commands and their keywords are ASCII).
[[nodiscard]] std::string lowerCase(std::string_view text);

// Appends the blank-separated words of text; a word in double quotes may hold blanks.
// false for an unclosed quote.
bool splitCommandWords(std::string_view text, std::vector<std::string>& words);
