/*
 * Turns a published result code into a score, mode and name, or into the first reason to refuse
 * it. checkResultCode unscrambles the code, splits the text at its tabs, then checks field count,
 * end mark, score, mode and name in that order, and later steps rely on the earlier ones having
 * passed. Nothing is kept between calls.
 */
#include "server/ResultCheck.h"

#include "contest/ResultCode.h"
#include "server/GameModes.h"

#include <array>
#include <charconv>
#include <limits>
#include <vector>

namespace {

// Kept by hand beside the enum: a new Refusal must be added here, with the array size raised, and
// in refusalLabel. Game is listed although checkResultCode does not return it.
constexpr std::array<Refusal, 11> Refusals = {
    Refusal::Missing, Refusal::Game, Refusal::Length, Refusal::Digit, Refusal::Group, Refusal::Checksum,
    Refusal::Fields,  Refusal::Tail, Refusal::Score,  Refusal::Mode,  Refusal::Name};

// The result keeps its default values, so a score already parsed from a refused code does not get
// out.
ResultCheck refuse(Refusal refusal, std::string problem) {
    ResultCheck check;
    check.refusal = refusal;
    check.problem = std::move(problem);
    return check;
}

// The fields are views into text, which must outlive them. There is one field more than there are
// tabs: empty text gives one empty field, and a tab at the end gives an empty last one.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = text.find('\t', start);
        fields.push_back(
            text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// A decimal exactly as the game prints one: an optional minus, no plus, no leading zeros, no "-0".
bool canonicalDecimal(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (const char c : digits)
        if (c < '0' || c > '9') return false;
    // A leading zero passes only as the whole text: "0" is accepted, while "007", "-07" and "-0"
    // are not.
    if (digits.front() == '0') return digits.size() == 1 && text.size() == 1;
    return true;
}

// Int sets the range: 2147483648 is well formed but fails for int32_t. The form is checked first
// because from_chars alone would take "007" and "-0".
template <typename Int> bool parseDecimal(std::string_view text, Int& value) {
    if (!canonicalDecimal(text)) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

ResultCheck checkResultCode(std::string_view code) {
    if (code.empty()) return refuse(Refusal::Missing, "There is no result code.");
    // Has to stay a named local, since the fields below point into its text.
    const resultcode::Decoded decoded = resultcode::unscramble(code);
    switch (decoded.fault) {
    case resultcode::Fault::None: break;
    case resultcode::Fault::Length:
        return refuse(Refusal::Length,
                      "A result code is whole groups of three digits, at least two of them; this one has " +
                          std::to_string(code.size()) + " characters.");
    case resultcode::Fault::Digit:
        return refuse(Refusal::Digit, "A result code holds only the digits 0 to 9; group " +
                                          std::to_string(decoded.group + 1) + " has something else.");
    case resultcode::Fault::Group:
        // group counts from 0: for group 2 the message says group 3 and quotes the three
        // characters from index 6.
        return refuse(Refusal::Group, "Each group of three digits is 000 to 255; group " +
                                          std::to_string(decoded.group + 1) + " is " +
                                          std::string(code.substr(decoded.group * 3, 3)) + ".");
    case resultcode::Fault::Checksum:
        return refuse(Refusal::Checksum,
                      "The code's checksums do not match its result: it was mistyped, cut short or altered.");
    }

    const auto fields = splitFields(decoded.text);
    // Makes the fixed indexes below valid. A tab inside a name would show up here as a sixth
    // field.
    if (fields.size() != 5)
        return refuse(Refusal::Fields,
                      "A result has five fields (score, mode, name and the game's mark); this one has " +
                          std::to_string(fields.size()) + ".");
    if (fields[3] != "mfr" || fields[4] != "exe")
        return refuse(Refusal::Tail, "The result does not end with the game's mark.");

    ResultCheck check;
    if (!parseDecimal(fields[0], check.result.score) || check.result.score == 0)
        return refuse(Refusal::Score, "The score is not a number the game publishes (a whole number from " +
                                          std::to_string(std::numeric_limits<int32_t>::min()) + " to " +
                                          std::to_string(std::numeric_limits<int32_t>::max()) + ", not 0).");
    if (!parseDecimal(fields[1], check.result.mode) || !isMode(check.result.mode))
        return refuse(Refusal::Mode, "The game mode is not one of the twelve boards (1 to 12).");
    const std::string_view name = fields[2];
    // The length is in bytes. A byte outside ASCII fails isNameCharacter whether char is signed
    // (below the space) or unsigned (above 'z').
    bool typable = !name.empty() && name.size() <= MaxNameLength;
    for (const char c : name) typable = typable && isNameCharacter(c);
    if (!typable)
        return refuse(Refusal::Name, "The name is not 1 to " + std::to_string(MaxNameLength) +
                                         " characters that the game's name entry can type.");
    // Copied, because the view ends with decoded.
    check.result.name = std::string(name);
    return check;
}

std::string_view refusalLabel(Refusal refusal) {
    switch (refusal) {
    case Refusal::None: return "none";
    case Refusal::Missing: return "missing";
    case Refusal::Game: return "game";
    case Refusal::Length: return "length";
    case Refusal::Digit: return "digit";
    case Refusal::Group: return "group";
    case Refusal::Checksum: return "checksum";
    case Refusal::Fields: return "fields";
    case Refusal::Tail: return "tail";
    case Refusal::Score: return "score";
    case Refusal::Mode: return "mode";
    case Refusal::Name: return "name";
    }
    // Reached only by a value that is not one of the enumerators.
    return "unknown";
}

std::span<const Refusal> everyRefusal() {
    return Refusals;
}
