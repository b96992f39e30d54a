#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// A token bucket per client address for submissions: burst tokens to start with, refilled at
// perSecond. A rate of 0 switches the limit off.
class SubmissionLimiter {
public:
    using Clock = std::chrono::steady_clock;

    SubmissionLimiter(double perSecond, double burst) : m_perSecond(perSecond), m_burst(burst) {}

    // 0 when address may submit now (and a token is taken), else the whole seconds until it may.
    [[nodiscard]] int64_t take(std::string_view address, Clock::time_point now = Clock::now());

    [[nodiscard]] size_t trackedAddresses() const;

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    void forgetIdle(Clock::time_point now);

    double m_perSecond;
    double m_burst;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};
