/*
 * Adds up effects and music for each device block and scales them by the line volumes. The device
 * calls mix on its own terms, so voices are guarded by one lock, the music source by another, and
 * volumes and mutes are atomics. mix takes the two locks one after the other, never nested. Sums
 * stay in 32 bits until the end, where they are clamped to 16.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

Mixer::Mixer(AudioDevice* device) : m_device(device) {
    for (auto& v : m_volume) v = kVolumeMaximum;
    for (auto& m : m_muted) m = false;
    if (m_device) m_format = m_device->format();
}

Mixer::~Mixer() {
    // The device's callback captures this object, so the output is closed before the members go.
    stop();
}

bool Mixer::start(const AudioFormat& wanted) {
    if (!m_device || m_outputOpen) return m_outputOpen;
    // The callback may run before open returns: it must already see the format it will get.
    m_format = wanted;
    if (!m_device->open(wanted, [this](std::span<int16_t> out) { mix(out); })) return false;
    const AudioFormat got = m_device->format();
    // The mixing code handles one or two channels; another layout is refused.
    if (got.channels != 1 && got.channels != 2) {
        m_device->close();
        return false;
    }
    // The device may grant another format than the one asked for. mix reads m_format, so the
    // change is made under the device's lock.
    if (!(got == wanted)) {
        m_device->lock();
        m_format = got;
        m_device->unlock();
    }
    m_outputOpen = true;
    return true;
}

void Mixer::stop() {
    if (!m_outputOpen) return;
    m_device->close();
    m_outputOpen = false;
}

int32_t Mixer::gainForAttenuation(int attenuation) {
    if (attenuation >= 0) return 0x10000;
    if (attenuation <= -10000) return 0;
    // 2000 hundredths of a decibel are a factor of ten in amplitude: -2000 gives 6554, and -600
    // gives 32846, about half.
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, attenuation / 2000.0)));
}

int32_t Mixer::lineGain(Line line) const {
    const auto i = static_cast<size_t>(line);
    if (m_muted[i]) return 0;
    // Volume 0..0xFFFF maps linearly onto 0..0x10000.
    const int v = m_volume[i];
    // The added top bit lets full volume reach exactly one: 0xFFFF + 1 = 0x10000, while 0x7FFF
    // stays as it is.
    return v + (v >> 15);
}

// Needs m_voiceLock held. The position stays below the sound's length, since empty sounds are
// refused at play and a finished voice goes back to 0; the subtraction for left therefore cannot
// wrap.
void Mixer::mixVoice(Voice& voice, std::span<int32_t> acc, int32_t gain) {
    const PcmSound& s = *voice.sound;
    const size_t outChannels = static_cast<size_t>(m_format.channels);
    const size_t frames = acc.size() / outChannels;
    const size_t left = s.frames() - voice.position;
    const size_t n = std::min(frames, left);
    const int16_t* src = s.samples.data() + voice.position * static_cast<size_t>(s.channels);
    // Both gains are in 1/65536, so the product is shifted back: 0x8000 times 0x8000 gives 0x4000.
    // The 64-bit type keeps it from overflowing.
    const int64_t g = (static_cast<int64_t>(voice.gain) * gain) >> 16;
    int32_t* dst = acc.data();
    if (s.channels == 1) {
        for (size_t i = 0; i < n; ++i) {
            const auto v = static_cast<int32_t>((src[i] * g) >> 16);
            for (size_t c = 0; c < outChannels; ++c) *dst++ += v;
        }
    } else if (outChannels == 2) {
        for (size_t i = 0; i < 2 * n; ++i) dst[i] += static_cast<int32_t>((src[i] * g) >> 16);
    } else {
        // Stereo into mono takes the average; the extra bit of shift halves the sum, so 1000 and
        // 3000 at full gain add 2000.
        for (size_t i = 0; i < n; ++i)
            dst[i] += static_cast<int32_t>(((src[2 * i] + src[2 * i + 1]) * g) >> 17);
    }
    voice.position += n;
    if (voice.position >= s.frames()) {
        voice.playing = false;
        voice.position = 0;
        record({AudioEvent::Kind::SoundEnded, voice.tag, 0, {}, 0});
    }
}

void Mixer::mix(std::span<int16_t> out) {
    m_acc.assign(out.size(), 0);
    const int32_t master = lineGain(Line::Speakers);
    const auto effects =
        static_cast<int32_t>((static_cast<int64_t>(lineGain(Line::WaveOutput)) * master) >> 16);
    {
        std::scoped_lock guard(m_voiceLock);
        for (auto& v : m_voices)
            if (v.playing) mixVoice(v, m_acc, effects);
        if (m_once.playing) mixVoice(m_once, m_acc, effects);
    }
    {
        // Held through the whole render, so a thread that owns lockRendering() can change the
        // source between blocks.
        std::scoped_lock guard(m_renderLock);
        if (m_music) {
            const size_t frames = out.size() / static_cast<size_t>(m_format.channels);
            m_musicBlock.assign(frames * 2, 0.0f);
            m_music->render(m_musicBlock);
            const float gain =
                32767.0f *
                static_cast<float>((static_cast<int64_t>(lineGain(Line::Synthesizer)) * master) >> 16) /
                65536.0f;
            if (m_format.channels == 2) {
                for (size_t i = 0; i < m_acc.size(); ++i)
                    m_acc[i] += static_cast<int32_t>(m_musicBlock[i] * gain);
            } else {
                for (size_t i = 0; i < frames; ++i)
                    m_acc[i] +=
                        static_cast<int32_t>((m_musicBlock[2 * i] + m_musicBlock[2 * i + 1]) * 0.5f * gain);
            }
        }
    }
    // Clamping only the finished sum lets loud parts cancel: 30000 + 10000 - 20000 comes out as
    // 20000, while 40000 becomes 32767.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(m_acc[i], -32768, 32767));
}

int Mixer::lineVolume(Line line) const {
    return m_volume[static_cast<size_t>(line)];
}

void Mixer::setLineVolume(Line line, int volume) {
    if (volume < kVolumeMinimum || volume > kVolumeMaximum) return;
    m_volume[static_cast<size_t>(line)] = volume;
    record({AudioEvent::Kind::LineVolume, static_cast<int>(line), volume, {}, 0});
    // Called on the caller's thread after the new value is stored, so the listener can read it
    // back.
    if (m_listener) m_listener(*this, volumeControlId(line));
}

void Mixer::setLineMuted(Line line, bool muted) {
    m_muted[static_cast<size_t>(line)] = muted;
}

Mixer::VoiceId Mixer::addVoice(std::shared_ptr<const PcmSound> sound, int tag) {
    if (!sound) return -1;
    std::scoped_lock guard(m_voiceLock);
    // An id is an index into m_voices. Freed slots are reused and the vector is not shortened, so
    // other ids stay valid, but an id must be dropped once its voice is removed.
    auto slot = std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.used; });
    if (slot == m_voices.end()) slot = m_voices.insert(m_voices.end(), Voice{});
    *slot = Voice{std::move(sound), 0, 0x10000, tag, true, false};
    return static_cast<VoiceId>(slot - m_voices.begin());
}

void Mixer::removeVoice(VoiceId voice) {
    std::scoped_lock guard(m_voiceLock);
    if (voice >= 0 && static_cast<size_t>(voice) < m_voices.size())
        m_voices[static_cast<size_t>(voice)] = Voice{};
}

bool Mixer::playVoice(VoiceId voice, int attenuation) {
    bool started = false;
    int tag = 0;
    {
        std::scoped_lock guard(m_voiceLock);
        if (voice < 0 || static_cast<size_t>(voice) >= m_voices.size()) return false;
        Voice& v = m_voices[static_cast<size_t>(voice)];
        if (!v.used || v.sound->frames() == 0) return false;
        // Set for a voice already playing too: a repeated play changes its loudness without
        // restarting it or recording another start.
        v.gain = gainForAttenuation(attenuation);
        started = !v.playing;
        v.playing = true;
        tag = v.tag;
    }
    if (started) record({AudioEvent::Kind::SoundStarted, tag, attenuation, {}, 0});
    return true;
}

bool Mixer::playOnce(std::shared_ptr<const PcmSound> sound, int tag) {
    if (!sound || sound->frames() == 0) return false;
    {
        std::scoped_lock guard(m_voiceLock);
        if (m_once.playing) return false;
        m_once = Voice{std::move(sound), 0, 0x10000, tag, true, true};
    }
    record({AudioEvent::Kind::SoundStarted, tag, 0, {}, 0});
    return true;
}

void Mixer::setMusicSource(MusicSource* source) {
    // Waits for a block in progress, so once this returns the former source is no longer rendered
    // from here. Must not be called while holding lockRendering().
    std::scoped_lock guard(m_renderLock);
    m_music = source;
}

void Mixer::record(AudioEvent event) const {
    if (m_device) m_device->record(std::move(event));
}
