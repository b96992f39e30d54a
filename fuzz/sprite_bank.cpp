// Sprite bank files are outside input. The fuzzer's bytes become a bank: the first four are the
// index file, the fifth says where the rest splits into the two data files. Every sprite that
// loads must have planes large enough for its size.
#include "FuzzScratch.h"
#include "files/SpriteBank.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    writeFuzzFile(fuzzScratch() / "bmst.bin", data, 4);
    const uint8_t* rest = data + 5;
    const size_t restSize = size - 5;
    const size_t split = restSize * data[4] / 255;
    writeFuzzFile(fuzzScratch() / "bmdt0.bin", rest, split);
    writeFuzzFile(fuzzScratch() / "bmdt1.bin", rest + split, restSize - split);

    const auto bank = SpriteBank::load(fuzzScratch(), {});
    for (int n = 0; n < bank->spriteCount(); ++n) {
        const Sprite* s = bank->get(n);
        if (!s) continue;
        const size_t pixels = size_t(s->width()) * size_t(s->height());
        const PixelBuffer* colour = s->pixelBuffer();
        const PixelBuffer* alpha = s->alphaBuffer();
        const size_t perPixel = s->type() == SpritePalette ? 1 : 3;
        if ((colour && colour->size() < pixels * perPixel) || (alpha && alpha->size() < pixels)) std::abort();
    }
    return 0;
}
