/*
 * Answers the board's addresses: two ways to send a result, the overview, single boards as HTML or
 * JSON, and the health and metrics texts. Submissions pass the limiter, then the code check, then
 * the storage, and bypass the cache. Board pages ask the cache first, and the storage is read only
 * by the render function it calls when a page is missing or stale. The handlers hold context by
 * reference, so it must outlive the router.
 */
#include "server/BoardRoutes.h"

#include "server/BoardJson.h"
#include "server/BoardPages.h"
#include "server/GameModes.h"
#include "server/ResultCheck.h"

#include <array>
#include <charconv>
#include <ctime>

namespace {

// The board number of /board/N, or 0 when it is none.
int boardNumber(const httplib::Request& request) {
    // matches[0] is the whole path, so the number is in matches[1].
    if (request.matches.size() < 2) return 0;
    const std::string text = request.matches[1];
    int mode = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mode);
    return error == std::errc() && end == text.data() + text.size() && isMode(mode) ? mode : 0;
}

// The page asked for: 1 without ?page, 0 when it is not a positive number.
int64_t pageNumber(const httplib::Request& request) {
    if (!request.has_param("page")) return 1;
    const std::string text = request.get_param_value("page");
    int64_t page = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    // An empty "?page=" is no number either and gives 0, which the board route answers with 400.
    return error == std::errc() && end == text.data() + text.size() && page > 0 ? page : 0;
}

void sendStorageFailure(httplib::Response& response) {
    sendHtml(response, 503,
             errorPage(503, "The board cannot reach its records just now. Try again in a moment."));
}

// The check and the store behind both ways of sending a result.
void submit(const std::string& code, httplib::Response& response, BoardContext& context) {
    const ResultCheck check = checkResultCode(code);
    // Set ahead of the branches, so that refusals and storage failures are not kept by a browser
    // or proxy either.
    response.set_header("Cache-Control", "no-store");
    if (!check.accepted()) {
        context.metrics.countRefused(check.refusal);
        sendHtml(response, 400, refusalPage(check.problem, code));
        return;
    }
    const NewResult result{code, check.result.mode, check.result.score, check.result.name,
                           int64_t(std::time(nullptr))};
    const auto submission = context.storage.submit(result);
    if (!submission) return sendStorageFailure(response);
    context.metrics.countAccepted(submission->inserted);
    // Steps back to the start of the page that holds the place: place 60 gives 59 / 25 = 2 in
    // whole numbers and so offset 50, the page of places 51 to 75.
    const int64_t offset = (submission->entry.place - 1) / EntriesPerPage * EntriesPerPage;
    // The result is stored by now, so a failure of this second read still answers 200, with an
    // empty BoardPage standing in.
    const auto around = context.storage.board(submission->entry.mode, offset, EntriesPerPage);
    sendHtml(response, 200, resultPage(*submission, around.value_or(BoardPage{})));
}

// A page from the cache, rendered when stale.
void sendCached(httplib::Response& response, BoardContext& context, const std::string& key, int mode,
                const char* contentType, const std::function<std::optional<std::string>()>& render) {
    const auto page = context.cache.get(key, mode, render);
    // A null page means that render failed; the cache has kept nothing, so the next request tries
    // again.
    if (!page) return sendStorageFailure(response);
    response.status = 200;
    response.set_content(*page, contentType);
}

} // namespace

