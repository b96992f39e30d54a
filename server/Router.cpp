/*
 * Registers handlers with the HTTP server, each wrapped to record its route's fixed name on the
 * current request before it runs.
 */
#include "server/Router.h"

#include "server/HttpServer.h"

Router::Handler Router::named(std::string_view route, Handler handler) {
    // A deque leaves its elements in place when it grows at the end, so views held by earlier
    // handlers stay valid.
    const std::string_view name = m_routes.emplace_back(route);
    return
        [name, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
            HttpServer::currentRequest().route = name;
            handler(request, response);
        };
}

void Router::get(const std::string& pattern, std::string_view route, Handler handler) {
    m_server.Get(pattern, named(route, std::move(handler)));
}

void Router::post(const std::string& pattern, std::string_view route, Handler handler) {
    m_server.Post(pattern, named(route, std::move(handler)));
}
