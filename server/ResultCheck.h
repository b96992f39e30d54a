#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The contest board's reading of a published result code: the code must decode (contest/
// ResultCode.h) and its text must be exactly what the game's Publish writes, "score TAB mode TAB
// name TAB mfr TAB exe". The checksums only catch typing mistakes: anyone can make a valid code,
// so the check also refuses what no game can produce.

// What a result says once it has passed every check.
struct ContestResult {
    int32_t score = 0;
    int mode = 0;
    std::string name;
};

// Why a result was refused. The label (refusalLabel) names it in the metrics.
enum class Refusal {
    None,
    Missing,  // no code at all
    Game,     // the address is for another game (g is not "mfr")
    Length,   // not whole groups of three digits
    Digit,    // a character other than a digit
    Group,    // a group above 255
    Checksum, // mistyped or altered
    Fields,   // not five TAB-separated fields
    Tail,     // the last two fields are not "mfr" and "exe"
    Score,    // not a signed 32-bit decimal as the game writes it, or 0 (an empty place)
    Mode,     // not 1 to 12
    Name,     // not 1 to 25 characters the name entry can type
};

struct ResultCheck {
    Refusal refusal = Refusal::None;
    ContestResult result; // when refusal is None
    [[nodiscard]] bool accepted() const { return refusal == Refusal::None; }
    // A sentence for the player saying what was wrong; empty when accepted.
    std::string problem;
};

// The longest name the game's name entry takes, and the characters it can type (space to 'z').
inline constexpr size_t MaxNameLength = 25;
[[nodiscard]] constexpr bool isNameCharacter(char c) {
    return c >= ' ' && c <= 'z';
}

[[nodiscard]] ResultCheck checkResultCode(std::string_view code);
[[nodiscard]] std::string_view refusalLabel(Refusal refusal);
// Every refusal but None, for metrics that list them all.
[[nodiscard]] std::span<const Refusal> everyRefusal();
