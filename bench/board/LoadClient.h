#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A closed-loop HTTP/1.1 load generator: each connection sends one request, waits for the whole
// answer, and sends the next, for a fixed time. Connections are kept alive and opened again when
// the server closes one.
struct LoadOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    int connections = 64;
    std::chrono::milliseconds duration{5000};
    // The path and query of request number n (numbered across all connections, from 0).
    std::function<std::string(uint64_t n)> target;
};

struct LoadResult {
    double seconds = 0;
    uint64_t requests = 0;          // answered, whatever the status
    std::map<int, uint64_t> status; // answers by status code
    uint64_t connectFailures = 0;
    uint64_t brokenAnswers = 0; // connections that closed or sent garbage mid-answer
    std::vector<double> latenciesMs;

    [[nodiscard]] uint64_t ok() const;     // 2xx answers
    [[nodiscard]] uint64_t errors() const; // everything that was not a 2xx answer
    [[nodiscard]] double perSecond() const { return seconds > 0 ? double(ok()) / seconds : 0; }
    // The latency below which fraction (0 to 1) of the answers came; latencies must be sorted.
    [[nodiscard]] double percentileMs(double fraction) const;
};

[[nodiscard]] LoadResult runLoad(const LoadOptions& options);
