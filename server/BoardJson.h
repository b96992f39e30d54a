#pragma once

#include "server/Storage.h"

#include <cstdint>
#include <string>

// One page of one board as JSON: {"mode", "board", "page", "pages", "perPage", "total",
// "entries": [{"place", "name", "score", "receivedAt"}]}, receivedAt in ISO 8601 UTC.
[[nodiscard]] std::string boardJson(int mode, const BoardPage& page, int64_t pageNumber, int64_t pageCount);
