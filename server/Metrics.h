#pragma once

#include "server/ResultCheck.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

// The board's counters in the Prometheus text format: requests by route and status, results
// accepted (new or already stored) and refused by reason, and a latency histogram per route.
// Routes are the fixed names the router gives, so the number of series stays small.
class Metrics {
public:
    // Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 12> LatencyBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                              0.05,   0.1,   0.25,   0.5,   1,    2.5};

    void countRequest(std::string_view route, int status, double seconds);
    void countAccepted(bool inserted);
    void countRefused(Refusal refusal);

    [[nodiscard]] std::string render() const;

private:
    struct Histogram {
        std::array<uint64_t, LatencyBuckets.size()> buckets{}; // not cumulative; summed when rendered
        uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, int>, uint64_t> m_requests;
    std::map<std::string, Histogram, std::less<>> m_latency;
    uint64_t m_accepted = 0;
    uint64_t m_duplicates = 0;
    std::map<Refusal, uint64_t> m_refused;
};
