#pragma once

#include "Compose.h"
#include "common/BankFile.h"

// Preview scenes composed from a bank the way the game lays them out.
namespace scenes {

// The title picture, 4 x 4 tiles.
Composition title(const bankfile::Bank& bank);
// A game in progress: the panorama at steering units (u, v), moths, effects, the gun and HUD.
Composition game(const bankfile::Bank& bank, double u, double v);
// The main menu and a dialog with every kind of widget, over a dimmed game.
Composition dialog(const bankfile::Bank& bank);
// Both glyph fonts: every printable character and a few sample lines, black on the panel.
Composition fonts(const bankfile::Bank& bank);
// Every sprite with its number, type and size.
Composition contactSheet(const bankfile::Bank& bank, int width, int first = 0, int last = 1 << 30);

} // namespace scenes
