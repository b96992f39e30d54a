#pragma once

#include "audio/MusicSource.h"

#include <span>
#include <vector>

// The sum of the sequencer's sound for the mixer's synthesizer line: the synthesizer, while a tune
// plays live, and each tune playing from its rendering. Changed under the mixer's render lock.
class MusicMix final : public MusicSource {
public:
    void add(MusicSource* source);
    void remove(MusicSource* source);
    [[nodiscard]] bool empty() const { return m_sources.empty(); }
    [[nodiscard]] bool contains(const MusicSource* source) const;

    void render(std::span<float> stereo) override;

private:
    std::vector<MusicSource*> m_sources;
    std::vector<float> m_block;
};
