// The play harness's scripts are written by hand and by tools. Any text is either refused with a
// message or read into events in tick order, each within the ranges the harness relies on.
#include "PlayScript.h"
#include "platform/GamePad.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptParse parsed = parseScript(text);
    if (!parsed.error.empty()) return 0;
    int lastTick = 0;
    for (const ScriptEvent& e : parsed.events) {
        if (e.tick < lastTick || e.tick < 0 || e.line < 1) std::abort();
        lastTick = e.tick;
        if (uint8_t(e.kind) > uint8_t(ScriptEvent::Kind::PadAxis)) std::abort();
        const bool keyed = e.kind == ScriptEvent::Kind::KeyDown || e.kind == ScriptEvent::Kind::KeyUp ||
                           e.kind == ScriptEvent::Kind::Key;
        if (keyed && (e.key < 0 || e.key > 0xFFFF)) std::abort();
        if (e.kind == ScriptEvent::Kind::Char && (e.key < 0 || e.key > 255)) std::abort();
        using K = ScriptEvent::Kind;
        const bool padded = e.kind >= K::PadConnect && e.kind <= K::PadAxis;
        if (padded && e.x < 0) std::abort();
        const bool button = e.kind == K::PadDown || e.kind == K::PadUp || e.kind == K::Pad;
        if (button && (e.key < 0 || e.key >= int(PadButton::Count))) std::abort();
        if (e.kind == K::PadAxis &&
            (e.key < 0 || e.key >= int(PadAxis::Count) || e.y < -32768 || e.y > 32767))
            std::abort();
    }
    return 0;
}
