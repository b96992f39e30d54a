// What the largest files the loaders accept cost: a page of FileLimits::PageBytes laid out in the
// help viewer's area, and a sprite bank at FileLimits::BankBytes loaded from a sparse data file
// (the pictures a hostile bank could make the game hold before it refuses the rest).
#include "files/FileLimits.h"
#include "files/SpriteBank.h"
#include "render/Sprite.h"
#include "render/Surface.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDirectory.h"
#include "text/MarkupLayout.h"
#include "text/Painter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::unique_ptr<Sprite> picture(int w, int h) {
    return Sprite::create(w, h, 0xFF00FF, SpriteOpaque, nullptr, nullptr);
}

// Glyphs for every character in both weights, as the interface bank has them, and two pictures.
const SpriteBank& pageBank() {
    static const std::unique_ptr<SpriteBank> bank = [] {
        std::vector<std::unique_ptr<Sprite>> sprites(780);
        for (int c = 33; c <= 255; ++c) {
            sprites[size_t(22 + c - 33)] = picture(4 + c % 4, 11);
            sprites[size_t(245 + c - 33)] = picture(5 + c % 4, 12);
        }
        sprites[771] = picture(6, 6);
        sprites[772] = picture(40, 30);
        return SpriteBank::fromSprites(std::move(sprites));
    }();
    return *bank;
}

// Paragraphs of words, bold and linked runs, list items and pictures, up to the page limit.
std::string largestPage() {
    std::string page = "<BODY>";
    const std::string paragraph =
        "<P A=L>Night falls and the lantern moths rise from the reeds. <F B=1>Turn the view</F> across the "
        "marsh and <A H=0>shoot them</A> with your two-shell gun.<UL><LI>Crossfire</LI><LI M=1>Sniper</LI>"
        "</UL><IMG N=1> The moths fly faster at every level.</P>";
    while (page.size() + paragraph.size() <= FileLimits::PageBytes) page += paragraph;
    return page;
}

void BM_LayOutThePageLimit(benchmark::State& state) {
    Surface surface(640, 480);
    SurfaceLock lock(surface);
    Painter painter(&surface, &pageBank());
    painter.setOrigin(95, 55);
    painter.setSize(450, 355);
    const std::string page = largestPage();
    MarkupLayout layout(&painter);
    layout.setPage(page);
    for (auto _ : state) {
        layout.layout();
        benchmark::DoNotOptimize(layout.totalHeight());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
    state.counters["lines"] = double(layout.lines().size());
}
BENCHMARK(BM_LayOutThePageLimit)->Unit(benchmark::kMillisecond);

void BM_LoadABankAtItsLimit(benchmark::State& state) {
    TempDirectory dir("bench");
    if (dir.path().empty()) std::abort();
    // Nine pictures of 33 MB: eight fill the bank to its limit, the ninth is refused.
    const unsigned width = 3000, height = 3700, count = 9;
    const uint64_t size = uint64_t(width) * height * 3;
    {
        std::ofstream index(dir.path() / "bmst.bin", std::ios::binary);
        const uint8_t head[4] = {1, 0, uint8_t(count), 0};
        index.write(reinterpret_cast<const char*>(head), 4);
        std::ofstream data(dir.path() / "bmdt0.bin", std::ios::binary);
        for (unsigned i = 0; i < count; ++i) {
            const uint8_t header[10] = {
                0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
            data.seekp(std::streamoff(i * (10 + size)));
            data.write(reinterpret_cast<const char*>(header), 10);
        }
    }
    if (!makeSparseFile(dir.path() / "bmdt0.bin", count * (10 + size))) std::abort();
    for (auto _ : state) {
        const auto bank = SpriteBank::load(dir.path(), {});
        benchmark::DoNotOptimize(bank->get(0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FileLimits::BankBytes));
}
BENCHMARK(BM_LoadABankAtItsLimit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
