#pragma once

#include "audio/MusicSource.h"
#include "audio/Tune.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Mixer;

// A tune played from its rendering: Ogg Vorbis made at build time from the MIDI file beside it,
// decoded a block at a time by the mixing callback. It costs a small part of what the
// synthesizer costs live, needs no soundfont and sounds the same on every machine.
class RenderedTune final : public Tune, public MusicSource {
public:
    // The comment that names the MIDI file a rendering was made from.
    static constexpr std::string_view kSourceTag = "MIDI_FNV1A64";
    // What kSourceTag holds for a MIDI file: its FNV-1a hash, 16 hexadecimal digits.
    [[nodiscard]] static std::string sourceFingerprint(std::span<const uint8_t> midi);

    // Null unless ogg is an Ogg Vorbis stream at the mixer's rate, of one or two channels, made
    // from exactly these MIDI bytes (a replaced tune is not played from an old rendering) and
    // lasting at least as long as the tune.
    [[nodiscard]] static std::unique_ptr<RenderedTune> open(Mixer& mixer, std::vector<uint8_t> ogg,
                                                            std::span<const uint8_t> midi, TuneTiming timing);
    ~RenderedTune() override;

    void play() override;
    void pause() override;
    void seek(int64_t micros) override;
    [[nodiscard]] Mode mode() override;
    [[nodiscard]] int64_t positionMicros() override;
    // The mixing callback, under the mixer's render lock.
    void render(std::span<float> stereo) override;

private:
    struct Decoder;
    RenderedTune(Mixer& mixer, std::unique_ptr<Decoder> decoder, TuneTiming timing);
    // Decodes up to frames into stereo; fewer at the end of the stream.
    size_t decode(std::span<float> stereo, size_t frames);
    // Puts the decoder at the position, for play after a pause or a seek.
    void realign();
    [[nodiscard]] bool ended() const { return m_moving && m_position >= m_endFrame; }

    Mixer& m_mixer;
    std::unique_ptr<Decoder> m_decoder;
    int m_rate;
    int64_t m_endFrame;         // where the tune's last event sounds; the rendering goes on to its tail
    int64_t m_position = 0;     // frames played
    int64_t m_decoderAt = 0;    // the next frame the decoder gives
    bool m_decoderDone = false; // the stream has ended (or failed) at m_decoderAt
    bool m_moving = false;
    bool m_paused = false;
    int m_fadeIn = 0;  // frames left of the fade in after a resume
    int m_fadeOut = 0; // frames left of the fade out after a pause or a seek
};
