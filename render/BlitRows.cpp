/*
 * Hands out the row set in force: the selected one, else the widest the processor supports, probed
 * once on first use.
 */
#include "render/BlitRows.h"

namespace {

const BlitRows* detectFastest() {
    if (const BlitRows* rows = avx2BlitRows()) return rows;
    if (const BlitRows* rows = sse41BlitRows()) return rows;
    return &plainBlitRows();
}

const BlitRows* g_selected = nullptr;

} // namespace

const BlitRows& activeBlitRows() {
    static const BlitRows* const fastest = detectFastest();
    return g_selected ? *g_selected : *fastest;
}

// Only the pointer is kept, so the set must outlive its selection.
void selectBlitRows(const BlitRows* rows) {
    g_selected = rows;
}
