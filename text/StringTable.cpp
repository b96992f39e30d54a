/*
 * Keeps the numbered interface texts of the chosen language and builds a game's one-line
 * description from them. Choosing a language refills the slots, lookups fall back to one fixed
 * slot when a text is missing, and the description finds its words by adding a setting's value to
 * the number of the first text in a run.
 */
#include "text/StringTable.h"

#include <utility>

namespace {

// The runs 14 to 16, 52 to 54, 55 to 57 and 59 onwards must keep their order, because describeGame
// computes these numbers. Numbers may be skipped, but each must be a valid slot index, as
// setLanguage does not check it.
const std::pair<int, const char*> englishTexts[] = {
    {0, "New game"},
    {1, "Continue"},
    {2, "Demo"},
    {3, "Options"},
    {4, "Help"},
    {5, "Top 10"},
    {8, "Exit"},
    {9, "Empty"},
    {10, "Anonymous"},
    {11, "Publish"},
    {12, "Clear"},
    {13, "EasyRide"},
    {14, "Novice"},
    {15, "Expert"},
    {16, "Master"},
    {17, "Sound"},
    {18, "Music"},
    {19, "Low"},
    {20, "Medium"},
    {21, "High"},
    {22, "Volume"},
    {23, "Ok"},
    {24, "Cancel"},
    {25, "Yes"},
    {26, "No"},
    {27, "Level"},
    {28, "Autosave"},
    {29, "Confirm"},
    {30, "Pick game"},
    {31, "Start new game?"},
    {32, "Are you sure?"},
    {33, "Game limits"},
    {34, "Quit the game?"},
    {35, "Skins"},
    {36, "Controls"},
    {37, "Keys"},
    {38, "Mouse"},
    {39, "About"},
    {40, "Next"},
    {41, "Prev"},
    {42, "Best result"},
    {43, "Enter your name:"},
    {45, "Keyboard"},
    {52, "1 minute"},
    {53, "5 minutes"},
    {54, "10 minutes"},
    {55, "20 ammo"},
    {56, "50 ammo"},
    {57, "100 ammo"},
    {58, "Game type"},
    {59, "Crossfire"},
    {60, "Sniper"},
    {61, "Blitz"},
    {62, "VurEvar"},
    {65, "CAPS"},
    {66, "SHIFT"},
    {67, "BSP"},
    {68, "CLR"},
    {69, "DEL"},
    {70, "Language"},
    {71, "English"},
    // The placeholders are the game's description, the result and the result code.
    {72, "#~Your best result for\n%s:\n#c(00ff0000)%ld#cd\n#-To submit it to the online contest please fill "
         "the form at\n#~" MARSHFIRE_WEB_SERVER "/res.html\n#-Use the following string as the code:\n"
         "#~#c(00ff0000)%s\n"},
    {73, "Don't show again"},
    {74, "Check this out"},
};

} // namespace

StringTable::StringTable(int language) {
    setLanguage(language);
}

void StringTable::setLanguage(int language) {
    for (auto& slot : m_slots) slot.clear();
    // Any language but 0 leaves all slots empty, so every lookup then gives an empty string.
    if (language != 0) return;
    for (const auto& [number, text] : englishTexts) m_slots[size_t(number)] = text;
}

// The pointer leads into the slot itself, so it must not be kept across setLanguage.
const char* StringTable::text(int number) const {
    if (number < 0 || number >= Capacity || m_slots[size_t(number)].empty())
        return m_slots[FallbackSlot].c_str();
    return m_slots[size_t(number)].c_str();
}

int describeGame(std::string& out, const GameConfiguration& configuration, const StringTable& table) {
    auto word = [&](int value, int first) {
        // A value outside 0 to 2 adds no word but still adds its space.
        if (value >= 0 && value <= 2) out += table.text(first + value);
        out += ' ';
    };
    out.clear();
    if (isKnownGameType(configuration.gameType)) out += table.text(59 + int(configuration.gameType));
    out += ' ';
    // Limit 1 reads "50 ammo" (56) for Sniper and "5 minutes" (53) for other types.
    word(configuration.limit, configuration.gameType == GameType::Sniper ? 55 : 52);
    word(configuration.difficulty, 14);
    // Counted before the trailing space is dropped, so the result is one more than out.size():
    // "Crossfire 1 minute Novice" has 25 characters and returns 26.
    const int length = int(out.size());
    out.pop_back();
    return length;
}

std::string describeGame(const GameConfiguration& configuration, const StringTable& table) {
    std::string out;
    describeGame(out, configuration, table);
    return out;
}
