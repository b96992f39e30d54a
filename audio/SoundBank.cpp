#include "audio/SoundBank.h"

#include "audio/WaveFile.h"
#include "files/FileLimits.h"
#include "files/RegularFile.h"

#include <new>
#include <optional>
#include <string>

std::unique_ptr<SoundBank> SoundBank::create(int count, Mixer& mixer, const std::filesystem::path& dataDir) {
    auto bank = std::make_unique<SoundBank>(mixer);
    bank->setDirectSound(true);
    for (int i = 0; i < count; ++i) bank->load(i, dataDir / "wav" / (std::to_string(i) + ".wav"));
    return bank;
}

SoundBank::SoundBank(Mixer& mixer)
    : m_mixer(mixer), m_waveVolume(VolumeControl::create(&mixer, VolumeControl::WaveOutput)) {
    m_savedWaveVolume = m_waveVolume->getVolume();
}

SoundBank::~SoundBank() {
    m_sounds.clear();
    // Only the play-once mode changes the line's volume in setLevel, so only there is it put back.
    // A saved -1 means no control was found, and setVolume then does nothing.
    if (m_mode == kPlayOnceMode) m_waveVolume->setVolume(m_savedWaveVolume);
}

bool SoundBank::setDirectSound(bool on) {
    if ((on ? kVoiceMode : kPlayOnceMode) == m_mode) return true;
    if (m_mode == kVoiceMode) {
        for (auto& [number, entry] : m_sounds) entry.buffer.reset();
        m_mode = kPlayOnceMode;
        return true;
    }
    m_mode = kPlayOnceMode;
    // Voices need a running output; without one the bank stays in the play-once mode.
    if (!m_mixer.isOutputOpen()) return false;
    for (auto& [number, entry] : m_sounds) entry.buffer = createBuffer(number, entry);
    m_mode = kVoiceMode;
    return true;
}

bool SoundBank::load(int number, const std::filesystem::path& fileName) {
    if (const auto old = m_sounds.find(number); old != m_sounds.end()) {
        // The old sound's share is given back before the new file is measured. It is gone even if
        // the new file then fails to load.
        m_heldBytes -= old->second.heldBytes;
        m_sounds.erase(old);
    }
    std::optional<std::vector<uint8_t>> bytes = readWholeFile(fileName, FileLimits::SoundFileBytes);
    if (!bytes) return false;
    // The file and its converted samples count against what all the sounds together may hold.
    const auto wave = parseCanonicalWave(*bytes);
    const uint64_t held = bytes->size() + (wave ? mixerSoundBytes(*wave, m_mixer.frequency()) : 0);
    // The subtraction cannot wrap, because m_heldBytes never passes the limit.
    if (held > FileLimits::SoundBankBytes - m_heldBytes) return false;
    SoundEntry entry;
    entry.fileName = fileName;
    entry.bytes = std::move(*bytes);
    entry.heldBytes = held;
    if (m_mode == kVoiceMode) entry.buffer = createBuffer(number, entry);
    m_sounds.emplace(number, std::move(entry));
    m_heldBytes += held;
    return true;
}

std::shared_ptr<const PcmSound> SoundBank::convert(const std::vector<uint8_t>& bytes) const {
    const auto wave = parseCanonicalWave(bytes);
    if (!wave) return nullptr;
    try {
        auto sound = std::make_shared<PcmSound>(toMixerSound(*wave, m_mixer.frequency()));
        if (sound->frames() == 0) return nullptr;
        return sound;
    } catch (const std::bad_alloc&) {
        // A sound whose samples cannot be had is left silent, like one that is missing.
        return nullptr;
    }
}

std::unique_ptr<SoundBank::SoundBuffer> SoundBank::createBuffer(int number, const SoundEntry& entry) const {
    auto sound = convert(entry.bytes);
    if (!sound) return nullptr;
    const Mixer::VoiceId voice = m_mixer.addVoice(std::move(sound), number);
    // A negative id means the mixer gave no voice; play then falls back to the play-once slot for
    // this sound.
    if (voice < 0) return nullptr;
    return std::make_unique<SoundBuffer>(m_mixer, voice);
}

bool SoundBank::hasVoice(int number) const {
    const auto it = m_sounds.find(number);
    return it != m_sounds.end() && it->second.buffer;
}

int SoundBank::attenuationFor(int32_t level) {
    // Linear from -3000 at level 0 to 0 at 0xFFFF. Medium, 0xAAAA, gives 43690 * 3000 / 65535 =
    // 2000, so -1000.
    return static_cast<int>(static_cast<int64_t>(level) * 3000 / 0xFFFF) - 3000;
}

int32_t SoundBank::levelForChoice(int choice) {
    switch (choice) {
    case 0: return 0x0100;
    case 2: return 0xFFFF;
    default: return 0xAAAA;
    }
}

bool SoundBank::play(int number) {
    const auto it = m_sounds.find(number);
    if (it == m_sounds.end() || !m_enabled) return false;
    SoundEntry& entry = it->second;
    if (m_mode == kVoiceMode && entry.buffer)
        return m_mixer.playVoice(entry.buffer->voice(), attenuationFor(m_level));
    // The in-memory copy, played once unless another sound still plays. It is converted once: the
    // game asks for some sounds every frame, and converting a long one each time cost most of a
    // frame's processor time.
    if (!entry.converted || entry.convertedRate != m_mixer.frequency()) {
        entry.converted = convert(entry.bytes);
        entry.convertedRate = m_mixer.frequency();
    }
    return m_mixer.playOnce(entry.converted, number);
}

void SoundBank::setLevel(int choice) {
    m_level = levelForChoice(choice);
    if (m_mode == kPlayOnceMode) m_waveVolume->setVolume(m_level);
}
