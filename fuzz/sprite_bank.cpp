// Sprite bank files are outside input. The fuzzer's bytes become a bank: the first four are the
// index file, the fifth says where the rest splits into the two data files. Every sprite that
// loads must have planes large enough for its size.
#include "files/SpriteBank.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::string name = (std::filesystem::temp_directory_path() / "marshfire-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data()))
            std::abort();
        return std::filesystem::path(name);
    }();
    return dir;
}

void writeFile(const char* name, const uint8_t* data, size_t size) {
    std::ofstream(scratch() / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5)
        return 0;
    writeFile("bmst.bin", data, 4);
    const uint8_t* rest = data + 5;
    const size_t restSize = size - 5;
    const size_t split = restSize * data[4] / 255;
    writeFile("bmdt0.bin", rest, split);
    writeFile("bmdt1.bin", rest + split, restSize - split);

    const auto bank = SpriteBank::load(scratch(), {});
    for (int n = 0; n < bank->spriteCount(); ++n) {
        const Sprite* s = bank->get(n);
        if (!s)
            continue;
        const size_t pixels = size_t(s->width()) * size_t(s->height());
        const PixelBuffer* colour = s->pixelBuffer();
        const PixelBuffer* alpha = s->alphaBuffer();
        const size_t perPixel = s->type() == SpritePalette ? 1 : 3;
        if ((colour && colour->size() < pixels * perPixel) || (alpha && alpha->size() < pixels))
            std::abort();
    }
    return 0;
}
