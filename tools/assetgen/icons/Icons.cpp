// The program's icon at the sizes desktops look for: a lantern moth over a dusk disc with the
// gun's sight around it, drawn afresh at each size so small icons stay crisp.
#include "Generators.h"
#include "pictures/Canvas.h"
#include "pictures/Moth.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

namespace {

void drawIcon(cairo_t* cr, int size) {
    const double s = size;
    const double c = s / 2;
    // The dusk disc: deep violet at the top, the marsh's amber glow at the horizon.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
    addStop(sky, 0.0, 0x2a1f4a);
    addStop(sky, 0.55, 0x7a3f5c);
    addStop(sky, 0.8, 0xe08a3c);
    addStop(sky, 1.0, 0x3a2c1c);
    cairo_arc(cr, c, c, s * 0.47, 0, 2 * M_PI);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_set_line_width(cr, std::max(1.0, s / 32));
    setColour(cr, 0x1a1220);
    cairo_stroke(cr);

    // The moth, scaled so its wings fill about two thirds of the disc.
    cairo_save(cr);
    cairo_arc(cr, c, c, s * 0.47, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_translate(cr, c, c * 1.04);
    const double unit = s / 150.0;
    cairo_scale(cr, unit, unit);
    MothPose pose;
    pose.facing = 0;
    pose.beat = 0.35;
    pose.head = true;
    pose.headGlow = 1.3;
    drawMoth(cr, kFlyerLook, pose);
    cairo_restore(cr);

    // The sight: a ring with four ticks, thin but never under a pixel.
    if (size >= 24) {
        const double line = std::max(1.0, s / 48);
        setColour(cr, 0xfff1d0, 0.9);
        cairo_set_line_width(cr, line);
        cairo_arc(cr, c, c, s * 0.36, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            cairo_move_to(cr, c + std::cos(a) * s * 0.3, c + std::sin(a) * s * 0.3);
            cairo_line_to(cr, c + std::cos(a) * s * 0.44, c + std::sin(a) * s * 0.44);
        }
        cairo_stroke(cr);
    }
}

} // namespace

bool generateIcons(const std::filesystem::path& outDir) {
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
    bool ok = true;
    for (int size : kSizes) {
        const std::filesystem::path dir =
            outDir / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        drawIcon(cr, size);
        cairo_destroy(cr);
        const std::filesystem::path file = dir / "marshfire.png";
        if (ec || cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "marshfire-assets: cannot write %s\n", file.c_str());
            ok = false;
        }
        cairo_surface_destroy(surface);
    }
    return ok;
}