void addBoardRoutes(Router& router, BoardContext& context) {
    // The address the game's Publish opens.
    router.get("/cgi-bin/gameres.pl", "result",
               [&context](const httplib::Request& request, httplib::Response& response) {
                   // Before the check, so that codes that turn out invalid use up the client's
                   // allowance too.
                   if (refuseWhenTooFrequent(request, response, context)) return;
                   if (request.get_param_value("g") != "mfr") {
                       context.metrics.countRefused(Refusal::Game);
                       return sendHtml(
                           response, 400,
                           refusalPage("This address takes results of Marshfire only (g=mfr).", {}));
                   }
                   submit(request.get_param_value("e"), response, context);
               });

    // The form for codes typed by hand; a pasted code may have been broken over lines.
    router.get("/res.html", "form", [&context](const httplib::Request& request, httplib::Response& response) {
        // Opening the empty form is no submission and takes no token.
        if (!request.has_param("e")) return sendHtml(response, 200, pasteFormPage());
        if (refuseWhenTooFrequent(request, response, context)) return;
        std::string code;
        for (const char c : request.get_param_value("e"))
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') code += c;
        submit(code, response, context);
    });

    router.get("/", "overview", [&context](const httplib::Request&, httplib::Response& response) {
        sendCached(response, context, "overview", BoardCache::AllBoards, "text/html; charset=utf-8",
                   [&context]() -> std::optional<std::string> {
                       std::array<BoardPage, ModeCount> tops;
                       for (int mode = FirstMode; mode <= LastMode; ++mode) {
                           auto top = context.storage.board(mode, 0, EntriesPerOverviewBoard);
                           // One unreadable board fails the whole overview, so that no partial
                           // page lands in the cache.
                           if (!top) return std::nullopt;
                           tops[size_t(mode - FirstMode)] = std::move(*top);
                       }
                       return overviewPage(tops);
                   });
    });

    // One board, as a page or as JSON. A page past the end is a 404, so that the cache holds only
    // pages that exist.
    const auto boardRoute = [&context](bool json) {
        // json is copied, as boardRoute has returned before a request arrives.
        return [&context, json](const httplib::Request& request, httplib::Response& response) {
            const int mode = boardNumber(request);
            const int64_t page = pageNumber(request);
            if (mode == 0)
                return sendHtml(response, 404, errorPage(404, "There are twelve boards, 1 to 12."));
            if (page == 0) return sendHtml(response, 400, errorPage(400, "The page is a number from 1 on."));
            // Built from the parsed numbers, so /board/3 and /board/03?page=1 share an entry; the
            // prefix keeps the HTML and the JSON of the same page apart.
            const std::string key =
                std::string(json ? "api/" : "board/") + std::to_string(mode) + "/" + std::to_string(page);
            // render gives nothing both for a failed read and for a page past the end. This flag
            // tells them apart, so it must be looked at before a missing body is taken for a
            // storage failure.
            bool pastTheEnd = false;
            const auto render = [&]() -> std::optional<std::string> {
                auto entries = context.storage.board(mode, (page - 1) * EntriesPerPage, EntriesPerPage);
                if (!entries) return std::nullopt;
                // An empty board has one page, so its page 1 is served and page 2 is a 404; with
                // 41 results the last page is 2.
                const int64_t pages = pageCount(entries->total);
                if (page > pages) {
                    pastTheEnd = true;
                    return std::nullopt;
                }
                return json ? boardJson(mode, *entries, page, pages) : boardPage(mode, *entries, page, pages);
            };
            const auto body = context.cache.get(key, mode, render);
            if (pastTheEnd)
                return sendHtml(response, 404,
                                errorPage(404, "That board has no page " + std::to_string(page) + "."));
            if (!body) return sendStorageFailure(response);
            response.status = 200;
            response.set_content(*body, json ? "application/json" : "text/html; charset=utf-8");
        };
    };
    // Nine digits at most fit an int; a longer number does not match this route.
    router.get(R"(/board/(\d{1,9}))", "board", boardRoute(false));
    router.get(R"(/api/board/(\d{1,9}))", "api_board", boardRoute(true));

    router.get("/healthz", "healthz", [&context](const httplib::Request&, httplib::Response& response) {
        // Asks the storage on each request instead of the cache, so the answer is current.
        const bool healthy = context.storage.healthy();
        response.status = healthy ? 200 : 503;
        response.set_content(healthy ? "ok\n" : "storage unavailable\n", "text/plain; charset=utf-8");
    });

    router.get("/metrics", "metrics", [&context](const httplib::Request&, httplib::Response& response) {
        response.set_content(context.metrics.render(), "text/plain; version=0.0.4; charset=utf-8");
    });
}
