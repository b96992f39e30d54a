#pragma once

#include "server/GameModes.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

// Rendered board pages, each served again until a write changes its board. Every board has a
// change counter; a page remembers the counter it was rendered at and is rendered again once the
// counter has moved. Pages of several boards (the overview) depend on the counter of all of them.
class BoardCache {
public:
    static constexpr int AllBoards = 0;

    explicit BoardCache(size_t capacity = 4096) : m_capacity(capacity) {}

    // The page under key, rendered by render when missing or older than the last change to board
    // mode (AllBoards: to any board). Null when render fails; a failure is not kept.
    [[nodiscard]] std::shared_ptr<const std::string>
    get(const std::string& key, int mode, const std::function<std::optional<std::string>()>& render);

    // Board mode changed: its pages and those of all boards are stale.
    void invalidate(int mode);

    [[nodiscard]] size_t size() const;

private:
    struct Entry {
        uint64_t generation = 0;
        std::shared_ptr<const std::string> page;
    };

    std::array<std::atomic<uint64_t>, ModeCount + 1> m_generations{};
    mutable std::shared_mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    size_t m_capacity;
};
