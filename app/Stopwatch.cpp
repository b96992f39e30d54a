/*
 * Reads the platform clock in milliseconds; the finer clock keeps fractions, so 1500 microseconds
 * give 1.5.
 */
#include "app/Stopwatch.h"

#include "platform/Platform.h"

Stopwatch::Stopwatch(const Platform& platform, bool highResolution)
    : m_platform(platform), m_highResolution(highResolution) {}

double Stopwatch::now() const {
    if (m_highResolution) return double(m_platform.timeUs()) / 1000.0;
    return double(m_platform.timeMs());
}
