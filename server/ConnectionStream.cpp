/*
 * Buffers one socket's incoming bytes so that a request's head can be measured before the library
 * parses it. For each request, waitForRequest comes first, then readHead, which also sets the
 * deadline that read and is_readable wait against afterwards. Received bytes are appended to one
 * string, and an offset marks how far the library has read. Writing bypasses that buffer and has
 * its own time limit for each wait.
 */
#include "server/ConnectionStream.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>

namespace {

// Waiting between requests is done in slices, so that a stopping server is noticed soon.
constexpr std::chrono::milliseconds IdleSlice{100};
constexpr size_t ReceiveChunk = 4096;

// The extra millisecond makes up for the truncating cast: 2.3 ms left gives 3, so a wait does not
// end just short of the deadline. The cap keeps the conversion to int in range even for the
// initial deadline, time_point::max().
int millisecondsUntil(ConnectionStream::Clock::time_point deadline) {
    const auto now = ConnectionStream::Clock::now();
    if (deadline <= now) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    return int(std::min<int64_t>(left, 60'000));
}

// True also when poll reports a hang-up or an error instead of the requested event; the recv or
// send that follows then finds out which it was.
bool waitFor(int socket, short events, int milliseconds) {
    pollfd p{socket, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, milliseconds);
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

// Only text is lowered, so prefix must already be in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The Content-Length of a head, if it has one that is a plain number (anything else is left to
// the library's own checks); saturates instead of overflowing.
std::optional<uint64_t> contentLength(std::string_view head) {
    // Starting at the first line break skips the request line. Each header lies between two
    // breaks, and the search ends when no further break follows.
    for (size_t line = head.find("\r\n"); line != std::string_view::npos;) {
        const size_t start = line + 2;
        const size_t end = head.find("\r\n", start);
        if (end == std::string_view::npos) break;
        std::string_view header = head.substr(start, end - start);
        if (startsWithNoCase(header, "content-length:")) {
            // 15 is the length of "content-length:".
            header.remove_prefix(15);
            while (!header.empty() && (header.front() == ' ' || header.front() == '\t'))
                header.remove_prefix(1);
            uint64_t value = 0;
            bool digits = false;
            for (const char c : header) {
                if (c < '0' || c > '9') break;
                digits = true;
                value = value > UINT64_MAX / 10 ? UINT64_MAX : value * 10 + uint64_t(c - '0');
            }
            if (digits) return value;
        }
        line = end;
    }
    return std::nullopt;
}

} // namespace

bool ConnectionStream::waitForRequest(const std::atomic<socket_t>& listening) {
    // A pipelined request may already be here in full, and poll would not report bytes that were
    // received earlier.
    if (buffered() > 0) return true;
    const auto deadline = Clock::now() + m_limits.idle;
    for (;;) {
        const int slice = std::min(millisecondsUntil(deadline), int(IdleSlice.count()));
        // The end of the stream counts as readable too; readHead then finds nothing to receive and
        // returns Closed.
        if (waitFor(m_socket, POLLIN, slice)) return true;
        if (listening == INVALID_SOCKET || Clock::now() >= deadline) return false;
    }
}

ConnectionStream::Head ConnectionStream::readHead() {
    // Drops what the library has read, so that the next head begins at offset 0, as the searches
    // and size checks below assume.
    if (m_start > 0) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    // This covers the body as well, because read() waits against the same deadline.
    m_deadline = Clock::now() + m_limits.request;
    size_t scanned = 0; // the head's end is not before this offset
    for (;;) {
        const std::string_view data(m_buffer);
        const size_t end = data.find("\r\n\r\n", scanned);
        const size_t lineEnd = data.find('\n');
        // Checked before the head is complete, so an endless first line is refused as soon as it
        // passes the limit. The count includes the carriage return.
        if ((lineEnd == std::string_view::npos ? data.size() : lineEnd) > m_limits.requestLine)
            return Head::LineTooLong;
        if (end != std::string_view::npos) {
            const std::string_view head = data.substr(0, end + 4);
            if (head.size() > m_limits.head) return Head::HeadTooLarge;
            size_t lines = 0;
            // Counts the breaks that have a header after them. In "GET / HTTP/1.1", "Host: x" and
            // the blank line, 27 bytes in all, the break at 14 counts (18 < 27) and the one at 23
            // does not (27 < 27 is false), which gives one header.
            for (size_t at = head.find("\r\n"); at + 4 < head.size(); at = head.find("\r\n", at + 2)) ++lines;
            if (lines > m_limits.headers) return Head::HeadTooLarge;
            if (const auto length = contentLength(head); length && *length > m_limits.body)
                return Head::BodyTooLarge;
            return Head::Ready;
        }
        if (data.size() > m_limits.head) return Head::HeadTooLarge;
        // The blank line can be split between two receives, so the next search steps back three
        // bytes: after 10 bytes ending in "\r\n\r" it resumes at 7.
        scanned = data.size() < 3 ? 0 : data.size() - 3;
        bool timedOut = false;
        // A client that hangs up halfway through a head is reported as Closed, not Timeout, since
        // nobody is left to answer.
        if (!fill(m_deadline, timedOut)) return timedOut && !m_buffer.empty() ? Head::Timeout : Head::Closed;
    }
}

bool ConnectionStream::fill(Clock::time_point deadline, bool& timedOut) {
    timedOut = false;
    if (!waitFor(m_socket, POLLIN, millisecondsUntil(deadline))) {
        timedOut = true;
        return false;
    }
    char chunk[ReceiveChunk];
    for (;;) {
        const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        // timedOut stays false here, which is how callers tell an ended or failed connection from
        // a slow one.
        if (n <= 0) return false;
        m_buffer.append(chunk, size_t(n));
        return true;
    }
}

bool ConnectionStream::is_readable() const {
    return buffered() > 0 || waitFor(m_socket, POLLIN, millisecondsUntil(m_deadline));
}

bool ConnectionStream::is_writable() const {
    return waitFor(m_socket, POLLOUT, int(m_limits.write.count()));
}

// Serves buffered bytes first and receives at most once when there are none, so it may return less
// than size. The result is -1 at the deadline and 0 when the stream ended or failed.
ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (buffered() == 0) {
        // Everything buffered has been read, so the string starts afresh and does not grow with
        // the length of a body.
        if (m_start > 0) {
            m_buffer.clear();
            m_start = 0;
        }
        bool timedOut = false;
        if (!fill(m_deadline, timedOut)) return timedOut ? -1 : 0;
    }
    const size_t n = std::min(size, buffered());
    std::memcpy(ptr, m_buffer.data() + m_start, n);
    m_start += n;
    return ssize_t(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (!waitFor(m_socket, POLLOUT, int(m_limits.write.count()))) return -1;
    for (;;) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the SIGPIPE
        // raised otherwise would end the process by default. A short count is possible, and
        // writeAll loops for that reason.
        const ssize_t n = ::send(m_socket, ptr, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

void ConnectionStream::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(bytes.data(), bytes.size());
        // Gives up silently on an error or a timeout, leaving the rest unsent.
        if (n <= 0) return;
        bytes.remove_prefix(size_t(n));
    }
}

void ConnectionStream::drain() {
    // Both bounds are needed: the size stops a client that sends fast, the time one that sends
    // slowly or not at all.
    constexpr size_t MaxDrained = 256 * 1024;
    constexpr std::chrono::milliseconds MaxWait{500};
    ::shutdown(m_socket, SHUT_WR);
    const auto deadline = Clock::now() + MaxWait;
    char chunk[ReceiveChunk];
    for (size_t drained = 0;
         drained < MaxDrained && waitFor(m_socket, POLLIN, millisecondsUntil(deadline));) {
        const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        drained += size_t(n);
    }
}

namespace {

// The numeric flags keep getnameinfo from making a name lookup, which could block the worker. On
// failure the address is empty and the port -1.
void describe(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    } else {
        ip.clear();
        port = -1;
    }
}

} // namespace

// A Unix socket has no IP address or port, so it is reported as "local" and 0, as is a socket
// whose peer cannot be determined.
void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        address.ss_family != AF_UNIX)
        describe(address, length, ip, port);
    else
        ip = "local", port = 0;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        address.ss_family != AF_UNIX)
        describe(address, length, ip, port);
    else
        ip = "local", port = 0;
}
