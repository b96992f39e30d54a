/*
 * Holds the options as 120 raw bytes and hands them to a RecordStore unchanged. The constructor
 * and a failed load both end in setDefaults. The score and the last name are packed and unpacked
 * here, so their layout does not depend on the machine's byte order.
 */
#include "files/OptionsRecord.h"

#include <algorithm>
#include <cstring>

OptionsRecord::OptionsRecord() {
    setDefaults();
}

void OptionsRecord::setDefaults() {
    const uint8_t keep108 = m_bytes[108];
    uint8_t keepAlignment[3];
    std::memcpy(keepAlignment, &m_bytes[113], 3);

    m_bytes.fill(0);
    m_bytes[GameType] = uint8_t(::GameType::Sniper);
    m_bytes[Sound] = 1;
    m_bytes[Music] = 1;
    m_bytes[Volume] = 1;
    m_bytes[Controls] = 1;
    m_bytes[102] = 1;
    m_bytes[ControlsTip] = 1;
    m_bytes[Showcase] = 1;
    m_bytes[111] = 1;

    m_bytes[108] = keep108;
    std::memcpy(&m_bytes[113], keepAlignment, 3);
}

bool OptionsRecord::load(const RecordStore& store) {
    // A short file has already overwritten the start of m_bytes when read returns false, so the
    // defaults must be written over it.
    if (store.read(RecordNumber, m_bytes)) return true;
    setDefaults();
    return false;
}

bool OptionsRecord::save(const RecordStore& store) const {
    return store.write(RecordNumber, m_bytes);
}

// Least significant byte first: 2C 01 00 00 gives 0x12C, which is 300.
int32_t OptionsRecord::score() const {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | m_bytes[Score + size_t(i)];
    return int32_t(v);
}

void OptionsRecord::setScore(int32_t v) {
    const auto u = uint32_t(v);
    for (size_t i = 0; i < 4; ++i) m_bytes[Score + i] = uint8_t(u >> (8 * i));
}

std::string_view OptionsRecord::lastName() const {
    const char* p = reinterpret_cast<const char*>(&m_bytes[LastName]);
    return {p, strnlen(p, NameCapacity - 1)};
}

void OptionsRecord::setLastName(std::string_view name) {
    const size_t n = std::min(name.size(), NameCapacity - 1);
    // Clearing all 30 bytes removes the tail of a longer old name and supplies the terminator.
    std::memset(&m_bytes[LastName], 0, NameCapacity);
    std::memcpy(&m_bytes[LastName], name.data(), n);
}
