#pragma once

#include "files/GameType.h"
#include "files/RecordStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The ten best results of one game type and level, in its exact 340-byte record: ten names of
// 30 bytes (zero-terminated, at most 29 characters), then ten little-endian 32-bit scores, where
// 0 marks an empty place.
class TopTenTable {
public:
    static constexpr size_t Places = 10;
    static constexpr size_t NameCapacity = 30;
    static constexpr size_t Size = Places * NameCapacity + Places * 4;

    // 100 + 400 x game type + 3 x level.
    [[nodiscard]] static constexpr int recordNumber(GameType gameType, int level) {
        return 100 + 400 * int(gameType) + 3 * level;
    }

    // A table holding zero bytes; call topTenInit for the initial contents.
    TopTenTable() = default;

    // Reads the record of this type and level. On failure the table holds the initial contents,
    // every name emptyName.
    bool load(const RecordStore& store, GameType gameType, int level, std::string_view emptyName = {});
    bool load(const RecordStore&, GameType, int, std::nullptr_t) = delete; // a null name is no name
    [[nodiscard]] bool save(const RecordStore& store, GameType gameType, int level) const;

    // Place 0 is the best. The name stops at its first zero byte and at 29 characters.
    [[nodiscard]] std::string_view name(size_t place) const;
    [[nodiscard]] int32_t score(size_t place) const;
    // Stores at most 29 characters of the name.
    void setEntry(size_t place, std::string_view name, int32_t score);

    [[nodiscard]] const std::array<uint8_t, Size>& bytes() const { return m_bytes; }
    [[nodiscard]] std::array<uint8_t, Size>& bytes() { return m_bytes; }

private:
    std::array<uint8_t, Size> m_bytes{};
};

// Every name emptyName (the interface's "Empty" in the player's language), every score 0.
void topTenInit(TopTenTable& table, std::string_view emptyName = {});
void topTenInit(TopTenTable&, std::nullptr_t) = delete;
// A zero score never qualifies; any other qualifies when it is at least the tenth score.
[[nodiscard]] bool topTenQualifies(const TopTenTable& table, int32_t score);
// Puts a qualifying score below every place with a greater or equal score and moves the places
// under it down by one, losing the tenth. A score equal to the tenth of a full table takes the
// tenth place. An empty name becomes anonymousName (the interface's word in the player's language); a
// longer name is cut to 29 characters.
void topTenInsert(TopTenTable& table, std::string_view name, int32_t score,
                  std::string_view anonymousName = "Anonymous");
void topTenInsert(TopTenTable&, std::string_view, int32_t, std::nullptr_t) = delete;
