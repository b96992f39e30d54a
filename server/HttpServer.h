#pragma once

#include "server/HttpLimits.h"

#include <chrono>
#include <functional>
#include <httplib.h>
#include <string>
#include <string_view>

// The HTTP library's server with the board's own connection handling: every request's head
// passes the limits of HttpLimits before the library parses it, the whole request must arrive in
// time, and the listening socket has a backlog deep enough for bursts of new connections.
class HttpServer : public httplib::Server {
public:
    HttpServer(const HttpLimits& limits, size_t threads);

    // Binds host (a name or a numeric address) and port; port 0 takes any free port. The port
    // bound, or -1 with a message in error.
    int bind(const std::string& host, int port, std::string& error);
    // Serves until stop(); false when accepting failed.
    bool serve() { return listen_after_bind(); }
    // Serves one connection on the calling thread until it ends, then closes it.
    bool serveConnection(int socket) { return process_and_close_socket(socket); }

    // The request being handled on the calling thread: when its head was complete, and the route
    // the router matched ("other" until one does).
    struct RequestInfo {
        std::chrono::steady_clock::time_point start;
        std::string_view route = "other";
    };
    static RequestInfo& currentRequest();

    // The body of the answers the server gives by itself (414, 431, 413, 408), and who hears of them.
    void setRefusalPage(std::function<std::string(int status)> page) { m_refusalPage = std::move(page); }
    void setRefusalObserver(std::function<void(int status)> observer) {
        m_refusalObserver = std::move(observer);
    }

protected:
    bool process_and_close_socket(socket_t socket) override;

private:
    void refuse(class ConnectionStream& stream, int status);

    HttpLimits m_limits;
    std::function<std::string(int status)> m_refusalPage;
    std::function<void(int status)> m_refusalObserver;
};
