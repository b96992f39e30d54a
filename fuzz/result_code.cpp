// The contest server decodes codes from anyone: the decoder must take any text, and whatever it
// accepts must scramble back to the same code.
#include "contest/ResultCode.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto text = unscrambleResult(input); text && scrambleResult(*text) != input) std::abort();
    const std::string code = scrambleResult(input);
    if (unscrambleResult(code) != input) std::abort();
    return 0;
}
