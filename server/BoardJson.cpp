/*
 * Builds the JSON answer for one page of a board, turning each stored time into text on the way.
 */
#include "server/BoardJson.h"

#include "server/BoardPages.h"
#include "server/GameModes.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace {

std::string isoTime(int64_t secondsSinceEpoch) {
    const std::time_t t = std::time_t(secondsSinceEpoch);
    std::tm parts{};
    // gmtime_r fills the local parts, so threads do not share a buffer; a time whose year does not
    // fit gives an empty string.
    if (!gmtime_r(&t, &parts)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

std::string boardJson(int mode, const BoardPage& page, int64_t pageNumber, int64_t pages) {
    nlohmann::json entries = nlohmann::json::array();
    for (const BoardEntry& e : page.entries)
        entries.push_back({{"place", e.place},
                           {"name", e.name},
                           {"score", e.score},
                           {"receivedAt", isoTime(e.receivedAt)}});
    // total is the board's count, not the length of entries: 41 results at 25 a page leave 16
    // entries on page 2.
    const nlohmann::json board = {{"mode", mode},      {"board", modeName(mode)},   {"page", pageNumber},
                                  {"pages", pages},    {"perPage", EntriesPerPage}, {"total", page.total},
                                  {"entries", entries}};
    // Stored names are checked text, but a replacement character is better than an exception
    // should anything else ever reach here.
    return board.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
