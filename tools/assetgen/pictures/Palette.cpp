/*
 * Turns a world row into a dusk colour by blending between fixed colour stops, with one table
 * above the horizon and one below it.
 */
#include "Palette.h"

#include "Canvas.h"

#include <iterator>

namespace palette {
namespace {
struct Stop {
    double y;
    uint32_t c;
};
// Stops must stay in rising y order, as the scan takes the first one not less than y; rows outside
// the table get its end colours. In sky, row 70 lies between 0 and 140, so the blend is 0.5.
template <size_t N> uint32_t ramp(const Stop (&stops)[N], double y) {
    if (y <= stops[0].y) return stops[0].c;
    for (size_t i = 1; i < N; ++i)
        if (y <= stops[i].y)
            return mix(stops[i - 1].c, stops[i].c, (y - stops[i - 1].y) / (stops[i].y - stops[i - 1].y));
    return stops[N - 1].c;
}
} // namespace

uint32_t sky(double y) {
    static const Stop stops[] = {{0, 0x0D0B26},   {140, 0x1A1544}, {260, 0x33215F}, {350, 0x5E2C6E},
                                 {410, 0x9C3E6E}, {450, 0xD0606A}, {480, 0xF39A62}, {kHorizon, 0xFFCB7A}};
    return ramp(stops, y);
}

uint32_t water(double y) {
    static const Stop stops[] = {{kHorizon, 0xF7B676}, {505, 0xC77A6C}, {521, 0x7A4A6E}, {560, 0x4A3563},
                                 {640, 0x2C2550},      {760, 0x1A1838}, {976, 0x0C0C1E}};
    return ramp(stops, y);
}

} // namespace palette
