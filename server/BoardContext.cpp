/*
 * Names the client behind a request, charges it a token for a submission, and answers with HTML;
 * refuseWhenTooFrequent uses the other two helpers to do so.
 */
#include "server/BoardContext.h"

#include "server/BoardPages.h"

std::string clientAddress(const httplib::Request& request, const BoardContext& context) {
    if (context.trustForwardedFor) {
        // The proxy appends the address it saw; entries before it are the client's own claims.
        std::string forwarded = request.get_header_value("X-Forwarded-For");
        const size_t comma = forwarded.rfind(',');
        // Takes what follows the last comma, or the whole header when there is none: from "a, b"
        // it is " b", trimmed below to "b".
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        const size_t first = last.find_first_not_of(" \t");
        const size_t end = last.find_last_not_of(" \t");
        // A missing header or a blank last entry leaves nothing to return, and the connection's
        // own address is used.
        if (first != std::string::npos) return last.substr(first, end - first + 1);
    }
    return request.remote_addr;
}

bool refuseWhenTooFrequent(const httplib::Request& request, httplib::Response& response,
                           BoardContext& context) {
    const int64_t wait = context.limiter.take(clientAddress(request, context));
    // On true the answer is already written, so the caller must return.
    if (wait == 0) return false;
    response.set_header("Retry-After", std::to_string(wait));
    sendHtml(response, 429,
             errorPage(429, "Too many results from your address in a short time. Wait " +
                                std::to_string(wait) + (wait == 1 ? " second" : " seconds") +
                                " and send it again."));
    return true;
}

void sendHtml(httplib::Response& response, int status, std::string body) {
    response.status = status;
    response.set_content(std::move(body), "text/html; charset=utf-8");
}
