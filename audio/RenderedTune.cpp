/*
 * Plays a tune by decoding an Ogg Vorbis stream held in memory, a block at a time. open checks the
 * stream against the mixer and the MIDI bytes and gives back a tune at rest; play, pause and seek
 * then set the position and flags that render acts on. The tune's position and the decoder's own
 * place are kept apart, because a fade out decodes on past the point where the tune stopped. The
 * mixer's render lock guards this shared state.
 */
#include "audio/RenderedTune.h"

#include "audio/Mixer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace {

// A pause, a seek and a resume ramp over 10 ms instead of cutting the wave, which would click.
constexpr int kFadeFrames = 441;

// at stays within bytes.size(): reads stop at the end and seeks outside are refused, so the
// subtraction in readMemory cannot wrap.
struct Memory {
    std::vector<uint8_t> bytes;
    size_t at = 0;
};

size_t readMemory(void* into, size_t size, size_t count, void* source) {
    auto& m = *static_cast<Memory*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (m.bytes.size() - m.at) / size);
    std::memcpy(into, m.bytes.data() + m.at, n * size);
    m.at += n * size;
    return n;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<Memory*>(source);
    const auto size = static_cast<ogg_int64_t>(m.bytes.size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(m.at);
    if (whence == SEEK_END) to += size;
    if (to < 0 || to > size) return -1;
    m.at = static_cast<size_t>(to);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

} // namespace

struct RenderedTune::Decoder {
    // file keeps a pointer to memory, so a Decoder must stay at one address once opened. The
    // destructor body runs before the members are destroyed, so ov_clear still finds memory alive.
    Memory memory;
    OggVorbis_File file{};
    bool opened = false;
    int channels = 0;
    int64_t frames = 0;

    ~Decoder() {
        if (opened) ov_clear(&file);
    }
};

std::string RenderedTune::sourceFingerprint(std::span<const uint8_t> midi) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (uint8_t b : midi) hash = (hash ^ b) * 0x100000001b3u;
    // Sixteen digits and the terminator. Leading zeros are kept, because open compares the text as
    // a whole.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::unique_ptr<RenderedTune> RenderedTune::open(Mixer& mixer, std::vector<uint8_t> ogg,
                                                 std::span<const uint8_t> midi, TuneTiming timing) {
    auto decoder = std::make_unique<Decoder>();
    decoder->memory.bytes = std::move(ogg);
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&decoder->memory, &decoder->file, nullptr, 0, callbacks) != 0) return nullptr;
    decoder->opened = true;
    const vorbis_info* info = ov_info(&decoder->file, -1);
    // render copies decoded frames to the mixer one for one, with no change of rate.
    if (!info || info->rate != mixer.frequency() || (info->channels != 1 && info->channels != 2))
        return nullptr;
    decoder->channels = info->channels;
    decoder->frames = ov_pcm_total(&decoder->file, -1);
    // A rendering that ends before its tune's last event was cut short: the tune plays live.
    if (decoder->frames < timing.lengthMicros() * info->rate / 1'000'000) return nullptr;

    vorbis_comment* comments = ov_comment(&decoder->file, -1);
    const std::string tag(kSourceTag);
    const char* source = comments ? vorbis_comment_query(comments, tag.c_str(), 0) : nullptr;
    if (!source || sourceFingerprint(midi) != source) return nullptr;
    return std::unique_ptr<RenderedTune>(new RenderedTune(mixer, std::move(decoder), std::move(timing)));
}

// m_endFrame needs the base class's length and m_rate, so both must be initialised before it. A
// tune of 2 seconds at 44100 frames a second gives 88200.
RenderedTune::RenderedTune(Mixer& mixer, std::unique_ptr<Decoder> decoder, TuneTiming timing)
    : Tune(std::move(timing)), m_mixer(mixer), m_decoder(std::move(decoder)), m_rate(mixer.frequency()),
      m_endFrame(lengthMicros() * m_rate / 1'000'000) {}

RenderedTune::~RenderedTune() = default;

