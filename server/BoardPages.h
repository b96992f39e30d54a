#pragma once

#include "server/Storage.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The board's HTML pages. Every text that came from a client is escaped here.

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st...
[[nodiscard]] std::string ordinal(int64_t place);
// "Bob's 1250 points are 3rd of 41 on Sniper, Expert" (or "already 3rd" for a result stored before).
[[nodiscard]] std::string placeSentence(const Submission& submission);
// "2026-12-18 19:04" in UTC.
[[nodiscard]] std::string utcTime(int64_t secondsSinceEpoch);

// The twelve boards, each with its best entries; tops[i] is the board of mode i + 1.
[[nodiscard]] std::string overviewPage(std::span<const BoardPage> tops);
// One page of one board; pageNumber counts from 1.
[[nodiscard]] std::string boardPage(int mode, const BoardPage& page, int64_t pageNumber, int64_t pageCount);
// The answer to a valid result: where it stands, and the page of its board that holds it.
[[nodiscard]] std::string resultPage(const Submission& submission, const BoardPage& around);
// The answer to a code that was refused: what was wrong, and the form to try again.
[[nodiscard]] std::string refusalPage(std::string_view problem, std::string_view code);
// The form where a player pastes a code by hand.
[[nodiscard]] std::string pasteFormPage();
// Any other error: its status and a sentence.
[[nodiscard]] std::string errorPage(int status, std::string_view message);

// Entries per page of a board, and on each board of the overview.
inline constexpr int64_t EntriesPerPage = 25;
inline constexpr int64_t EntriesPerOverviewBoard = 5;
// Pages a board of total entries has (at least one, empty).
[[nodiscard]] constexpr int64_t pageCount(int64_t total) {
    return total <= 0 ? 1 : (total + EntriesPerPage - 1) / EntriesPerPage;
}
