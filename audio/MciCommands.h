#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The command-string interface of the MIDI sequencer: "open \"FILE\" type sequencer alias NAME",
// "play NAME", "pause NAME", "close NAME [wait]", "status NAME mode|length|position [wait]" and
// "seek NAME to MS|start|end [wait]"; positions and lengths are in milliseconds. The music worker is
// its only regular caller.
class MciCommands {
public:
    // Error numbers of the command layer; 0 is success.
    enum Error : uint32_t {
        kOk = 0,
        kUnrecognizedKeyword = 259,
        kUnrecognizedCommand = 261,
        kHardware = 262,          // no synthesizer (no soundfont)
        kInvalidDeviceName = 263, // no device open under that alias
        kMissingParameter = 273,
        kBadInteger = 274,
        kFileNotFound = 275,
        kOutOfRange = 282,
        kDuplicateAlias = 289,
        kInvalidFile = 296,
    };

    virtual ~MciCommands() = default;
    // Runs one command. answer (may be null) receives the command's text result ("" for none).
    virtual uint32_t sendString(std::string_view command, std::string* answer) = 0;
    // While set, a command that reads a file (open) gives up between chunks and fails, so that a
    // thread shutting down need not wait for a long read on another thread. Any thread may set it.
    virtual void setInterrupted(bool /*on*/) {}
};
