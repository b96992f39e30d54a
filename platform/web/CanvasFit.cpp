/*
 * Sizes the picture for the space it gets and maps pointer offsets back to picture pixels; both
 * are pure calculations, and sizes of zero or less give an empty result instead of a division by
 * zero.
 */
#include "platform/web/CanvasFit.h"

#include <algorithm>
#include <cmath>

CanvasFit CanvasFit::into(Point room, Point picture) {
    if (picture.x <= 0 || picture.y <= 0) return {};
    // The tighter side decides: 640x480 in 1300x1000 gives 2 and 2, so 1280x960. In 500x480 the
    // width gives 0, and the scale below, 0.78125, makes it 500x375.
    const int whole = std::min(room.x / picture.x, room.y / picture.y);
    if (whole >= 1) return {picture.x * whole, picture.y * whole};
    // Smaller than the picture: as large as fits, the aspect kept.
    const double scale = std::max(0.0, std::min(double(room.x) / picture.x, double(room.y) / picture.y));
    return {int(std::floor(picture.x * scale)), int(std::floor(picture.y * scale))};
}

Point pictureFromDisplay(double x, double y, double displayWidth, double displayHeight, Point picture) {
    if (displayWidth <= 0 || displayHeight <= 0) return {};
    const auto map = [](double at, double shown, int size) {
        const double p = std::floor(at * size / shown);
        // Shown 1280 wide, a 640 picture has offset 1279.5 at pixel 639; offset 1280 would be 640
        // and is held to 639.
        return int(std::clamp(p, 0.0, double(std::max(size - 1, 0))));
    };
    return {map(x, displayWidth, picture.x), map(y, displayHeight, picture.y)};
}
