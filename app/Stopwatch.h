#pragma once

#include <cstdint>

class Platform;

// Measures laps of work in milliseconds: with the platform's microsecond clock when asked,
// otherwise with its millisecond one.
class Stopwatch {
public:
    Stopwatch(const Platform& platform, bool highResolution);

    void reset() {
        m_laps = 0;
        m_accumulated = 0;
    }
    void start() { m_lapStart = now(); }
    // Ends a lap; returns the time summed over all laps since reset().
    double stop() {
        m_accumulated += now() - m_lapStart;
        ++m_laps;
        return m_accumulated;
    }
    [[nodiscard]] double elapsed() const { return m_accumulated; }
    [[nodiscard]] int laps() const { return m_laps; }
    [[nodiscard]] bool highResolution() const { return m_highResolution; }
    [[nodiscard]] double now() const;

private:
    const Platform& m_platform;
    bool m_highResolution = false;
    int32_t m_laps = 0;
    double m_accumulated = 0;
    double m_lapStart = 0;
};
