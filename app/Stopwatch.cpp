#include "app/Stopwatch.h"

#include "platform/Platform.h"

Stopwatch::Stopwatch(const Platform& platform, bool highResolution) : m_platform(platform) {
    if (highResolution) {
        const uint64_t frequency = platform.performanceFrequency();
        if (frequency != 0) {
            m_highResolution = true;
            m_msPerCount = 1000.0 / double(frequency);
        }
    }
}

double Stopwatch::now() const {
    if (m_highResolution) return double(m_platform.performanceCounter()) * m_msPerCount;
    return double(m_platform.timeMs());
}
