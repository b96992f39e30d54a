/*
 * Wires the board together: create opens the storage, then the constructor hangs the server's
 * hooks on the metrics, the cache and the error pages before it adds the routes. From then on a
 * request is answered by a route, refused, or fails, and the hooks count it and fill in a page
 * where one is lacking. Storage changes flow the other way, into the cache.
 */
#include "server/BoardApp.h"

#include "server/BoardPages.h"
#include "server/BoardRoutes.h"
#include "server/GameShelf.h"
#include "server/OpenStorage.h"
#include "server/PictureShelf.h"
#include "server/Postcard.h"

#include <cstdio>
#include <exception>
#include <memory>

// Each part of the board that serves pages adds its routes here.
namespace {

void addAllRoutes(Router& router, BoardContext& context, const BoardOptions& options) {
    addBoardRoutes(router, context);
    addPostcardRoutes(router, context);
    auto pictures = std::make_shared<const PictureShelf>(
        options.assets.empty() ? PictureShelf::defaultDirectory() : options.assets);
    // The pages still serve without their pictures; whoever runs the board should know why they look bare.
    if (!pictures->missing().empty())
        std::fprintf(stderr, "marshfire-board: pictures not found: %s\n", pictures->missing().c_str());
    addPictureRoutes(router, std::move(pictures));
    // Without --web the game has no routes at all; with it the routes are added even when the
    // build is incomplete, and only the message on standard error tells.
    if (!options.web.empty()) {
        auto game = std::make_shared<const GameShelf>(options.web);
        if (!game->complete())
            std::fprintf(stderr,
                         "marshfire-board: %s holds no web build of the game (cmake --build --preset web)\n",
                         options.web.c_str());
        addGameRoutes(router, std::move(game));
    }
}

// Words for the refusal page set in the constructor; a status without a sentence of its own, such
// as 400, gets the general one.
std::string_view refusalSentence(int status) {
    switch (status) {
    case 408: return "The request did not arrive in time.";
    case 413: return "The request's body is larger than the board takes.";
    case 414: return "The address is longer than the board takes.";
    case 431: return "The request's headers are larger than the board takes.";
    default: return "The board could not read this request.";
    }
}

} // namespace

HttpLimits BoardApp::limitsFor(const BoardOptions& options) {
    HttpLimits limits;
    limits.request = options.requestTimeout;
    return limits;
}

std::unique_ptr<BoardApp> BoardApp::create(const BoardOptions& options, std::string& error) {
    auto storage = openStorage(options.database, error);
    if (!storage) return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<BoardApp>(new BoardApp(options, std::move(storage)));
}

// Members are built in the order the header declares them, not the order written here: m_context
// binds to *m_storage, the cache, the metrics and the limiter, so all four must be declared before
// it.
BoardApp::BoardApp(const BoardOptions& options, std::unique_ptr<Storage> storage)
    : m_options(options), m_limiter(options.submitRate, options.submitBurst),
      m_storage(std::move(storage)), m_context{*m_storage, m_cache, m_metrics, m_limiter,
                                               options.trustForwardedFor},
      m_server(limitsFor(options), options.threads), m_router(m_server) {
    m_storage->setChangeListener([this](int mode) { m_cache.invalidate(mode); });

    m_server.set_logger([this](const httplib::Request&, const httplib::Response& response) {
        const auto& request = HttpServer::currentRequest();
        // Steady time, so that setting the system clock cannot make a duration negative.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - request.start).count();
        m_metrics.countRequest(request.route, response.status, seconds);
    });
    // Refused requests are counted under one label with a duration of 0.
    m_server.setRefusalObserver([this](int status) { m_metrics.countRequest("refused", status, 0); });
    m_server.setRefusalPage([](int status) { return errorPage(status, refusalSentence(status)); });
    // Errors the library answers by itself (no route, a request it cannot parse) get a page too;
    // answers that carry their own page keep it.
    m_server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            sendHtml(response, response.status,
                     errorPage(response.status, response.status == 404
                                                    ? "There is no such page on this board."
                                                    : "The board could not answer this request."));
            return httplib::Server::HandlerResponse::Handled;
        }));
    m_server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            // The exception's own text is left out of the answer.
            sendHtml(response, 500, errorPage(500, "Something went wrong on the board."));
        });
    addAllRoutes(m_router, m_context, m_options);
}
