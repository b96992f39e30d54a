#pragma once

#include <cairo.h>
#include <cstdint>

// The lantern moth, drawn into any cairo context: a plump furry body, two big rounded wings
// and a glowing lantern head. Positions are in the context's user space, with the moth's body
// centre at (0, 0) and a length unit of one pixel at scale 1.
struct MothLook {
    uint32_t wingInner;
    uint32_t wingOuter;
    uint32_t wingSpot;
    uint32_t body;
    uint32_t bodyDark;
};

struct MothPose {
    int facing = -1;     // -1 head to the left, +1 to the right, 0 towards the viewer
    double beat = 0;     // wing angle from straight up, in radians, turning towards the tail
    double spread = 1;   // 1 open wings, smaller folds them
    bool head = false;   // draw the lantern head as part of the body (falls, carriers)
    double headGlow = 1; // 0 dark .. 1 lit .. 2 flaring
    double dim = 0;      // 0 normal .. 1 a shot moth losing its colour
    bool dazed = false;  // eyes shut (falls)
};

void drawMoth(cairo_t* cr, const MothLook& look, const MothPose& pose);
// A whole moth, head included, at (x, y) scaled and tilted: for illustrations.
void drawMothAt(cairo_t* cr, const MothLook& look, MothPose pose, double x, double y, double scale,
                double tilt);
// The lantern head alone, centred on (0, 0); turn 0..1 brings the face round to the viewer.
void drawLanternHead(cairo_t* cr, int facing, double glow, double turn, bool dazed = false);

extern const MothLook kFlyerLook;
extern const MothLook kCarrierLook;
