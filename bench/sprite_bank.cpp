// Loading a sprite bank the size of the game's: 800 pictures in two data files, a quarter of them
// 160x120 title tiles, the rest 64x64 pictures, half of those with an alpha plane of their own.
// bytes_per_second is the rate at which the files are read into planes (from the page cache).
#include "files/SpriteBank.h"
#include "tests/support/TempDirectory.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

void put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void putEntry(std::vector<uint8_t>& out, unsigned type, unsigned w, unsigned h, uint32_t parameter) {
    put16(out, type);
    put16(out, w);
    put16(out, h);
    put16(out, parameter & 0xFFFF);
    put16(out, parameter >> 16);
    const size_t size = size_t(w) * h * (type >= 14 ? 1 : 3);
    out.resize(out.size() + size + size % 2, uint8_t(type * 17));
}

struct BankDirectory : TempDirectory {
    size_t bytes = 0;

    BankDirectory() : TempDirectory("bench") {
        if (path().empty()) std::abort();
        std::vector<uint8_t> files[2];
        unsigned entries = 0;
        for (int i = 0; i < 800; ++i) {
            std::vector<uint8_t>& f = files[i % 2];
            if (i % 4 == 0) {
                putEntry(f, 0, 160, 120, 0);
                ++entries;
            } else if (i % 2 == 0) {
                putEntry(f, 1, 64, 64, 0xFF00FF);
                ++entries;
            } else {
                // An alpha plane and the picture that uses it, in the same file.
                putEntry(f, 15, 64, 64, 0);
                putEntry(f, 2, 64, 64, 0); // parameter patched below
                entries += 2;
            }
        }
        // Number the alpha references now that the order of the entries across files is known.
        unsigned number = 0;
        for (auto& f : files) {
            for (size_t at = 0; at < f.size();) {
                const unsigned type = f[at] & 15, w = f[at + 2] | f[at + 3] << 8,
                               h = f[at + 4] | f[at + 5] << 8;
                if (type == 2) {
                    const uint32_t alpha = number - 1;
                    for (int k = 0; k < 4; ++k) f[at + 6 + size_t(k)] = uint8_t(alpha >> (8 * k));
                }
                const size_t size = size_t(w) * h * (type >= 14 ? 1 : 3);
                at += 10 + size + size % 2;
                ++number;
            }
        }
        std::vector<uint8_t> index;
        put16(index, 2);
        put16(index, entries);
        writeFile("bmst.bin", index);
        writeFile("bmdt0.bin", files[0]);
        writeFile("bmdt1.bin", files[1]);
        bytes = files[0].size() + files[1].size();
    }
};

void BM_LoadBank(benchmark::State& state) {
    static const BankDirectory dir;
    int sprites = 0;
    for (auto _ : state) {
        auto bank = SpriteBank::load(dir.path(), {});
        sprites = bank->spriteCount();
        benchmark::DoNotOptimize(bank->get(0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dir.bytes));
    state.counters["sprites"] = sprites;
}
BENCHMARK(BM_LoadBank)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
