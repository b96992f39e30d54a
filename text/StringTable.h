#pragma once

#include "files/GameType.h"

#include <array>
#include <string>
#include <string_view>

// The interface texts by number, for one language at a time. Every slot without a text, and every
// number outside the table, gives the empty text held by the fallback slot.
class StringTable {
public:
    static constexpr int Capacity = 100;
    static constexpr int FallbackSlot = 75;

    explicit StringTable(int language = 0);

    // Empties every slot; language 0 (English) fills the built-in texts, any other language
    // leaves every text empty.
    void setLanguage(int language);

    // The text of slot number, never null; valid until the next setLanguage.
    [[nodiscard]] const char* text(int number) const;
    [[nodiscard]] const char* get(int number) const { return text(number); }

private:
    std::array<std::string, Capacity> m_slots;
};

// Text numbers used outside the menus themselves.
namespace Text {
inline constexpr int Empty = 9;
inline constexpr int Anonymous = 10;
inline constexpr int BestResultMessage = 72;
inline constexpr int LanguageNames = 71; // 71 + n names language n
} // namespace Text

// A game as the menus name it: its type, difficulty 0..2 and limit 0..2.
struct GameConfiguration {
    GameType gameType = GameType::Crossfire;
    int difficulty = 0;
    int limit = 0;
};

// Writes "type limit difficulty" (for example "Sniper 20 ammo Master") into out. A value outside
// its range adds only its separating space. Returns the length of the text with its final space,
// which is then removed: the text's length plus 1.
int describeGame(std::string& out, const GameConfiguration& configuration, const StringTable& table);
[[nodiscard]] std::string describeGame(const GameConfiguration& configuration, const StringTable& table);
