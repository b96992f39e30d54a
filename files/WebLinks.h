#pragma once

#include "contest/ResultCode.h"
#include "files/ContestServer.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/TopTenTable.h"

#include <functional>
#include <string>
#include <string_view>

// The pages the program opens in the user's browser: the result contest and the greeting card on
// the contest server, and the web links of help pages.

// Opens a web address; true when it was handed over. The real one is launchBrowser.
using UrlOpener = std::function<bool(std::string_view url)>;

// "score TAB mode TAB name TAB mfr TAB exe" for the best entry of the table, where the mode is
// game type x 3 + level + 1.
[[nodiscard]] std::string resultText(const TopTenTable& table, GameType gameType, int level);

// scrambleResult turns the text into the code (contest/ResultCode.h, shared with the board).

// Only http:// and https:// addresses with something after the scheme and no spaces or control
// characters.
[[nodiscard]] bool isWebAddress(std::string_view text);

// Starts the desktop's opener (xdg-open) with the address as its single argument, without a
// shell and without waiting for it. Anything that is not a web address is refused.
bool launchBrowser(std::string_view url);
// Starts program (looked up in PATH) with one argument and reaps it in the background when it
// ends; false when it could not be started or the argument holds a zero byte.
bool spawnDetached(const std::string& program, std::string_view argument);

// Opens url with opener when it is a web address.
bool openUrl(std::string_view url, const UrlOpener& opener);

// Opens the server's contest page with the code of the best result of the options' game type and
// level. Does nothing when that table cannot be read.
bool publishBestResult(const RecordStore& store, const OptionsRecord& options, const ContestServer& server,
                       const UrlOpener& opener);
