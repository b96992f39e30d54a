#include "server/BoardCache.h"

#include <mutex>

std::shared_ptr<const std::string>
BoardCache::get(const std::string& key, int mode, const std::function<std::optional<std::string>()>& render) {
    const size_t slot = isMode(mode) ? size_t(mode) : size_t(AllBoards);
    // Read before rendering: a write that lands while the page is rendered moves the counter on,
    // so the next request renders again instead of keeping a page that may have missed it.
    const uint64_t generation = m_generations[slot].load(std::memory_order_acquire);
    {
        std::shared_lock lock(m_mutex);
        const auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second.generation == generation) return it->second.page;
    }
    auto rendered = render();
    if (!rendered) return nullptr;
    auto page = std::make_shared<const std::string>(std::move(*rendered));
    std::unique_lock lock(m_mutex);
    // Keys come from requests (board and page numbers); the bound keeps a crawler from filling memory.
    if (m_entries.size() >= m_capacity && !m_entries.contains(key)) m_entries.clear();
    m_entries[key] = Entry{generation, page};
    return page;
}

void BoardCache::invalidate(int mode) {
    if (isMode(mode)) m_generations[size_t(mode)].fetch_add(1, std::memory_order_acq_rel);
    m_generations[AllBoards].fetch_add(1, std::memory_order_acq_rel);
}

size_t BoardCache::size() const {
    std::shared_lock lock(m_mutex);
    return m_entries.size();
}
