/*
 * Turns script text into ScriptEvent values that are ready to play in tick order. A line is cut
 * into words, its second word is looked up in kEventNames, and a branch for that kind checks the
 * word count and fills key, x, y or text. The first bad line ends the parse and drops the events
 * read before it, so a caller gets the whole script or an error naming the line. The words are
 * views into the line being read, and whatever an event keeps is converted or copied before the
 * next line replaces it.
 */
#include "PlayScript.h"

#include "platform/GamePad.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {
struct NamedKey {
    std::string_view name;
    int key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Escape", vk::Escape}, {"Enter", vk::Return},  {"Space", vk::Space},   {"Left", vk::Left},
    {"Right", vk::Right},   {"Up", vk::Up},         {"Down", vk::Down},     {"Control", vk::Control},
    {"Shift", vk::Shift},   {"Insert", vk::Insert}, {"Delete", vk::Delete}, {"Backspace", vk::Back},
    {"Home", vk::Home},     {"End", vk::End},       {"PageUp", vk::Prior},  {"PageDown", vk::Next},
};

// The whole word must be a decimal number that fits an int: "12x" stops short of the end, and an
// overflow sets ec. A minus sign passes but a plus sign does not, so callers check the range
// themselves. On failure value may already have changed ("12x" leaves 12).
bool toInt(std::string_view s, int& value) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// The views point into the caller's buffer and die with it. No word is empty, which is why
// parseScript may read a word's first character without a check.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave start at line.size(); without the test they would
        // add an empty word.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// What follows the first `count` words of line, leading blanks removed.
std::string_view restAfter(std::string_view line, int count) {
    // Trailing blanks stay: two words skipped in "5 clipboard  a b " leave "a b " with its last
    // blank. With fewer words than count, i stops at the end of the line and the result is empty.
    size_t i = 0;
    for (int w = 0; w < count; ++w) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return line.substr(i);
}

struct EventName {
    std::string_view name;
    ScriptEvent::Kind kind;
    int coordinates; // 2 when the event takes X Y
};

// Names are compared whole and with case, so "pad" cannot match "pad-down" and the order of rows
// does not matter. A new row with 0 coordinates accepts no arguments until parseScript has a
// branch for its kind.
constexpr EventName kEventNames[] = {
    {"key-down", ScriptEvent::Kind::KeyDown, 0},
    {"key-up", ScriptEvent::Kind::KeyUp, 0},
    {"key", ScriptEvent::Kind::Key, 0},
    {"char", ScriptEvent::Kind::Char, 0},
    {"move", ScriptEvent::Kind::Move, 2},
    {"down", ScriptEvent::Kind::Down, 2},
    {"up", ScriptEvent::Kind::Up, 2},
    {"click", ScriptEvent::Kind::Click, 2},
    {"double", ScriptEvent::Kind::Double, 2},
    {"right-down", ScriptEvent::Kind::RightDown, 2},
    {"right-up", ScriptEvent::Kind::RightUp, 2},
    {"activate", ScriptEvent::Kind::Activate, 0},
    {"deactivate", ScriptEvent::Kind::Deactivate, 0},
    {"numlock", ScriptEvent::Kind::NumLock, 0},
    {"clipboard", ScriptEvent::Kind::Clipboard, 0},
    {"close", ScriptEvent::Kind::Close, 0},
    {"command", ScriptEvent::Kind::Command, 0},
    {"pad-connect", ScriptEvent::Kind::PadConnect, 0},
    {"pad-disconnect", ScriptEvent::Kind::PadDisconnect, 0},
    {"pad-down", ScriptEvent::Kind::PadDown, 0},
    {"pad-up", ScriptEvent::Kind::PadUp, 0},
    {"pad", ScriptEvent::Kind::Pad, 0},
    {"pad-axis", ScriptEvent::Kind::PadAxis, 0},
};
} // namespace

// The order decides between a key and a raw number: "7" is the digit key, while "07" and "65" fall
// through to the numbers 7 and 65. Letters must be capitals; "a" gives -1.
int scriptKeyCode(std::string_view name) {
    for (const NamedKey& k : kNamedKeys)
        if (k.name == name) return k.key;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return vk::letter(name[0]);
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return vk::digit(name[0] - '0');
    if (name.size() == 4 && name.substr(0, 3) == "Num" && name[3] >= '0' && name[3] <= '9')
        return vk::numpad(name[3] - '0');
    int number = 0;
    if (toInt(name, number) && number >= 0 && number <= 0xFFFF) return number;
    return -1;
}

