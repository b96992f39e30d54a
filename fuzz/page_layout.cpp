// Page text in: lays it out in a small and a large area, draws it at several scroll positions and
// asks for links everywhere, with a bank that has glyphs, a bullet and a picture.

#include "files/SpriteBank.h"
#include "render/Sprite.h"
#include "render/Surface.h"
#include "text/MarkupLayout.h"
#include "text/Painter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Three bytes a pixel, in a pattern that wraps at 256: byte 37 becomes 259 - 256 = 3.
std::unique_ptr<Sprite> picture(int w, int h) {
    auto s = Sprite::create(w, h, 0xFF00FF, SpriteOpaque, nullptr, nullptr);
    uint8_t* p = s->pixelData();
    for (int i = 0; i < w * h * 3; ++i) p[i] = uint8_t(i * 7);
    return s;
}

const SpriteBank& fuzzBank() {
    static const std::unique_ptr<SpriteBank> bank = [] {
        // Slots not filled below stay null, so the page can also meet sprite numbers without a
        // picture.
        std::vector<std::unique_ptr<Sprite>> sprites(780);
        // The two glyph sets fill slots 22 to 244 and 245 to 467 without overlap. Character 65
        // lands in slot 54, 1 pixel wide, and in slot 277, 3 wide.
        for (int c = 33; c <= 255; ++c) {
            sprites[size_t(22 + c - 33)] = picture(1 + c % 5, 6);
            sprites[size_t(245 + c - 33)] = picture(2 + c % 4, 7);
        }
        sprites[771] = picture(5, 5);
        sprites[772] = picture(30, 40);
        // Wider than both layout areas.
        sprites[773] = picture(300, 20);
        return SpriteBank::fromSprites(std::move(sprites));
    }();
    return *bank;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    Surface surface(200, 160);
    SurfaceLock lock(surface);
    Painter painter(&surface, &fuzzBank());
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    // With the margins set below, the small area keeps only 20 by 18 pixels for content.
    for (const auto [x, y, w, h] : {std::array{5, 5, 190, 150}, std::array{0, 0, 40, 30}}) {
        painter.setOrigin(x, y);
        painter.setSize(w, h);
        MarkupLayout layout(&painter);
        layout.setPage(page);
        layout.leftMargin = 10;
        layout.topMargin = 10;
        layout.rightMargin = 10;
        layout.bottomMargin = 2;
        // The input's length picks the options, so no page bytes are spent on them: 5 bytes give
        // link mode 2 with a border.
        layout.linkMode = int(size % 3);
        layout.drawBorder = (size & 4) != 0;
        layout.layout();
        const int total = layout.totalHeight();
        // On a page shorter than 10 pixels, total - 10 is negative and scrolls above the top.
        for (const int scroll : {0, 1, total / 3, total / 2, total - 10, total, total + 5}) {
            // Becomes -1 when the page has no links.
            layout.currentLink = int(layout.links().size()) - 1;
            (void)layout.drawAtScroll(scroll);
            // Starting at -2 puts the first row and column of probes outside the area.
            for (int py = -2; py < h + 2; py += 7)
                for (int px = -2; px < w + 2; px += 9) {
                    const int link = layout.linkAt(px, py);
                    // Only the upper bound is checked; a negative link goes on to linkTarget as
                    // well.
                    if (link >= int(layout.links().size())) __builtin_trap();
                    (void)layout.linkTarget(link);
                }
        }
        // Both calls start outside the list of lines, one past its end and one before its
        // beginning.
        layout.drawFrom(int(layout.lines().size()) + 3, -20);
        layout.drawFrom(-4, 30);
    }
    return 0;
}
