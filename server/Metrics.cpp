/*
 * Counts requests, accepted results and refused results as they happen and writes the totals out
 * as text on demand. The counting methods and render() take the same mutex, so one rendering shows
 * one consistent moment and counting waits while it runs. A request lands in at most one latency
 * bucket; render() turns those separate counts into the running totals a Prometheus histogram
 * needs.
 */
#include "server/Metrics.h"

#include <cstdio>

namespace {

// Six significant digits without trailing zeros: 0.0005 stays 0.0005 and 1.0 becomes 1. The
// longest result fits well within the 32 bytes.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

} // namespace

void Metrics::countRequest(std::string_view route, int status, double seconds) {
    std::lock_guard lock(m_mutex);
    ++m_requests[{std::string(route), status}];
    auto it = m_latency.find(route);
    if (it == m_latency.end()) it = m_latency.emplace(std::string(route), Histogram{}).first;
    Histogram& h = it->second;
    for (size_t i = 0; i < LatencyBuckets.size(); ++i) {
        // The first bound that holds the time gets the request: 0.003 s goes to index 3 (0.005). A
        // time above 2.5 s enters no bucket and shows only in count and sum.
        if (seconds <= LatencyBuckets[i]) {
            ++h.buckets[i];
            break;
        }
    }
    ++h.count;
    h.sum += seconds;
}

void Metrics::countAccepted(bool inserted) {
    std::lock_guard lock(m_mutex);
    ++(inserted ? m_accepted : m_duplicates);
}

void Metrics::countRefused(Refusal refusal) {
    std::lock_guard lock(m_mutex);
    ++m_refused[refusal];
}

std::string Metrics::render() const {
    std::lock_guard lock(m_mutex);
    std::string out;
    out += "# HELP marshfire_board_requests_total HTTP requests answered, by route and status.\n"
           "# TYPE marshfire_board_requests_total counter\n";
    for (const auto& [key, count] : m_requests)
        out += "marshfire_board_requests_total{route=\"" + key.first + "\",status=\"" +
               std::to_string(key.second) + "\"} " + std::to_string(count) + "\n";

    out += "# HELP marshfire_board_results_accepted_total Valid results, new or already on the board.\n"
           "# TYPE marshfire_board_results_accepted_total counter\n";
    out += "marshfire_board_results_accepted_total{outcome=\"new\"} " + std::to_string(m_accepted) + "\n";
    out += "marshfire_board_results_accepted_total{outcome=\"duplicate\"} " + std::to_string(m_duplicates) +
           "\n";

    out += "# HELP marshfire_board_results_refused_total Results refused, by reason.\n"
           "# TYPE marshfire_board_results_refused_total counter\n";
    // Walks the full list of reasons rather than the map, so a reason that has not occurred yet is
    // still written, with 0.
    for (const Refusal refusal : everyRefusal()) {
        const auto it = m_refused.find(refusal);
        out += "marshfire_board_results_refused_total{reason=\"" + std::string(refusalLabel(refusal)) +
               "\"} " + std::to_string(it == m_refused.end() ? 0 : it->second) + "\n";
    }

    out += "# HELP marshfire_board_request_duration_seconds Time from a request's head to its answer.\n"
           "# TYPE marshfire_board_request_duration_seconds histogram\n";
    for (const auto& [route, h] : m_latency) {
        const std::string prefix = "marshfire_board_request_duration_seconds";
        uint64_t cumulative = 0;
        for (size_t i = 0; i < LatencyBuckets.size(); ++i) {
            cumulative += h.buckets[i];
            out += prefix + "_bucket{route=\"" + route + "\",le=\"" + number(LatencyBuckets[i]) + "\"} " +
                   std::to_string(cumulative) + "\n";
        }
        // Taken from count, not from cumulative, because requests slower than the last bound are
        // in no bucket.
        out += prefix + "_bucket{route=\"" + route + "\",le=\"+Inf\"} " + std::to_string(h.count) + "\n";
        out += prefix + "_sum{route=\"" + route + "\"} " + number(h.sum) + "\n";
        out += prefix + "_count{route=\"" + route + "\"} " + std::to_string(h.count) + "\n";
    }
    return out;
}
