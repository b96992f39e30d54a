// marshfire-render-midi IN.mid OUT.wav: renders a tune through FluidSynth to a 16-bit stereo
// WAVE file, to listen to it or to measure it with sox.
#include "../FluidRender.h"

#include <cstdio>
#include <fstream>

namespace {

void put(std::ofstream& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: marshfire-render-midi IN.mid OUT.wav\n");
        return 2;
    }
    const fluid_render::Rendered r = fluid_render::render(argv[1], 600);
    if (!r.ok) {
        std::fprintf(stderr, "marshfire-render-midi: cannot render %s\n", argv[1]);
        return 1;
    }
    std::ofstream f(argv[2], std::ios::binary);
    const auto bytes = static_cast<uint32_t>(r.stereo.size() * 2);
    f.write("RIFF", 4);
    put(f, 36 + bytes, 4);
    f.write("WAVEfmt ", 8);
    put(f, 16, 4);
    put(f, 1, 2);
    put(f, 2, 2);
    put(f, static_cast<uint32_t>(r.rate), 4);
    put(f, static_cast<uint32_t>(r.rate) * 4, 4);
    put(f, 4, 2);
    put(f, 16, 2);
    f.write("data", 4);
    put(f, bytes, 4);
    for (int16_t s : r.stereo) put(f, static_cast<uint16_t>(s), 2);
    return f ? 0 : 1;
}
