/*
 * Runs each accepted connection through a loop that checks a request's head before the library
 * processes it. bind() opens the listening socket and stores it where the library's accept loop
 * and the idle wait both look. A head over a limit or too late is answered here by refuse(),
 * without reaching the library, and ends the connection.
 */
#include "server/HttpServer.h"

#include "server/ConnectionStream.h"

#include <algorithm>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string_view reasonPhrase(int status) {
    switch (status) {
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

void setOption(int socket, int level, int name, int value) {
    // Best effort: on a socket that is not TCP (the fuzzer's socket pairs) these simply fail.
    (void)::setsockopt(socket, level, name, &value, sizeof value);
}

} // namespace

HttpServer::HttpServer(const HttpLimits& limits, size_t threads) : m_limits(limits) {
    keep_alive_max_count_ = limits.requestsPerConnection;
    // The library counts this in whole seconds, so the idle time is rounded up and is at least
    // one: 1500 ms becomes 2.
    keep_alive_timeout_sec_ =
        std::max<time_t>(1, time_t(std::chrono::ceil<std::chrono::seconds>(limits.idle).count()));
    set_payload_max_length(limits.body);
    // The library's interface hands over a new task queue that it then owns.
    new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
}

// One record per thread is enough because a connection is served on a single thread, one request
// at a time.
HttpServer::RequestInfo& HttpServer::currentRequest() {
    thread_local RequestInfo info;
    return info;
}

// Tries each address the host resolves to and keeps the first that can be bound and listened on.
// If none can, error holds the message of the last bind or listen that failed.
int HttpServer::bind(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = host + ": " + gai_strerror(rc);
        return -1;
    }
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    for (const addrinfo* a = found; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // Lets a restarted server bind again while connections of the previous run are still in
        // TIME_WAIT.
        setOption(fd, SOL_SOCKET, SO_REUSEADDR, 1);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            sockaddr_storage bound{};
            socklen_t length = sizeof bound;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
            svr_sock_ = fd;
            return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                               : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
        }
        error = host + ":" + service + ": " + std::strerror(errno);
        ::close(fd);
    }
    // Reached with no message when no socket could be created for any of the addresses.
    if (error.empty()) error = host + ":" + service + ": no address to bind";
    return -1;
}

// Owns the socket from here on: every way out of the loop leads to the shutdown and close at the
// end.
bool HttpServer::process_and_close_socket(socket_t socket) {
    setOption(socket, IPPROTO_TCP, TCP_NODELAY, 1);
    ConnectionStream stream(socket, m_limits);
    bool ok = true;
    for (size_t served = 0; served < m_limits.requestsPerConnection; ++served) {
        if (!stream.waitForRequest(svr_sock_)) break;
        const ConnectionStream::Head head = stream.readHead();
        if (head == ConnectionStream::Head::Closed) break;
        if (head != ConnectionStream::Head::Ready) {
            refuse(stream, head == ConnectionStream::Head::Timeout        ? 408
                           : head == ConnectionStream::Head::LineTooLong  ? 414
                           : head == ConnectionStream::Head::HeadTooLarge ? 431
                                                                          : 413);
            break;
        }
        // Reset for each request, since the thread's record still holds the start and route of the
        // one before.
        currentRequest() = RequestInfo{std::chrono::steady_clock::now(), "other"};
        bool closed = false;
        // Tells the library that this is the last request allowed, so that it closes the
        // connection: with a limit of 100, that is when served is 99.
        const bool last = served + 1 == m_limits.requestsPerConnection;
        // Corked, the head and the body of the answer leave in one segment.
        setOption(socket, IPPROTO_TCP, TCP_CORK, 1);
        ok = process_request(stream, last, closed, nullptr);
        // Removing the cork sends a partly filled segment at once, so this has to follow every
        // answer, failed ones included.
        setOption(socket, IPPROTO_TCP, TCP_CORK, 0);
        if (!ok || closed) break;
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return ok;
}

// The answer is built by hand because the library has not seen this request. It must be written
// before drain(), which shuts down the sending side, and the observer is called only after both.
void HttpServer::refuse(ConnectionStream& stream, int status) {
    const std::string body = m_refusalPage ? m_refusalPage(status) : std::string(reasonPhrase(status)) + "\n";
    std::string response =
        "HTTP/1.1 " + std::to_string(status) + " " + std::string(reasonPhrase(status)) +
        "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    stream.writeAll(response);
    stream.drain();
    if (m_refusalObserver) m_refusalObserver(status);
}
