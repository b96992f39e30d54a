#pragma once

#include <deque>
#include <functional>
#include <httplib.h>
#include <string>
#include <string_view>

// Adds routes to the HTTP server under a fixed name each, which the metrics count them by. A
// pattern is a regular expression matched against the whole path; its groups are in
// request.matches.
class Router {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit Router(httplib::Server& server) : m_server(server) {}

    void get(const std::string& pattern, std::string_view route, Handler handler);
    void post(const std::string& pattern, std::string_view route, Handler handler);

private:
    Handler named(std::string_view route, Handler handler);

    httplib::Server& m_server;
    std::deque<std::string> m_routes; // the names, alive as long as the server
};
