/*
 * Keeps the table as the raw bytes of its record, which load and save hand to the store as they
 * are. The accessors decode or encode one place at a time, and the free functions work through
 * them. Inserting relies on scores standing in descending order, since nothing here sorts a loaded
 * record.
 */
#include "files/TopTenTable.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t ScoresOffset = TopTenTable::Places * TopTenTable::NameCapacity;
}

bool TopTenTable::load(const RecordStore& store, GameType gameType, int level, std::string_view emptyName) {
    if (store.read(recordNumber(gameType, level), m_bytes)) return true;
    topTenInit(*this, emptyName);
    return false;
}

bool TopTenTable::save(const RecordStore& store, GameType gameType, int level) const {
    return store.write(recordNumber(gameType, level), m_bytes);
}

std::string_view TopTenTable::name(size_t place) const {
    if (place >= Places) return {};
    const char* p = reinterpret_cast<const char*>(&m_bytes[place * NameCapacity]);
    // The bound of 29 keeps the view inside its own row even when the record lacks a terminator.
    // The view points into the table, so a later setEntry on that place changes it.
    return {p, strnlen(p, NameCapacity - 1)};
}

int32_t TopTenTable::score(size_t place) const {
    if (place >= Places) return 0;
    const uint8_t* p = &m_bytes[ScoresOffset + place * 4];
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void TopTenTable::setEntry(size_t place, std::string_view name, int32_t score) {
    if (place >= Places) return;
    uint8_t* n = &m_bytes[place * NameCapacity];
    // Clearing the whole row terminates the name and wipes the tail of a longer one stored before.
    std::memset(n, 0, NameCapacity);
    // An empty view may have no data at all, which memcpy must not be given even for no bytes.
    if (!name.empty()) std::memcpy(n, name.data(), std::min(name.size(), NameCapacity - 1));
    uint8_t* s = &m_bytes[ScoresOffset + place * 4];
    const auto u = uint32_t(score);
    for (size_t i = 0; i < 4; ++i) s[i] = uint8_t(u >> (8 * i));
}

void topTenInit(TopTenTable& table, std::string_view emptyName) {
    for (size_t p = 0; p < TopTenTable::Places; ++p) table.setEntry(p, emptyName, 0);
}

bool topTenQualifies(const TopTenTable& table, int32_t score) {
    return score != 0 && score >= table.score(TopTenTable::Places - 1);
}

void topTenInsert(TopTenTable& table, std::string_view name, int32_t score, std::string_view anonymousName) {
    if (!topTenQualifies(table, score)) return;
    size_t position = 0;
    // Ends one below the last equal or better score: 70 entered into 90, 70, 50 gets position 2.
    for (size_t p = 0; p < TopTenTable::Places; ++p)
        if (table.score(p) >= score) position = p + 1;
    // An equal score of a full table has no place below the tenth: it replaces the tenth.
    position = std::min(position, TopTenTable::Places - 1);
    // Works from the bottom up, so each row is copied down before it is overwritten.
    for (size_t p = TopTenTable::Places - 1; p > position; --p) {
        const std::string above(table.name(p - 1));
        table.setEntry(p, above, table.score(p - 1));
    }
    if (name.empty()) name = anonymousName;
    table.setEntry(position, name, score);
}
