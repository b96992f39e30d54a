// The blitters against what one would otherwise reach for: memcpy of the same rows, pixman
// compositing onto x8r8g8b8 (its fastest destination) and SDL's colour-keyed blit onto BGR24.
// Every case runs ours and its anchors alternately in the same iterations and reports each
// ratio (ours / anchor in throughput, above 1 means ours is faster) as a counter.

#include "render/Blitters.h"

#include "render/BlitRows.h"
#include "render/Drawing.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<pixman.h>)
#include <pixman.h>
// Set when the header is found. Without it the pixman anchors drop out and the benchmarks still
// build and report our own throughput.
#define MARSHFIRE_HAVE_PIXMAN 1
#endif
// The build links SDL into the benchmarks together with pixman.
#if __has_include(<pixman.h>) && __has_include(<SDL.h>)
#include <SDL.h>
#define MARSHFIRE_HAVE_SDL 1
#endif

namespace {

constexpr int kW = 640, kH = 480;
// At kX, kY the sprite ends at 449 x 367, wholly on the surface, so the single-sprite anchors need
// no clipping.
constexpr int kSprite = 256;
constexpr int kX = 193, kY = 111; // deliberately not a multiple of anything
// Red and blue are equal, so the key reads the same in RGB and BGR order.
constexpr uint32_t kKey = 0xFF00FF;

// 44 % opaque, 34 % partly transparent, 22 % transparent, in runs of 1 to 24 pixels.
std::vector<uint8_t> mixedAlpha(size_t n, std::mt19937& rng) {
    std::vector<uint8_t> a(n);
    std::uniform_int_distribution<int> pct(0, 99), run(1, 24), partial(1, 254);
    for (size_t i = 0; i < n;) {
        // One draw decides the kind of a whole run, while partial values are drawn anew for each
        // pixel. The values are transparencies: 0 is opaque and 255 fully transparent.
        const int what = pct(rng);
        for (int k = run(rng); k > 0 && i < n; --k, ++i)
            a[i] = what < 44 ? 0 : what < 78 ? uint8_t(partial(rng)) : 255;
    }
    return a;
}

// The source pictures shared by all the benchmarks. The fixed seed repeats the same contents on
// each run; since one generator feeds everything in sequence, adding or moving a draw changes all
// the pictures after it.
struct Pictures {
    std::unique_ptr<Sprite> opaque, keyed, alpha, palette, shadow, background, small;
    std::array<uint32_t, 256> table{};
    std::vector<uint8_t> alphaBytes; // the alpha plane of the big sprites, for the anchors

