#include "platform/web/WebBindings.h"

#include "app/Application.h"
#include "platform/web/CanvasFit.h"
#include "platform/web/StorageFlush.h"
#include "platform/web/WebMainLoop.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {
Application* g_app = nullptr;
WebPlatform* g_platform = nullptr;
WebMainLoop* g_loop = nullptr;
StorageFlush g_flush;

void tellStorageFailure() {
    if (g_flush.takeFailureNotice())
        mf_storage_notice("Your browser would not keep the game's records (options, Top 10, saved game): "
                          "they last until this page is closed.");
}
} // namespace

void bindToPage(Application& app, WebPlatform& platform, WebMainLoop& loop) {
    g_app = &app;
    g_platform = &platform;
    g_loop = &loop;
}

extern "C" {

// The canvas's size on the page for a room of w x h device pixels.
EMSCRIPTEN_KEEPALIVE int mf_fit_width(int w, int h) {
    return CanvasFit::into({w, h}, g_platform ? g_platform->desktopSize() : Point{640, 480}).width;
}

EMSCRIPTEN_KEEPALIVE int mf_fit_height(int w, int h) {
    return CanvasFit::into({w, h}, g_platform ? g_platform->desktopSize() : Point{640, 480}).height;
}

// The ticks the loop has run (frame intervals counted).
EMSCRIPTEN_KEEPALIVE int mf_ticks() {
    return g_app ? int(g_app->loop().intervals()) : 0;
}

EMSCRIPTEN_KEEPALIVE void mf_round() {
    if (g_loop) g_loop->round();
}

EMSCRIPTEN_KEEPALIVE void mf_key(int down, const char* code, const char* key, int numLock, int control,
                                 int meta) {
    if (g_platform) g_platform->keyEvent(down != 0, code, key, numLock != 0, control != 0, meta != 0);
}

EMSCRIPTEN_KEEPALIVE void mf_mouse(int type, int button, int clicks, double x, double y, double w, double h) {
    if (g_platform) g_platform->mouseEvent(type, button, clicks, x, y, w, h);
}

EMSCRIPTEN_KEEPALIVE void mf_mouse_motion(double dx, double dy, double w, double h) {
    if (g_platform) g_platform->mouseMotion(dx, dy, w, h);
}

// A frame's look at the controllers: mf_pads_begin, mf_pad for each standard-layout one (pressed:
// bit i for its button i; sticks from -1 to 1; triggers from 0 to 1), mf_pads_end.
EMSCRIPTEN_KEEPALIVE void mf_pads_begin() {
    if (g_platform) g_platform->padsBegin();
}

EMSCRIPTEN_KEEPALIVE void mf_pad(int index, int pressed, double leftX, double leftY, double rightX,
                                 double rightY, double leftTrigger, double rightTrigger) {
    if (g_platform)
        g_platform->padSeen(index, {.pressed = uint32_t(pressed),
                                    .sticks = {leftX, leftY, rightX, rightY},
                                    .triggers = {leftTrigger, rightTrigger}});
}

EMSCRIPTEN_KEEPALIVE void mf_pads_end() {
    if (g_platform) g_platform->padsEnd();
}

EMSCRIPTEN_KEEPALIVE void mf_active(int active) {
    if (g_platform) g_platform->setActive(active != 0);
}

EMSCRIPTEN_KEEPALIVE void mf_pointer_locked(int locked) {
    if (g_platform) g_platform->setPointerLocked(locked != 0);
}

EMSCRIPTEN_KEEPALIVE void mf_paste(const char* text) {
    if (g_platform) g_platform->pasted(text);
}

EMSCRIPTEN_KEEPALIVE int16_t* mf_audio_mix(int frames) {
    return g_platform ? g_platform->webAudio().mixBlock(frames) : nullptr;
}

// The page is going away: the window closes as on a desktop, so the game is saved as there.
EMSCRIPTEN_KEEPALIVE void mf_leaving() {
    if (!g_platform || !g_loop) return;
    g_platform->requestClose();
    for (int rounds = 0; rounds < 100 && !g_loop->ended(); ++rounds) g_loop->round();
}

EMSCRIPTEN_KEEPALIVE void mf_storage_changed() {
    if (g_flush.recordChanged()) mf_storage_copy();
}

EMSCRIPTEN_KEEPALIVE void mf_storage_copied(int succeeded) {
    if (g_flush.copyEnded(succeeded != 0)) mf_storage_copy();
    tellStorageFailure();
}

// The database could not be opened at all: the records live in memory only.
EMSCRIPTEN_KEEPALIVE void mf_storage_unavailable() {
    (void)g_flush.copyEnded(false);
    tellStorageFailure();
}

// What the play harness reports of a run, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* mf_report() {
    static std::string text;
    nlohmann::json out;
    if (g_app) g_app->report(out);
    out["ended"] = g_loop && g_loop->ended();
    // Frame intervals the loop has counted: the page's tests time the 45 ms tick with it.
    out["intervals"] = g_app ? g_app->loop().intervals() : 0;
    text = out.dump();
    return text.c_str();
}
}
