/*
 * Draws the sprite bank on four threads, then writes it out twice, as a 640x480 bank and as board
 * pictures. The groups fill one shared SpriteSet, whose finished pictures pass through the
 * overrides before either output sees them. A font or bank failure is printed and returns false,
 * and a failed bank write skips the board export.
 */
#include "Generators.h"
#include "Groups.h"
#include "common/BankFile.h"
#include "common/BoardPictures.h"
#include "common/Overrides.h"

#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

bool generatePictures(const std::filesystem::path& outDir) {
    Fonts fonts;
    if (!fonts.ok()) {
        std::fprintf(stderr, "marshfire-assets: %s\n", fonts.error().c_str());
        return false;
    }
    SpriteSet set(art::kSpriteCount);
    // The groups are independent; the big ones run beside each other.
    const std::vector<std::function<void()>> groups = {
        [&] { drawPanorama(set); },
        [&] { drawMoths(set); },
        [&] {
            drawTitle(set, fonts);
            drawGunAndMarks(set);
            drawParticles(set);
        },
        [&] {
            drawInterfacePieces(set);
            drawGlyphFonts(set, fonts);
            drawHud(set, fonts);
            drawButtons(set);
            drawMenus(set, fonts);
            drawPagePictures(set);
        },
    };
    std::vector<std::thread> workers;
    for (const auto& g : groups) workers.emplace_back(g);
    // The lambdas hold references to set and fonts, so each thread must end before finish()
    // collects the pictures and before this function returns.
    for (auto& w : workers) w.join();

    std::vector<Picture> pictures = set.finish();
    std::string log;
    const auto replaced =
        applyOverrides(std::filesystem::path(MARSHFIRE_ASSET_SOURCE_DIR) / "overrides", pictures, log);
    // Messages from the overrides are printed but do not fail the run.
    if (!log.empty()) std::fprintf(stderr, "marshfire-assets: overrides:\n%s", log.c_str());
    if (!replaced.empty())
        std::fprintf(stderr, "marshfire-assets: %zu pictures replaced by overrides\n", replaced.size());
    std::string error;
    if (!bankfile::write(outDir / "640x480", pictures, error)) {
        std::fprintf(stderr, "marshfire-assets: %s\n", error.c_str());
        return false;
    }
    return exportBoardPictures(pictures, outDir / "board");
}