    Pictures() {
        std::mt19937 rng(1234);
        std::uniform_int_distribution<int> byte(0, 255);
        auto fill = [&](Sprite& s) {
            if (PixelBuffer* p = s.pixelBuffer())
                for (size_t i = 0; i < p->size(); ++i) p->data()[i] = uint8_t(byte(rng));
        };
        const size_t n = size_t(kSprite) * kSprite;
        // The copies below take as many bytes as the sprites' alpha buffers hold, so those buffers
        // must not exceed these 65536 + 257 bytes.
        alphaBytes = mixedAlpha(n + kSprite + 1, rng);
        opaque = Sprite::create(kSprite, kSprite, 0, SpriteOpaque);
        fill(*opaque);
        keyed = Sprite::create(kSprite, kSprite, kKey, SpriteColourKey);
        fill(*keyed);
        // Paints the key colour, low byte first, wherever the alpha plane is fully transparent.
        // The keyed sprite thus has the same holes as the alpha one.
        for (size_t i = 0; i < n; ++i)
            if (alphaBytes[i] == 255) {
                uint8_t* p = keyed->pixelData() + i * 3;
                p[0] = uint8_t(kKey);
                p[1] = uint8_t(kKey >> 8);
                p[2] = uint8_t(kKey >> 16);
            }
        alpha = Sprite::create(kSprite, kSprite, 0, SpriteAlpha);
        fill(*alpha);
        std::memcpy(alpha->alphaData(), alphaBytes.data(), alpha->alphaBuffer()->size());
        // The palette sprite gets its own copy of the alpha plane. release() ends the ownership
        // here when the buffer is handed to the sprite.
        auto paletteAlpha = PixelBuffer::create(alpha->alphaBuffer()->size());
        std::memcpy(paletteAlpha->data(), alphaBytes.data(), paletteAlpha->size());
        palette = Sprite::create(kSprite, kSprite, 0, SpritePalette, nullptr, paletteAlpha.release());
        // Any byte will do as a colour index, since the table has 256 entries.
        fill(*palette);
        for (auto& t : table) t = uint32_t(byte(rng)) << 16 | uint32_t(byte(rng)) << 8 | uint32_t(byte(rng));
        shadow = Sprite::create(kSprite, kSprite, 0, SpriteShadow);
        std::memcpy(shadow->alphaData(), alphaBytes.data(), shadow->alphaBuffer()->size());
        background = Sprite::create(kW, kH, 0, SpriteOpaque);
        fill(*background);
        small = Sprite::create(100, 80, 0, SpriteAlpha);
        fill(*small);
        auto smallAlpha = mixedAlpha(small->alphaBuffer()->size(), rng);
        std::memcpy(small->alphaData(), smallAlpha.data(), smallAlpha.size());
    }
};

// Built on the first call and kept until the program ends, so the raw pointers the anchors take
// into these sprites stay valid.
Pictures& pictures() {
    static Pictures p;
    return p;
}

// A fresh destination for one benchmark. The lock is declared after the surface, so it is taken
// once the surface exists and released before the surface goes.
struct Target {
    Surface surface{kW, kH};
    SurfaceLock lock{surface};
    Target() { surface.fill(0x336699); }
};

// Frame positions of the 30 small sprites, some partly off the surface.
std::vector<std::pair<int, int>> framePositions() {
    std::vector<std::pair<int, int>> out;
    std::mt19937 rng(77);
    // x runs from -40 to 580 and y from -30 to 430. A 100 x 80 sprite therefore always keeps at
    // least 60 x 50 pixels on the surface, and the clipped sizes in Frame stay positive.
    std::uniform_int_distribution<int> x(-40, kW - 60), y(-30, kH - 50);
    for (int i = 0; i < 30; ++i) out.emplace_back(x(rng), y(rng));
    return out;
}

using Clock = std::chrono::steady_clock;

// A rival to time against ours. counter is kept as a bare pointer, so it must point to a string
// literal or something else that outlives the run.
struct Anchor {
    const char* counter;
    std::function<void()> run;
};

// Runs ours and each anchor in turn every iteration; the iteration time is ours.
void alternate(benchmark::State& state, double pixelsPerRun, const std::function<void()>& ours,
               const std::vector<Anchor>& anchors) {
    double oursTime = 0;
    std::vector<double> anchorTime(anchors.size(), 0.0);
    int64_t runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        // Makes the compiler treat the written pixels as observed, so it cannot drop the drawing
        // or move its stores past the clock reading.
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        const double mine = std::chrono::duration<double>(t1 - t0).count();
        oursTime += mine;
        // Running the anchors inside the same iteration lets a slow spell or a change of clock
        // speed hit both sides alike, which steadies the ratio.
        for (size_t i = 0; i < anchors.size(); ++i) {
            const auto a0 = Clock::now();
            anchors[i].run();
            benchmark::ClobberMemory();
            anchorTime[i] += std::chrono::duration<double>(Clock::now() - a0).count();
        }
        // The library picks the iteration count from this time alone. The anchors' time is not in
        // it, so a benchmark lasts longer than its figures suggest.
        state.SetIterationTime(mine);
        ++runs;
    }
    const double pixels = pixelsPerRun * double(runs);
    state.SetItemsProcessed(int64_t(pixels));
    state.counters["Mpix_s"] = pixels / oursTime / 1e6;
    for (size_t i = 0; i < anchors.size(); ++i) {
        state.counters[std::string(anchors[i].counter) + "_Mpix_s"] = pixels / anchorTime[i] / 1e6;
        // The pixel count cancels out, which leaves a ratio of times. For 65536 pixels in 10 us
        // against an anchor's 25 us, ours makes 6553.6 Mpix/s, the anchor 2621.44, and the ratio
        // is 2.5.
        state.counters[anchors[i].counter] = anchorTime[i] / oursTime;
    }
}

