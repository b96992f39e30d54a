#pragma once

#include <functional>
#include <vector>

// Where the world puts the panorama's pictures, from their sizes alone: the three layers'
// tiles, the channel pieces and the shore pieces, in each layer's own coordinates (the layer's
// first tile at its bounds' top-left corner, as after a reset). A view of the world shifts each
// layer by its share of the steering units (u, v): 8, 6 and 3 horizontally, 9, 9 and 9.7
// vertically; u = -320, v = -325/9 is the view a new game starts with.
namespace panorama {

struct Size {
    int width = 0;
    int height = 0;
};
using SizeOf = std::function<Size(int picture)>;

struct Tile {
    int picture;
    double x, y;
};

struct Layout {
    std::vector<Tile> back;    // band groups, then the sky tiles
    std::vector<Tile> middle;  // reed groups, then the ground row
    std::vector<Tile> front;   // near reeds
    std::vector<Tile> channel; // 21 pieces in the middle layer's coordinates (first frames)
    std::vector<Tile> shore;   // the two shore pieces, middle layer coordinates
};

// frontSeed drives the choice of the near pieces and their overlaps, as the game's generator does.
Layout layout(const SizeOf& size, unsigned frontSeed = 1);

constexpr double kShareX[3] = {8, 6, 3};
constexpr double kShareY[3] = {9, 9, 9.7};
constexpr double kResetU = -320, kResetV = -325.0 / 9;

} // namespace panorama
