// The sequencer's command strings: each line of the input is one command sent to a sequencer with
// a real soundfont when one is installed, beside a small valid tune and a broken one in the scratch
// directory. Whatever the commands, nothing crashes, every answer is one the layer defines, and a
// text answer only comes with success. An '@' in a command stands for the scratch directory, so
// inputs can name the two tunes without depending on the working directory.
#include "FuzzScratch.h"
#include "audio/MciCommands.h"
#include "audio/Mixer.h"
#include "audio/SequencerMci.h"

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One note on channel 0, a quarter note long.
const uint8_t kTune[] = {
    'M', 'T',  'h',  'd', 0, 0, 0, 6,  0, 0,    0,  1,   0,  96,          // format 0, one track
    'M', 'T',  'r',  'k', 0, 0, 0, 13, 0, 0x90, 60, 100, 96, 0x80, 60, 0, // note on, note off
    0,   0xFF, 0x2F, 0,                                                   // end of track
};

struct Rig {
    Mixer mixer{nullptr};
    SequencerMci sequencer{mixer};
    Rig() {
        writeFuzzFile(fuzzScratch() / "tune.mid", kTune, sizeof kTune);
        writeFuzzFile(fuzzScratch() / "broken.mid", kTune, 20);
    }
};

bool known(uint32_t error) {
    switch (error) {
    case MciCommands::kOk:
    case MciCommands::kUnrecognizedKeyword:
    case MciCommands::kUnrecognizedCommand:
    case MciCommands::kHardware:
    case MciCommands::kInvalidDeviceName:
    case MciCommands::kMissingParameter:
    case MciCommands::kBadInteger:
    case MciCommands::kOutOfRange:
    case MciCommands::kFileNotFound:
    case MciCommands::kDuplicateAlias:
    case MciCommands::kInvalidFile: return true;
    default: return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One sequencer for the whole run: the soundfont loads once. Every word of the input is closed
    // at the end, so no device opened by one input is left for the next.
    static Rig rig;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> words;
    const std::string scratch = fuzzScratch().string() + "/";
    while (std::getline(lines, line)) {
        for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at + scratch.size()))
            line.replace(at, 1, scratch);
        std::string answer = "unset";
        const uint32_t error = rig.sequencer.sendString(line, &answer);
        if (!known(error) || (error != MciCommands::kOk && !answer.empty())) std::abort();
        std::istringstream split(line);
        for (std::string w; split >> w;) {
            std::erase(w, '"');
            words.push_back(w);
        }
    }
    for (const std::string& w : words) {
        (void)rig.sequencer.sendString("close " + w, nullptr);
        (void)rig.sequencer.sendString("close \"" + w + "\"", nullptr);
    }
    return 0;
}