// memcpy of the rows a sprite of w x h covers, from its plane to the surface.
std::function<void()> memcpyRows(Surface& s, const uint8_t* src, int w, int h, int x, int y) {
    // The surface is held by reference and src as a bare pointer, so both must outlive the
    // returned function. Nothing is clipped, and w serves as both the copied width and the
    // source's row length.
    return [&s, src, w, h, x, y] {
        for (int j = 0; j < h; ++j)
            std::memcpy(s.pixels() + size_t(y + j) * size_t(s.pitch()) + size_t(x) * 3,
                        src + size_t(j) * size_t(w) * 3, size_t(w) * 3);
    };
}

#ifdef MARSHFIRE_HAVE_PIXMAN

// Owns a pixman image together with the memory it draws in. pixman keeps a pointer into bits, so
// bits must not be resized once the image exists, and copying is forbidden.
struct PixmanImage {
    std::vector<uint32_t> bits;
    pixman_image_t* image = nullptr;
    // The start value is the colour Target fills its surface with, so both sides blend onto the
    // same background.
    PixmanImage(pixman_format_code_t format, int w, int h) : bits(size_t(w) * size_t(h), 0xFF336699u) {
        image = pixman_image_create_bits(format, w, h, bits.data(), w * 4);
    }
    // Wraps an image that needs no bits, such as a solid fill, or starts empty for pixmanMask to
    // complete.
    explicit PixmanImage(pixman_image_t* made = nullptr) : image(made) {}
    ~PixmanImage() {
        if (image) pixman_image_unref(image);
    }
    PixmanImage(const PixmanImage&) = delete;
    PixmanImage& operator=(const PixmanImage&) = delete;
};

// A premultiplied a8r8g8b8 copy of a sprite (our alpha is a transparency, pixman's a coverage).
std::unique_ptr<PixmanImage> pixmanSprite(const Sprite& s, const uint8_t* transparency) {
    auto img = std::make_unique<PixmanImage>(PIXMAN_a8r8g8b8, s.width(), s.height());
    const int n = s.width() * s.height();
    for (int i = 0; i < n; ++i) {
        const uint32_t cover = 255u - transparency[i];
        const uint8_t* p = s.pixelData() + size_t(i) * 3;
        // Premultiplies with rounding to nearest: a colour of 201 at transparency 155 has cover
        // 100 and gives (20100 + 127) / 255 = 79.
        auto pm = [&](uint8_t c) { return (uint32_t(c) * cover + 127) / 255; };
        img->bits[size_t(i)] = cover << 24 | pm(p[2]) << 16 | pm(p[1]) << 8 | pm(p[0]);
    }
    return img;
}

std::unique_ptr<PixmanImage> pixmanMask(const uint8_t* transparency, int w, int h) {
    auto img = std::make_unique<PixmanImage>();
    img->bits.assign(size_t((w + 3) / 4) * size_t(h), 0);
    auto* bytes = reinterpret_cast<uint8_t*>(img->bits.data());
    // pixman wants rows that are a multiple of four bytes, so a width of 253 takes a stride of
    // 256. The padding bytes stay zero.
    const int stride = (w + 3) / 4 * 4;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) bytes[j * stride + i] = uint8_t(255 - transparency[j * w + i]);
    // Made last, because assign() above may have moved the memory the image is to point to.
    img->image = pixman_image_create_bits(PIXMAN_a8, w, h, img->bits.data(), stride);
    return img;
}

// A solid fill has no size of its own, so it can serve as source or mask for any area. The
// channels are 16-bit, and 0x8000 is about one half.
std::unique_ptr<PixmanImage> solid(uint16_t r, uint16_t g, uint16_t b, uint16_t a) {
    pixman_color_t c{r, g, b, a};
    return std::make_unique<PixmanImage>(pixman_image_create_solid_fill(&c));
}

