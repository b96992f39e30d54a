#pragma once

#include "server/BoardCache.h"
#include "server/Metrics.h"
#include "server/Storage.h"
#include "server/SubmissionLimiter.h"

#include <httplib.h>
#include <string>

// What every route of the board works with. The board owns all of it and outlives its routes.
struct BoardContext {
    Storage& storage;
    BoardCache& cache;
    Metrics& metrics;
    // Submissions (results, and anything else a client writes) take a token per client address.
    SubmissionLimiter& limiter;
    // Take the client's address from the last X-Forwarded-For entry (behind a proxy of our own).
    bool trustForwardedFor = false;
};

// The address a request came from, as the limiter counts it.
[[nodiscard]] std::string clientAddress(const httplib::Request& request, const BoardContext& context);

// Answers 429 with Retry-After and true when the client has sent too many submissions lately.
[[nodiscard]] bool refuseWhenTooFrequent(const httplib::Request& request, httplib::Response& response,
                                         BoardContext& context);

// Sets an HTML answer.
void sendHtml(httplib::Response& response, int status, std::string body);
