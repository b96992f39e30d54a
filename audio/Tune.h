#pragma once

#include "audio/TuneTiming.h"

#include <cstdint>
#include <utility>

// One tune opened by the sequencer, played live by the synthesizer or from its rendering. The
// sequencer sends it one command at a time; the mixing callback makes its sound.
class Tune {
public:
    enum class Mode { Stopped, Playing, Paused };

    explicit Tune(TuneTiming timing) : m_timing(std::move(timing)) {}
    virtual ~Tune() = default;
    Tune(const Tune&) = delete;
    Tune& operator=(const Tune&) = delete;

    // Starts from the position, or goes on from a pause. A tune played to its end stays stopped.
    virtual void play() = 0;
    // Holds a playing tune at its position; anything else is left as it is.
    virtual void pause() = 0;
    // Stops the tune at micros (within the tune); play goes on from there.
    virtual void seek(int64_t micros) = 0;
    [[nodiscard]] virtual Mode mode() = 0;
    [[nodiscard]] virtual int64_t positionMicros() = 0;

    [[nodiscard]] const TuneTiming& timing() const { return m_timing; }
    [[nodiscard]] int64_t lengthMicros() const { return m_timing.lengthMicros(); }

private:
    TuneTiming m_timing;
};