// A source drawn bilinearly at a fractional offset, as the sub-pixel kinds do.
void setSubPixel(pixman_image_t* img, double fx, double fy) {
    pixman_transform_t t;
    // The transform maps destination to source positions, so a pixel at x samples the source at x
    // + fx. pixman copies the transform, which lets t be a local.
    pixman_transform_init_translate(&t, pixman_double_to_fixed(fx), pixman_double_to_fixed(fy));
    pixman_image_set_transform(img, &t);
    pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

// The pixman counterparts of the pictures, converted once so that the timed runs only composite.
// The sub-pixel images are separate copies because transform and filter belong to the image and
// would otherwise affect the whole-pixel cases too.
struct PixmanWorld {
    PixmanImage dst{PIXMAN_x8r8g8b8, kW, kH};
    std::unique_ptr<PixmanImage> sprite, subSprite, mask, subMask, half, black, background, small;
    PixmanWorld() {
        Pictures& p = pictures();
        sprite = pixmanSprite(*p.alpha, p.alphaBytes.data());
        subSprite = pixmanSprite(*p.alpha, p.alphaBytes.data());
        setSubPixel(subSprite->image, 0.3, 0.6);
        mask = pixmanMask(p.alphaBytes.data(), kSprite, kSprite);
        subMask = pixmanMask(p.alphaBytes.data(), kSprite, kSprite);
        setSubPixel(subMask->image, 0.3, 0.6);
        // As a mask this halves the coverage of the sprite it is used with.
        half = solid(0, 0, 0, 0x8000);
        black = solid(0, 0, 0, 0xFFFF);
        background = std::make_unique<PixmanImage>(PIXMAN_x8r8g8b8, kW, kH);
        small = pixmanSprite(*p.small, p.small->alphaData());
    }
    // Composites at the same place as our own blitters. msk may be null, which means no mask.
    void over(pixman_image_t* src, pixman_image_t* msk, int w, int h) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, msk, dst.image, 0, 0, 0, 0, kX, kY, w, h);
    }
};

PixmanWorld& pixmanWorld() {
    static PixmanWorld w;
    return w;
}

#endif

#ifdef MARSHFIRE_HAVE_SDL

// SDL's side of the colour-key comparison. src borrows the keyed sprite's pixels without copying
// them, so freeing the surface leaves them to the sprite.
struct SdlKeyed {
    SDL_Surface* src = nullptr;
    SDL_Surface* dst = nullptr;
    SdlKeyed() {
        Sprite& s = *pictures().keyed;
        src = SDL_CreateRGBSurfaceWithFormatFrom(s.pixelData(), s.width(), s.height(), 24, s.rowBytes(),
                                                 SDL_PIXELFORMAT_BGR24);
        dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 24, SDL_PIXELFORMAT_BGR24);
        SDL_SetColorKey(src, SDL_TRUE, SDL_MapRGB(src->format, 0xFF, 0x00, 0xFF));
        // Without run-length encoding SDL has to compare pixels with the key, instead of skipping
        // transparent runs it encoded beforehand.
        SDL_SetSurfaceRLE(src, 0);
    }
    ~SdlKeyed() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
    void blit() {
        // Built anew for each blit, because SDL writes the clipped rectangle back into it.
        SDL_Rect at{kX, kY, kSprite, kSprite};
        SDL_BlitSurface(src, nullptr, dst, &at);
    }
};

#endif

constexpr double kSpritePixels = double(kSprite) * kSprite;
// Bilinear sampling at a fractional offset also reads the next column and row, so a 256 x 256
// sprite yields 255 x 255 = 65025 pixels without reaching past its edge.
constexpr double kSubPixels = double(kSprite - 1) * (kSprite - 1);

// Gives an empty list without pixman, and alternate then times ours alone.
std::vector<Anchor> pixmanAnchor([[maybe_unused]] std::function<void()> run) {
#ifdef MARSHFIRE_HAVE_PIXMAN
    return {{"ratio_pixman", std::move(run)}};
#else
    return {};
#endif
}

#ifdef MARSHFIRE_HAVE_PIXMAN
// Without pixman the argument is thrown away before it is compiled, so the benchmarks may name
// pixmanWorld() even where it does not exist.
#define PIXMAN_DO(...) [] { __VA_ARGS__; }
#else
#define PIXMAN_DO(...) [] {}
#endif

void Kind0(benchmark::State& state) {
    Target t;
    Pictures& p = pictures();
    alternate(state, kSpritePixels, [&] { draw0(t.surface, p.opaque.get(), kX, kY); },
              {{"ratio_memcpy", memcpyRows(t.surface, p.opaque->pixelData(), kSprite, kSprite, kX, kY)}});
}

