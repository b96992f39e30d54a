#pragma once

#include <chrono>
#include <cstddef>

// What the board takes from one client before it answers with an error instead of reading on.
struct HttpLimits {
    size_t requestLine = 8 * 1024; // longer: 414
    size_t head = 16 * 1024;       // the request line and all headers together; larger: 431
    size_t headers = 100;          // more header lines: 431
    size_t body = 16 * 1024;       // larger: 413
    // A whole request, head and body, from its first byte: a client that trickles it slower is
    // answered 408 and dropped, so it cannot hold a worker.
    std::chrono::milliseconds request{10'000};
    // How long a kept-alive connection may wait between requests, and how many it may make.
    std::chrono::milliseconds idle{5'000};
    size_t requestsPerConnection = 100;
    // How long one write may wait for a client that does not read.
    std::chrono::milliseconds write{5'000};
};
