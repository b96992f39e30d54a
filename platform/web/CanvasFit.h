#pragma once

#include "platform/Platform.h"

// How the picture sits in the page: the largest size that fits the space the page gives it with
// the aspect kept, a whole multiple of the picture's size when at least one fits (every pixel the
// same size, so the picture stays sharp), and where a pointer on it falls in the picture.
struct CanvasFit {
    int width = 0; // on the page, in CSS pixels
    int height = 0;

    // room: the space available; picture: the picture's own size.
    [[nodiscard]] static CanvasFit into(Point room, Point picture);
};

// The picture pixel under offset (x, y) from the displayed picture's top-left corner, the picture
// being shown at display size; clamped to the picture, as a pointer outside it still steers.
[[nodiscard]] Point pictureFromDisplay(double x, double y, double displayWidth, double displayHeight,
                                       Point picture);
