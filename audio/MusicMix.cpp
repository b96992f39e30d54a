/*
 * Sums the added sources into one stereo block; null and duplicate sources are not added, as a
 * duplicate would sound twice.
 */
#include "audio/MusicMix.h"

#include <algorithm>

void MusicMix::add(MusicSource* source) {
    if (source && !contains(source)) m_sources.push_back(source);
}

void MusicMix::remove(MusicSource* source) {
    std::erase(m_sources, source);
}

bool MusicMix::contains(const MusicSource* source) const {
    return std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end();
}

void MusicMix::render(std::span<float> stereo) {
    if (m_sources.empty()) {
        std::fill(stereo.begin(), stereo.end(), 0.0f);
        return;
    }
    // The usual case, one source, renders straight into the line.
    m_sources.front()->render(stereo);
    // The first source has overwritten the block, so the others go through m_block and are added.
    // The sum is not limited here.
    for (size_t i = 1; i < m_sources.size(); ++i) {
        m_block.resize(stereo.size());
        m_sources[i]->render(m_block);
        for (size_t j = 0; j < stereo.size(); ++j) stereo[j] += m_block[j];
    }
}