// The SDL surfaces are locals that the anchor refers to, so they must live until alternate
// returns. Without SDL the list stays empty and no ratio is reported.
void Kind1(benchmark::State& state) {
    Target t;
    Pictures& p = pictures();
    std::vector<Anchor> anchors;
#ifdef MARSHFIRE_HAVE_SDL
    SdlKeyed sdl;
    anchors.push_back({"ratio_sdl", [&] { sdl.blit(); }});
#endif
    alternate(
        state, kSpritePixels, [&] { draw1(t.surface, p.keyed.get(), kX, kY); }, anchors);
}

void Kind2(benchmark::State& state) {
    Target t;
    alternate(
        state, kSpritePixels, [&] { draw2(t.surface, pictures().alpha.get(), kX, kY); },
        pixmanAnchor(PIXMAN_DO(pixmanWorld().over(pixmanWorld().sprite->image, nullptr, kSprite, kSprite))));
}

// The extra opacity argument is matched on pixman's side by the half-coverage mask.
void Kind3(benchmark::State& state) {
    Target t;
    alternate(
        state, kSpritePixels, [&] { draw3(t.surface, pictures().alpha.get(), kX, kY, 128); },
        pixmanAnchor(PIXMAN_DO(
            pixmanWorld().over(pixmanWorld().sprite->image, pixmanWorld().half->image, kSprite, kSprite))));
}

// pixman gets the true-colour alpha sprite, which has the same transparency plane but needs no
// palette lookup. The ratio therefore includes the cost of our table.
void Kind10(benchmark::State& state) {
    Target t;
    alternate(
        state, kSpritePixels,
        [&] { draw10(t.surface, pictures().palette.get(), kX, kY, 128, pictures().table); },
        pixmanAnchor(PIXMAN_DO(
            pixmanWorld().over(pixmanWorld().sprite->image, pixmanWorld().half->image, kSprite, kSprite))));
}

void Kind12(benchmark::State& state) {
    Target t;
    alternate(
        state, kSpritePixels, [&] { draw12(t.surface, pictures().palette.get(), kX, kY, pictures().table); },
        pixmanAnchor(PIXMAN_DO(pixmanWorld().over(pixmanWorld().sprite->image, nullptr, kSprite, kSprite))));
}

// The shadow is expressed for pixman as solid black seen through the sprite's coverage as a mask.
void Kind14(benchmark::State& state) {
    Target t;
    alternate(
        state, kSpritePixels, [&] { draw14(t.surface, pictures().shadow.get(), kX, kY); },
        pixmanAnchor(PIXMAN_DO(
            pixmanWorld().over(pixmanWorld().black->image, pixmanWorld().mask->image, kSprite, kSprite))));
}

// Both sides are counted over the 255 x 255 area. The anchor uses the sprite copy whose offset was
// set when the world was built.
void SubPixel2(benchmark::State& state) {
    Target t;
    alternate(
        state, kSubPixels, [&] { draw2SubPixel(t.surface, pictures().alpha.get(), kX, kY, 77, 154); },
        pixmanAnchor(PIXMAN_DO(
            pixmanWorld().over(pixmanWorld().subSprite->image, nullptr, kSprite - 1, kSprite - 1))));
}

void SubPixel3(benchmark::State& state) {
    Target t;
    alternate(
        state, kSubPixels, [&] { draw3SubPixel(t.surface, pictures().alpha.get(), kX, kY, 77, 154, 128); },
        pixmanAnchor(PIXMAN_DO(pixmanWorld().over(pixmanWorld().subSprite->image, pixmanWorld().half->image,
                                                  kSprite - 1, kSprite - 1))));
}

// Here the offset sits on the mask, since a solid source looks the same wherever it is sampled.
void SubPixel14(benchmark::State& state) {
    Target t;
    alternate(
        state, kSubPixels, [&] { draw14SubPixel(t.surface, pictures().shadow.get(), kX, kY, 77, 154); },
        pixmanAnchor(PIXMAN_DO(pixmanWorld().over(pixmanWorld().black->image, pixmanWorld().subMask->image,
                                                  kSprite - 1, kSprite - 1))));
}

