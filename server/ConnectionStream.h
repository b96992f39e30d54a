#pragma once

#include "server/HttpLimits.h"

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <string>

// One client connection as the HTTP library reads and writes it, with the board's limits in
// front: the head of each request is read here first, measured against the limits and the
// request's deadline, and only then handed to the library, which reads it back from this
// stream's buffer. Bytes after a head (a body, a pipelined request) stay in the buffer.
class ConnectionStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // What reading a request head found.
    enum class Head {
        Ready,        // a complete head is buffered
        Closed,       // the client went away, or sent nothing before the deadline
        Timeout,      // the head did not complete before the deadline: 408
        LineTooLong,  // 414
        HeadTooLarge, // 431
        BodyTooLarge, // its Content-Length is over the limit: 413
    };

    ConnectionStream(int socket, const HttpLimits& limits) : m_socket(socket), m_limits(limits) {}

    // Waits for the first byte of the next request (or the end of the stream), up to the idle
    // time, giving up early once listening is closed. False when none comes.
    bool waitForRequest(const std::atomic<socket_t>& listening);
    [[nodiscard]] Head readHead();
    // Writes a whole small response, best effort.
    void writeAll(std::string_view bytes);
    // After an answer that ends the connection: stops sending and reads what the client is still
    // sending for a moment, so that closing does not reset the connection before the client has
    // read the answer.
    void drain();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_socket; }

private:
    // Receives more bytes into the buffer before the deadline; false at the end of the stream, on
    // an error or at the deadline (timedOut tells which).
    bool fill(Clock::time_point deadline, bool& timedOut);
    [[nodiscard]] size_t buffered() const { return m_buffer.size() - m_start; }

    int m_socket;
    const HttpLimits& m_limits;
    std::string m_buffer;
    size_t m_start = 0; // bytes of m_buffer already read
    Clock::time_point m_deadline = Clock::time_point::max();
};
