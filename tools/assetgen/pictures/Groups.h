#pragma once

#include "Fonts.h"
#include "SpriteSet.h"

// The drawing groups of the bank. Each puts the sprite numbers of its part of the game.
void drawInterfacePieces(SpriteSet& set);                // 0..21 frames, boxes, marks; 759..766 dialog frame
void drawGlyphFonts(SpriteSet& set, const Fonts& fonts); // 22..244 page font, 245..467 interface font
void drawPanorama(SpriteSet& set);                       // 469..506 layers, 528..529 drifters
void drawGunAndMarks(SpriteSet& set);                    // 507..527
void drawMoths(SpriteSet& set);                          // 530..603, 671..688
void drawParticles(SpriteSet& set);                      // 604..670
void drawHud(SpriteSet& set, const Fonts& fonts);        // 689, 706..724
void drawTitle(SpriteSet& set, const Fonts& fonts);      // 690..705
void drawButtons(SpriteSet& set);                        // 725..736
void drawMenus(SpriteSet& set, const Fonts& fonts);      // 737..758, 767, 768
void drawPagePictures(SpriteSet& set);                   // 771 and up

// Sizes other groups and the checks rely on.
namespace art {
constexpr int kGlyphCell = 13;     // every glyph of both text fonts
constexpr int kGlyphBaseline = 10; // row of the baseline inside the cell
constexpr int kSpriteCount = 1245; // 0..771 plus room for every "^nnn" inline picture a name can ask for
constexpr uint32_t kSkyKey = 0xFF00FF;
} // namespace art
