/*
 * Tracks one running copy and at most one owed; copyEnded makes the owed copy the running one, so
 * its caller must start it on true.
 */
#include "platform/web/StorageFlush.h"

bool StorageFlush::recordChanged() {
    if (m_copying) {
        m_again = true;
        return false;
    }
    m_copying = true;
    return true;
}

bool StorageFlush::copyEnded(bool succeeded) {
    if (!succeeded) m_failed = true;
    m_copying = m_again;
    m_again = false;
    return m_copying;
}

bool StorageFlush::takeFailureNotice() {
    if (!m_failed || m_told) return false;
    m_told = true;
    return true;
}
