#include "render/BlitRows.h"

const BlitRows* sse41BlitRows() {
    return nullptr;
}
