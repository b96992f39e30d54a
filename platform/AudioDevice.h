#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// The sound output of the platform: one device, fed by a mixing callback that fills interleaved
// signed 16-bit frames. Only the audio code calls it.
struct AudioFormat {
    int frequency = 44100; // frames per second
    int channels = 2;      // interleaved channels per frame
    int frames = 1024;     // frames per callback

    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// What the audio code did, as a backend that records may keep it (the headless one does).
struct AudioEvent {
    enum class Kind : uint8_t {
        SoundStarted, // number = sound number, value = attenuation in hundredths of a decibel
        SoundEnded,   // number = sound number
        LineVolume,   // number = mixer line, value = new volume
        MusicCommand, // text = the command string, value = its error code (0 = success)
    };
    Kind kind = Kind::SoundStarted;
    int number = 0;
    int value = 0;
    std::string text;
    uint64_t timeMs = 0; // stamped by the device that records it
};

class AudioDevice {
public:
    // Fills the whole span (frames * channels samples of the obtained format); runs on the
    // device's own thread (SDL) or on the thread that advances the clock (headless).
    using MixCallback = std::function<void(std::span<int16_t>)>;

    virtual ~AudioDevice() = default;

    // Opens the output and starts calling mix; false leaves the program silent (no sound card).
    virtual bool open(const AudioFormat& wanted, MixCallback mix) = 0;
    // Stops the callbacks; after it returns mix is never called again. Safe when not open.
    virtual void close() = 0;
    [[nodiscard]] virtual bool isOpen() const = 0;
    // The format granted by open (the wanted one until then).
    [[nodiscard]] virtual AudioFormat format() const = 0;
    // While locked the mixing callback does not run.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Called by the audio code for everything worth keeping in a log; does nothing by default.
    virtual void record(AudioEvent /*event*/) {}
};