// The full 640 x 480 surface, 307200 pixels a run, so the data moved is far larger than in the
// sprite cases.
void Copy(benchmark::State& state) {
    Target t;
    Pictures& p = pictures();
    alternate(state, double(kW) * kH, [&] { draw0(t.surface, p.background.get(), 0, 0); },
              {{"ratio_memcpy", memcpyRows(t.surface, p.background->pixelData(), kW, kH, 0, 0)}});
}

// The pixel count takes the corner kW - 1, kH - 1 as part of the rectangle. memcpy has to read a
// source plane as well, which a fill does not.
void Fill(benchmark::State& state) {
    Target t;
    Pictures& p = pictures();
    alternate(state, double(kW) * kH, [&] { fillRect(t.surface, 0x102030, Rect(0, 0, kW - 1, kH - 1)); },
              {{"ratio_memcpy", memcpyRows(t.surface, p.background->pixelData(), kW, kH, 0, 0)}});
}

// An opaque background and 30 alpha sprites of 100 x 80: what a busy frame draws.
void Frame(benchmark::State& state) {
    Target t;
    Pictures& p = pictures();
    const auto positions = framePositions();
    double pixels = double(kW) * kH;
    for (const auto& [x, y] : positions) {
        // Counts the visible part alone: at x = -40 the width is 60 - 0 = 60, and at x = 580 it is
        // 640 - 580 = 60. Overlapping sprites count once for each time they are drawn.
        const int w = std::min(x + 100, kW) - std::max(x, 0), h = std::min(y + 80, kH) - std::max(y, 0);
        pixels += double(w) * h;
    }
    std::vector<Anchor> anchors;
#ifdef MARSHFIRE_HAVE_PIXMAN
    anchors.push_back({"ratio_pixman", [&] {
                           PixmanWorld& w = pixmanWorld();
                           // SRC overwrites the previous run's frame, so blending starts from the
                           // same background each time. pixman clips the sprites that stick out.
                           pixman_image_composite32(PIXMAN_OP_SRC, w.background->image, nullptr, w.dst.image,
                                                    0, 0, 0, 0, 0, 0, kW, kH);
                           for (const auto& [x, y] : positions)
                               pixman_image_composite32(PIXMAN_OP_OVER, w.small->image, nullptr, w.dst.image,
                                                        0, 0, 0, 0, x, y, 100, 80);
                       }});
#endif
    // The floor: the same bytes moved by memcpy, row by row.
    anchors.push_back({"ratio_memcpy", [&] {
                           memcpyRows(t.surface, p.background->pixelData(), kW, kH, 0, 0)();
                           for (const auto& [x, y] : positions) {
                               const int x0 = std::max(x, 0), y0 = std::max(y, 0);
                               const int w = std::min(x + 100, kW) - x0, h = std::min(y + 80, kH) - y0;
                               // The rows are read as if the sprite were w wide, so a clipped
                               // sprite copies other pixels than the visible ones. The number of
                               // bytes is the same, and that is what this anchor measures.
                               memcpyRows(t.surface, p.small->pixelData(), w, h, x0, y0)();
                           }
                       }});
    alternate(
        state, pixels,
        [&] {
            // The background goes first and the sprites follow in the same order as in the
            // anchors, with their positions passed on unclipped.
            draw0(t.surface, p.background.get(), 0, 0);
            for (const auto& [x, y] : positions) draw2(t.surface, p.small.get(), x, y);
        },
        anchors);
}

} // namespace

// UseManualTime is needed throughout this list: alternate reports its time through
// SetIterationTime, and without it the anchors' time would count as ours.
BENCHMARK(Kind0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Kind1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Kind2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Kind3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Kind10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Kind12)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Kind14)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SubPixel2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SubPixel3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SubPixel14)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Copy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Fill)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// MARSHFIRE_BLIT_ROWS=plain, sse41 or avx2 measures that row set instead of the fastest.
int main(int argc, char** argv) {
    if (const char* want = std::getenv("MARSHFIRE_BLIT_ROWS")) {
        // A row set may be null and is then passed over. A name that matches none leaves the
        // current selection in place. This has to come before the benchmarks run.
        for (const BlitRows* rows : {&plainBlitRows(), sse41BlitRows(), avx2BlitRows()})
            if (rows && std::string(rows->name) == want) selectBlitRows(rows);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the arguments it knows, so whatever is left is a mistyped option and
    // ends the program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
