#pragma once

#include "Fonts.h"
#include "SpriteSet.h"
#include "files/AssetNumbers.h"

// The drawing groups of the bank. Each puts the pictures of its part of the game.
void drawInterfacePieces(SpriteSet& set);                // frames, boxes, marks and the dialog frame
void drawGlyphFonts(SpriteSet& set, const Fonts& fonts); // the page font and the interface font
void drawPanorama(SpriteSet& set);                       // the layers and the clouds
void drawGunAndMarks(SpriteSet& set);                    // the gun, its flash, the miss mark, the crosshair
void drawMoths(SpriteSet& set);                          // flights, heads, carriers and falls
void drawParticles(SpriteSet& set);                      // smoke, embers, scales, sparkles and drops
void drawHud(SpriteSet& set, const Fonts& fonts);        // the shell, the digits, labels and notices
void drawTitle(SpriteSet& set, const Fonts& fonts);      // the title's tiles
void drawButtons(SpriteSet& set);                        // the picture buttons over the game
void drawMenus(SpriteSet& set, const Fonts& fonts);      // menu entries and dialog titles
void drawPagePictures(SpriteSet& set);                   // the pages' pictures

// Sizes other groups and the checks rely on.
namespace art {
constexpr int kGlyphCell = 13;     // every glyph of both text fonts
constexpr int kGlyphBaseline = 10; // row of the baseline inside the cell
// Every picture the game names, and room for every "^nnn" inline picture a name can ask for.
constexpr int kSpriteCount = sprite::InlinePictures + 1000;
constexpr uint32_t kSkyKey = 0xFF00FF;
} // namespace art
