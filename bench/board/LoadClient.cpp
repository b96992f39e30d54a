#include "LoadClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Sole owner of a descriptor, with -1 meaning closed. Moving leaves the source at -1, so a
// descriptor is closed once.
class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : m_fd(fd) {}
    Socket(Socket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Socket& operator=(Socket&& other) noexcept {
        if (this != &other) {
            close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    ~Socket() { close(); }
    void close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    [[nodiscard]] int fd() const { return m_fd; }
    [[nodiscard]] bool open() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Takes a dotted IPv4 address only; a host name fails in inet_pton. Every failure returns a closed
// Socket, and a descriptor already opened is closed by its destructor.
Socket connectTo(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return {};
    Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!s.open()) return {};
    const int one = 1;
    ::setsockopt(s.fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A server that stops answering must not hold the run past its end for long.
    timeval timeout{5, 0};
    ::setsockopt(s.fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(s.fd(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // The timeouts are set first because on Linux the send timeout also limits connect.
    if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    return s;
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the peer into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Reads one answer from a kept-alive connection; what follows it stays in buffer.
class AnswerReader {
public:
    struct Answer {
        int status = 0;
        bool close = false; // the server closes the connection after it
    };

    explicit AnswerReader(int fd) : m_fd(fd) {}

    bool read(Answer& answer) {
        size_t headEnd;
        while ((headEnd = m_buffer.find("\r\n\r\n")) == std::string::npos)
            if (!fill()) return false;
        const std::string_view head(m_buffer.data(), headEnd);
        if (head.size() < 12 || !head.starts_with("HTTP/1.")) return false;
        if (std::from_chars(head.data() + 9, head.data() + 12, answer.status).ec != std::errc()) return false;
        answer.close = head.starts_with("HTTP/1.0");
        size_t length = 0;
        bool chunked = false;
        for (size_t at = head.find("\r\n"); at != std::string_view::npos;) {
            const size_t next = head.find("\r\n", at + 2);
            const std::string_view line =
                head.substr(at + 2, next == std::string_view::npos ? head.npos : next - at - 2);
            at = next;
            const size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string_view name = line.substr(0, colon);
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            if (equalsNoCase(name, "Content-Length"))
                std::from_chars(value.data(), value.data() + value.size(), length);
            else if (equalsNoCase(name, "Transfer-Encoding"))
                chunked = equalsNoCase(value, "chunked");
            else if (equalsNoCase(name, "Connection"))
                answer.close = equalsNoCase(value, "close");
        }
        m_buffer.erase(0, headEnd + 4);
        return chunked ? skipChunks() : skip(length);
    }

private:
    bool fill() {
        char chunk[16384];
        for (;;) {
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            m_buffer.append(chunk, size_t(n));
            return true;
        }
    }
    bool skip(size_t length) {
        while (m_buffer.size() < length)
            if (!fill()) return false;
        m_buffer.erase(0, length);
        return true;
    }
    bool skipChunks() {
        for (;;) {
            size_t lineEnd;
            while ((lineEnd = m_buffer.find("\r\n")) == std::string::npos)
                if (!fill()) return false;
            size_t size = 0;
            if (std::from_chars(m_buffer.data(), m_buffer.data() + lineEnd, size, 16).ec != std::errc())
                return false;
            m_buffer.erase(0, lineEnd + 2);
            if (!skip(size + 2)) return false; // the chunk and its CRLF; the last one is empty
            if (size == 0) return true;
        }
    }

    // Borrowed from the Socket, which must stay open while this reader is in use.
    int m_fd;
    std::string m_buffer;
};

struct ConnectionTally {
    uint64_t requests = 0;
    std::map<int, uint64_t> status;
    uint64_t connectFailures = 0;
    uint64_t brokenAnswers = 0;
    std::vector<double> latenciesMs;
};

void runConnection(const LoadOptions& options, Clock::time_point end, std::atomic<uint64_t>& counter,
                   ConnectionTally& tally) {
    Socket socket;
    std::unique_ptr<AnswerReader> reader;
    tally.latenciesMs.reserve(1 << 16);
    const std::string hostHeader = options.host + ':' + std::to_string(options.port);
    while (Clock::now() < end) {
        if (!socket.open()) {
            socket = connectTo(options.host, options.port);
            if (!socket.open()) {
                ++tally.connectFailures;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            reader = std::make_unique<AnswerReader>(socket.fd());
        }
        const std::string request = "GET " + options.target(counter.fetch_add(1, std::memory_order_relaxed)) +
                                    " HTTP/1.1\r\nHost: " + hostHeader +
                                    "\r\nUser-Agent: marshfire-board-load\r\n\r\n";
        const auto start = Clock::now();
        AnswerReader::Answer answer;
        if (!sendAll(socket.fd(), request) || !reader->read(answer)) {
            ++tally.brokenAnswers;
            socket.close();
            continue;
        }
        tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++tally.requests;
        ++tally.status[answer.status];
        if (answer.close) socket.close();
    }
}

} // namespace

uint64_t LoadResult::ok() const {
    uint64_t n = 0;
    for (const auto& [code, count] : status)
        if (code >= 200 && code < 300) n += count;
    return n;
}

uint64_t LoadResult::errors() const {
    return requests - ok() + connectFailures + brokenAnswers;
}

double LoadResult::percentileMs(double fraction) const {
    // Nearest rank: the smallest latency that at least that fraction of the answers did not exceed.
    const size_t n = latenciesMs.size();
    if (n == 0) return 0;
    // latenciesMs must be sorted. With n = 10 and fraction = 0.5 the rank is 5, which is index 4;
    // ranks outside 1 to n are clamped to the first or last entry.
    const double rank = std::ceil(fraction * double(n));
    return latenciesMs[rank < 1 ? 0 : std::min(n - 1, size_t(rank) - 1)];
}

LoadResult runLoad(const LoadOptions& options) {
    // Sized once, with at least one entry, because the threads hold pointers to the elements.
    std::vector<ConnectionTally> tallies(size_t(std::max(options.connections, 1)));
    std::atomic<uint64_t> counter{0};
    const auto start = Clock::now();
    const auto end = start + options.duration;
    {
        // Each jthread joins when this scope ends, so the tallies are complete before they are
        // read below.
        std::vector<std::jthread> threads;
        threads.reserve(tallies.size());
        for (auto& tally : tallies)
            threads.emplace_back([&, t = &tally] { runConnection(options, end, counter, *t); });
    }
    LoadResult result;
    // Measured after the join, so it includes the last answers and can exceed options.duration.
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& t : tallies) {
        result.requests += t.requests;
        for (const auto& [code, count] : t.status) result.status[code] += count;
        result.connectFailures += t.connectFailures;
        result.brokenAnswers += t.brokenAnswers;
        result.latenciesMs.insert(result.latenciesMs.end(), t.latenciesMs.begin(), t.latenciesMs.end());
    }
    std::sort(result.latenciesMs.begin(), result.latenciesMs.end());
    return result;
}