ScriptParse parseScript(std::istream& in) {
    ScriptParse result;
    std::string raw;
    int lineNumber = 0;
    // Captures by reference, so the message carries the number of the line being read when it is
    // called.
    auto fail = [&](const std::string& what) {
        result.error = "line " + std::to_string(lineNumber) + ": " + what;
        result.events.clear();
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string_view line = raw;
        // getline removes only the line feed. In a file with CRLF endings the carriage return
        // would otherwise cling to the last word, and "on" would not match.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto w = words(line);
        // Skipped lines have already been counted, so line numbers in errors agree with the file.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptEvent ev;
        ev.line = lineNumber;
        if (!toInt(w[0], ev.tick) || ev.tick < 0) return fail("the tick must be a number of 0 or more");
        if (w.size() < 2) return fail("an event name must follow the tick");
        const auto found = std::find_if(std::begin(kEventNames), std::end(kEventNames),
                                        [&](const EventName& e) { return e.name == w[1]; });
        if (found == std::end(kEventNames)) return fail("unknown event \"" + std::string(w[1]) + "\"");
        ev.kind = found->kind;
        using K = ScriptEvent::Kind;
        // Clipboard text may hold a '#' of its own, so nothing is cut from it.
        if (ev.kind != K::Clipboard) {
            // A word starting with '#' after the event's own words begins a comment.
            const size_t firstFree = ev.kind == K::Char ? 3 : 2;
            // For char the search starts one word later, so that "5 char #" types a '#'. The min
            // keeps the start within w when that argument is missing: "5 char" has two words, but
            // firstFree is 3.
            auto hash = std::find_if(w.begin() + std::ptrdiff_t(std::min(firstFree, w.size())), w.end(),
                                     [](std::string_view s) { return s[0] == '#'; });
            // From here w.size() counts only the tick, the name and the arguments, which the
            // checks below rely on. Without a comment, hash is the end and nothing goes.
            w.erase(hash, w.end());
        }
        if (found->coordinates == 2) {
            // The count is tested first because w[2] and w[3] exist only if it holds. The same
            // order is kept in the branches below.
            if (w.size() != 4 || !toInt(w[2], ev.x) || !toInt(w[3], ev.y) || ev.x < 0 || ev.y < 0 ||
                ev.x > 0xFFFF || ev.y > 0xFFFF)
                return fail(std::string(w[1]) + " takes X Y");
        } else if (ev.kind == K::KeyDown || ev.kind == K::KeyUp || ev.kind == K::Key) {
            if (w.size() != 3 || (ev.key = scriptKeyCode(w[2])) < 0)
                return fail(std::string(w[1]) + " takes one key name or number");
        } else if (ev.kind == K::Char) {
            if (w.size() != 3) return fail("char takes one character or a character code");
            int code = 0;
            // A single character stands for itself, even a digit: "7" gives 55, its ASCII code,
            // while "07" gives 7. A blank must be written as 32, since blanks separate words. The
            // cast to uint8_t keeps bytes above 127 from turning negative.
            if (w[2].size() == 1)
                ev.key = uint8_t(w[2][0]);
            else if (toInt(w[2], code) && code >= 0 && code <= 255)
                ev.key = code;
            else
                return fail("char takes one character or a character code");
        } else if (ev.kind == K::NumLock) {
            if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) return fail("numlock takes on or off");
            ev.key = w[2] == "on" ? 1 : 0;
        } else if (ev.kind == K::Clipboard) {
            // Taken from line and not from w, so that the spacing inside the text survives. No
            // text at all is accepted and gives an empty string.
            ev.text = std::string(restAfter(line, 2));
        } else if (ev.kind == K::Command) {
            if (w.size() != 3 || !toInt(w[2], ev.key)) return fail("command takes a number");
        } else if (ev.kind == K::PadConnect || ev.kind == K::PadDisconnect) {
            if (w.size() != 3 || !toInt(w[2], ev.x) || ev.x < 0)
                return fail(std::string(w[1]) + " takes a controller number");
        } else if (ev.kind == K::PadDown || ev.kind == K::PadUp || ev.kind == K::Pad) {
            // The name is looked up only when w[3] exists; a wrong count and an unknown name both
            // leave button empty and end in the same message.
            const auto button = w.size() == 4 ? padButtonNamed(w[3]) : std::nullopt;
            if (w.size() != 4 || !toInt(w[2], ev.x) || ev.x < 0 || !button)
                return fail(std::string(w[1]) + " takes a controller number and a button name");
            ev.key = int(*button);
        } else if (ev.kind == K::PadAxis) {
            const auto axis = w.size() == 5 ? padAxisNamed(w[3]) : std::nullopt;
            if (w.size() != 5 || !toInt(w[2], ev.x) || ev.x < 0 || !axis || !toInt(w[4], ev.y) ||
                ev.y < -PadAxisMax - 1 || ev.y > PadAxisMax)
                return fail(
                    "pad-axis takes a controller number, an axis name and a position from -32768 to 32767");
            ev.key = int(*axis);
        } else if (w.size() != 2) {
            return fail(std::string(w[1]) + " takes nothing more");
        }
        result.events.push_back(std::move(ev));
    }
    // Lines may stand in any tick order. The sort must be stable because events of one tick depend
    // on their sequence: a move written before a down in tick 3 has to stay before it.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.tick < b.tick; });
    return result;
}

ScriptParse parseScript(std::string_view text) {
    std::istringstream in{std::string(text)};
    return parseScript(in);
}
