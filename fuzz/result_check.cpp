// The board reads codes from anyone: whatever it accepts must be exactly a result the game could
// have published, and must scramble back to the code it came from.
#include "contest/ResultCode.h"
#include "server/GameModes.h"
#include "server/ResultCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const ResultCheck check = checkResultCode(input);
    if (!check.accepted()) {
        if (check.problem.empty()) std::abort();
        return 0;
    }
    const ContestResult& r = check.result;
    if (r.score == 0 || !isMode(r.mode) || r.name.empty() || r.name.size() > MaxNameLength) std::abort();
    for (const char c : r.name)
        if (!isNameCharacter(c)) std::abort();
    const std::string text =
        std::to_string(r.score) + '\t' + std::to_string(r.mode) + '\t' + r.name + "\tmfr\texe";
    if (scrambleResult(text) != input) std::abort();
    return 0;
}
