/*
 * Declares the functions through which C++ calls out to the page, with C linkage so that their
 * names stay unmangled. The small wrappers in namespace web pass their arguments on.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the C++ side asks of the page (platform/web/page/library.js). All of it runs on the
// page's one thread.
class WebAudioDevice;

extern "C" {
void mf_page_init(int width, int height);
// rgba is the start of the whole picture, not of the rectangle; x and y are picture pixels.
void mf_page_paint(const uint8_t* rgba, int x, int y, int width, int height);
void mf_page_cursor(int visible, int lock);
void mf_page_set_title(const char* title);
void mf_page_message(const char* caption, const char* text);
int mf_page_fullscreen(int on);
void mf_page_clipboard_write(const char* text);
void mf_page_open_url(const char* url);
void mf_page_wake(int ms);
int mf_audio_open(WebAudioDevice* device, int frequency, int channels);
void mf_audio_close();
// A negative result means there is no recording to play.
int mf_music_open(const char* url);
void mf_music_play(int tune);
void mf_music_pause(int tune);
void mf_music_close(int tune);
int mf_music_state(int tune);
void mf_music_volume(double gain);
void mf_storage_copy();
void mf_storage_notice(const char* text);
}

namespace web {
inline int openAudio(WebAudioDevice* device, int frequency, int channels) {
    return mf_audio_open(device, frequency, channels);
}
inline void closeAudio() {
    mf_audio_close();
}
// A string_view need not end in a zero byte, hence the copies; they last only until the call
// returns.
inline void message(std::string_view caption, std::string_view text) {
    mf_page_message(std::string(caption).c_str(), std::string(text).c_str());
}
} // namespace web
