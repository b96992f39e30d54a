/*
 * Connects the page's audio output to the mix callback, taking the block length from the page;
 * opening again closes the old output first.
 */
#include "platform/web/WebAudioDevice.h"

#include "platform/web/WebPage.h"

bool WebAudioDevice::open(const AudioFormat& wanted, MixCallback mix) {
    close();
    const int frames = web::openAudio(this, wanted.frequency, wanted.channels);
    if (frames <= 0) return false;
    m_format = wanted;
    m_format.frames = frames;
    m_mix = std::move(mix);
    m_open = true;
    return true;
}

void WebAudioDevice::close() {
    if (!m_open) return;
    web::closeAudio();
    m_open = false;
    m_mix = nullptr;
}

int16_t* WebAudioDevice::mixBlock(int frames) {
    // Zeroed each time, so a closed device gives silence. The returned pointer holds until a later
    // call resizes the block.
    m_block.assign(size_t(frames) * size_t(m_format.channels), 0);
    if (m_open && m_mix) m_mix(m_block);
    return m_block.data();
}
