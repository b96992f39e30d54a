#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// A timed input script: one event a line, "TICK EVENT ARGS", '#' starting a comment.
struct ScriptEvent {
    enum class Kind : uint8_t {
        KeyDown,
        KeyUp,
        Key, // down now, up on the next tick
        Char,
        Move,
        Down,
        Up,
        Click,  // down now, up on the next tick
        Double, // double click now, up on the next tick
        RightDown,
        RightUp,
        Activate,
        Deactivate,
        NumLock,
        Clipboard,
        Close,
        Command,
        PadConnect,    // x: the controller's number
        PadDisconnect, // x
        PadDown,       // x; key: the PadButton
        PadUp,         // x; key
        Pad,           // x; key: down now, up on the next tick
        PadAxis,       // x; key: the PadAxis; y: its position
    };

    int tick = 0;
    Kind kind = Kind::KeyDown;
    int key = 0; // KeyDown, KeyUp, Key: virtual-key number; Char: the byte; NumLock: 1 on, 0 off; Command: N
    int x = 0;
    int y = 0;        // PadAxis: from -32768 to 32767
    std::string text; // Clipboard
    int line = 0;     // where it stood in the script
};

// The virtual-key number of a key name of the script (Escape, Enter, A, 7, Num7, ... or a
// number); -1 for a name it does not know.
[[nodiscard]] int scriptKeyCode(std::string_view name);

struct ScriptParse {
    std::vector<ScriptEvent> events; // in tick order, file order within a tick
    std::string error;               // empty when the whole script was read
};

[[nodiscard]] ScriptParse parseScript(std::istream& in);
[[nodiscard]] ScriptParse parseScript(std::string_view text);