void RenderedTune::play() {
    auto rendering = m_mixer.lockRendering();
    if (m_moving) return; // playing, or played to its end
    // A fade out moves the decoder past m_position: paused at frame 44100, it may stand at 44541,
    // and going on from there would skip 441 frames.
    realign();
    if (m_position > 0) m_fadeIn = kFadeFrames;
    m_fadeOut = 0;
    m_moving = true;
    m_paused = false;
}

void RenderedTune::pause() {
    auto rendering = m_mixer.lockRendering();
    if (!m_moving || ended()) return;
    m_moving = false;
    m_paused = true;
    m_fadeOut = kFadeFrames;
}

void RenderedTune::seek(int64_t micros) {
    auto rendering = m_mixer.lockRendering();
    // The decoder is left where it was, so the fade out continues the old sound; play moves it to
    // the new position.
    if (m_moving) m_fadeOut = kFadeFrames;
    m_moving = false;
    m_paused = false;
    // The first frame at or after micros, so that a position told is a position found again.
    m_position = std::clamp<int64_t>((micros * m_rate + 999'999) / 1'000'000, 0, m_endFrame);
}

Tune::Mode RenderedTune::mode() {
    auto rendering = m_mixer.lockRendering();
    if (m_paused) return Mode::Paused;
    return m_moving && !ended() ? Mode::Playing : Mode::Stopped;
}

int64_t RenderedTune::positionMicros() {
    auto rendering = m_mixer.lockRendering();
    // Rounded down here and up in seek: at 44100, frame 1 is told as 22 microseconds, and seek(22)
    // gives frame 1 again.
    return std::min(m_position, m_endFrame) * 1'000'000 / m_rate;
}

void RenderedTune::realign() {
    if (m_decoderAt == m_position) return;
    // Past the rendering's end, or after a failed seek, there is nothing to decode: render gives
    // silence while the position still runs to the tune's end.
    m_decoderDone = m_position >= m_decoder->frames || ov_pcm_seek(&m_decoder->file, m_position) != 0;
    m_decoderAt = m_position;
}

size_t RenderedTune::decode(std::span<float> stereo, size_t frames) {
    size_t done = 0;
    int failures = 0;
    while (done < frames && !m_decoderDone) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&m_decoder->file, &pcm, static_cast<int>(frames - done), &section);
        if (got == OV_HOLE && ++failures < 8) continue; // a damaged page: the stream goes on after it
        if (got <= 0) {
            m_decoderDone = true;
            break;
        }
        const float* left = pcm[0];
        const float* right = pcm[m_decoder->channels - 1];
        float* out = stereo.data() + 2 * done;
        for (long i = 0; i < got; ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        done += static_cast<size_t>(got);
    }
    m_decoderAt += static_cast<int64_t>(done);
    return done;
}

void RenderedTune::render(std::span<float> stereo) {
    const size_t frames = stereo.size() / 2;
    size_t made = 0;
    if (m_moving) {
        made = decode(stereo, frames);
        // Past the end of the rendering the tune goes on in silence, so that it still ends.
        m_position += static_cast<int64_t>(frames);
        // The count carries over between blocks: with blocks of 256 frames it goes 441, 185, 0,
        // while the gain climbs from 0.
        for (size_t i = 0; m_fadeIn > 0 && i < made; ++i, --m_fadeIn) {
            const float gain = 1.0f - static_cast<float>(m_fadeIn) / kFadeFrames;
            stereo[2 * i] *= gain;
            stereo[2 * i + 1] *= gain;
        }
    } else if (m_fadeOut > 0) {
        made = decode(stereo, std::min(frames, static_cast<size_t>(m_fadeOut)));
        for (size_t i = 0; i < made; ++i) {
            const float gain = static_cast<float>(m_fadeOut - static_cast<int>(i)) / kFadeFrames;
            stereo[2 * i] *= gain;
            stereo[2 * i + 1] *= gain;
        }
        // A finished decoder cannot supply the rest of the fade, so the fade ends there.
        // m_position is left alone, which lets play resume where the pause fell.
        m_fadeOut = m_decoderDone ? 0 : m_fadeOut - static_cast<int>(made);
    }
    std::fill(stereo.begin() + static_cast<std::ptrdiff_t>(2 * made), stereo.end(), 0.0f);
}
