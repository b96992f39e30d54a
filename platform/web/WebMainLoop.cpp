#include "platform/web/WebMainLoop.h"

#include "app/Application.h"
#include "audio/MusicPlayer.h"
#include "platform/web/WebMusicMci.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPlatform.h"

namespace {
// A round that never comes to a wait (a message that makes another each time) still gives the
// page back its thread.
constexpr int kMostStepsARound = 2000;
} // namespace

void WebMainLoop::round() {
    // Input handled inside a round (the page delivers it while a step runs) waits for the next.
    if (m_inRound || m_ended) return;
    m_inRound = true;
    m_platform.beginRound();
    for (int steps = 0; !m_platform.waited() && steps < kMostStepsARound; ++steps) {
        if (!m_app.loop().step()) {
            m_exitCode = m_app.loop().end();
            m_ended = true;
            web::message("Marshfire", "The game has closed. Reload the page to play again.");
            break;
        }
    }
    if (!m_ended) {
        if (MusicPlayer* music = m_app.musicPlayer()) music->worker().serve();
        WebMusicMci::updateVolume();
        mf_page_wake(m_platform.waited() ? m_platform.waitMs() : 0);
    }
    m_inRound = false;
}
