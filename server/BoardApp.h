#pragma once

#include "server/BoardCache.h"
#include "server/BoardContext.h"
#include "server/BoardOptions.h"
#include "server/HttpServer.h"
#include "server/Metrics.h"
#include "server/Router.h"
#include "server/Storage.h"
#include "server/SubmissionLimiter.h"

#include <memory>
#include <string>

// The whole board: its storage, cache, metrics and limiter, the HTTP server and every route.
class BoardApp {
public:
    // Opens the storage and registers the routes; empty with a message in error when the storage
    // cannot be opened.
    [[nodiscard]] static std::unique_ptr<BoardApp> create(const BoardOptions& options, std::string& error);

    // Binds the options' address; the port, or -1 with a message in error.
    int bind(std::string& error) { return m_server.bind(m_options.host, m_options.port, error); }
    // Serves until stop().
    bool serve() { return m_server.serve(); }
    void stop() { m_server.stop(); }

    [[nodiscard]] HttpServer& server() { return m_server; }
    [[nodiscard]] BoardContext& context() { return m_context; }
    [[nodiscard]] const BoardOptions& options() const { return m_options; }

private:
    BoardApp(const BoardOptions& options, std::unique_ptr<Storage> storage);
    static HttpLimits limitsFor(const BoardOptions& options);

    BoardOptions m_options;
    // Before the storage: the storage's listener thread invalidates the cache until the storage
    // is gone.
    BoardCache m_cache;
    Metrics m_metrics;
    SubmissionLimiter m_limiter;
    std::unique_ptr<Storage> m_storage;
    BoardContext m_context;
    HttpServer m_server;
    Router m_router;
};
