#include "server/SubmissionLimiter.h"

#include <algorithm>
#include <cmath>

namespace {

// Addresses tracked before the full buckets are forgotten, and the most ever kept.
constexpr size_t PruneAt = 10'000;
constexpr size_t MaxTracked = 100'000;

} // namespace

int64_t SubmissionLimiter::take(std::string_view address, Clock::time_point now) {
    if (m_perSecond <= 0) return 0;
    std::lock_guard lock(m_mutex);
    if (m_buckets.size() >= PruneAt) forgetIdle(now);
    auto [it, fresh] = m_buckets.try_emplace(std::string(address));
    Bucket& bucket = it->second;
    if (fresh) {
        bucket.tokens = m_burst;
    } else {
        const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
        bucket.tokens = std::min(m_burst, bucket.tokens + std::max(0.0, elapsed) * m_perSecond);
    }
    bucket.updated = now;
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        return 0;
    }
    return std::max<int64_t>(1, int64_t(std::ceil((1 - bucket.tokens) / m_perSecond)));
}

void SubmissionLimiter::forgetIdle(Clock::time_point now) {
    // A bucket that has refilled is the same as no bucket.
    std::erase_if(m_buckets, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
        return entry.second.tokens + elapsed * m_perSecond >= m_burst;
    });
    // A flood from very many addresses: forget them all rather than grow without bound.
    if (m_buckets.size() >= MaxTracked) m_buckets.clear();
}

size_t SubmissionLimiter::trackedAddresses() const {
    std::lock_guard lock(m_mutex);
    return m_buckets.size();
}
