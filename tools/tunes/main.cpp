// marshfire-render-tune SOUNDFONT IN.mid OUT.ogg: renders a tune through the game's own
// synthesizer, with the settings it plays live with, and keeps it as Ogg Vorbis. The game plays
// the rendering instead of the MIDI file it was made from, which costs far less than rendering the
// tune live and sounds the same whichever soundfont the machine has. The rendering runs on past
// the tune's last event until its notes and reverb have died away.
#include "audio/RenderedTune.h"
#include "audio/Synthesizer.h"
#include "files/FileLimits.h"
#include "files/RegularFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fluidsynth.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <vorbis/vorbisenc.h>

namespace {

constexpr int kRate = 44100; // the mixer's rate
constexpr int kBlockFrames = 1024;
// After the last event: at least this long, at most the longer one, and over once it is silent.
constexpr int kShortestTail = kRate / 10;
constexpr int kLongestTail = 8 * kRate;
// Quality 0.4: about 128 kbit/s.
constexpr float kQuality = 0.4f;

struct Player {
    fluid_player_t* handle;
    ~Player() { delete_fluid_player(handle); }
};

// Interleaved stereo floats of the whole tune and its tail.
std::vector<float> render(Synthesizer& synth, const std::vector<uint8_t>& midi) {
    Player player{new_fluid_player(synth.handle())};
    std::vector<float> out;
    if (!player.handle || fluid_player_add_mem(player.handle, midi.data(), midi.size()) != FLUID_OK)
        return out;
    fluid_player_play(player.handle);
    std::vector<float> block(2 * kBlockFrames);
    int tail = -1; // frames rendered after the last event
    while (tail < kLongestTail) {
        synth.render(block);
        out.insert(out.end(), block.begin(), block.end());
        const int total = fluid_player_get_total_ticks(player.handle);
        if (tail < 0 && total > 0 && fluid_player_get_current_tick(player.handle) >= total) tail = 0;
        if (fluid_player_get_status(player.handle) != FLUID_PLAYER_PLAYING && tail < 0) break; // broken file
        if (tail < 0) continue;
        tail += kBlockFrames;
        // Below the 16-bit output's last step nothing more can be heard.
        float peak = 0;
        for (float v : block) peak = std::max(peak, std::fabs(v));
        if (tail >= kShortestTail && fluid_synth_get_active_voice_count(synth.handle()) == 0 &&
            peak < 0.5f / 32768.0f)
            break;
    }
    return out;
}

// Keeps stereo as Ogg Vorbis in file, with the fingerprint of the MIDI file it was made from.
bool encode(const std::vector<float>& stereo, const std::string& fingerprint, std::ofstream& file) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kRate, kQuality) != 0) return false;
    vorbis_comment comments;
    vorbis_comment_init(&comments);
    const std::string tag(RenderedTune::kSourceTag);
    vorbis_comment_add_tag(&comments, tag.c_str(), fingerprint.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number: the same tune always gives the same bytes.
    ogg_stream_init(&stream,
                    static_cast<int>(std::stoull(fingerprint.substr(0, 8), nullptr, 16) & 0x7FFFFFFF));

    ogg_page page;
    const auto writePage = [&] {
        file.write(reinterpret_cast<const char*>(page.header), page.header_len);
        file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comments, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) writePage();

    const size_t frames = stereo.size() / 2;
    size_t at = 0;
    bool done = false;
    while (!done) {
        const size_t n = std::min<size_t>(kBlockFrames, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = stereo[2 * (at + i)];
                buffer[1][i] = stereo[2 * (at + i) + 1];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage();
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comments);
    vorbis_info_clear(&info);
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: marshfire-render-tune SOUNDFONT IN.mid OUT.ogg\n");
        return 2;
    }
    const std::filesystem::path out = argv[3];
    const auto midi = readWholeFile(argv[2], FileLimits::TuneBytes);
    if (!midi || !fluid_is_midifile(argv[2])) {
        std::fprintf(stderr, "marshfire-render-tune: %s is not a MIDI file\n", argv[2]);
        return 1;
    }
    const auto synth = Synthesizer::create(kRate, argv[1]);
    if (!synth) {
        std::fprintf(stderr, "marshfire-render-tune: cannot load the soundfont %s\n", argv[1]);
        return 1;
    }
    const std::vector<float> stereo = render(*synth, *midi);
    if (stereo.empty()) {
        std::fprintf(stderr, "marshfire-render-tune: cannot play %s\n", argv[2]);
        return 1;
    }
    // Written aside and renamed, so that a build stopped halfway leaves no half a rendering.
    const std::filesystem::path partial = out.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file || !encode(stereo, RenderedTune::sourceFingerprint(*midi), file)) {
            std::fprintf(stderr, "marshfire-render-tune: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "marshfire-render-tune: cannot write %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}
