/*
 * Opens the default SDL output for 16-bit samples and passes each requested buffer to the caller's
 * mixer. The device number doubles as the open flag: while it is zero, close, lock and unlock do
 * nothing.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

bool SdlAudioDevice::open(const AudioFormat& wanted, MixCallback mix) {
    if (m_device || !mix) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    m_mix = std::move(mix);
    SDL_AudioSpec want{};
    want.freq = wanted.frequency;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(wanted.channels);
    want.samples = static_cast<Uint16>(wanted.frames);
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants, the mixer keeps one format.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        m_mix = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_format = {have.freq, have.channels, have.samples};
    // SDL opens a device paused, so the mixer first runs after m_mix and m_format are set.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (!m_device) return;
    // Closing the device ends the callbacks, so clearing m_mix afterwards cannot pull it from
    // under the audio thread.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_mix = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::lock() {
    if (m_device) SDL_LockAudioDevice(m_device);
}

void SdlAudioDevice::unlock() {
    if (m_device) SDL_UnlockAudioDevice(m_device);
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes: a length of 4096 becomes 2048 samples.
    device->m_mix({reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t)});
}
