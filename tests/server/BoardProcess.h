#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <httplib.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// A real marshfire-board process on a free loopback port, stopped with SIGTERM when the test
// ends. It is ready once it has printed the address it serves.
class BoardProcess {
public:
    explicit BoardProcess(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {MARSHFIRE_BOARD_PROGRAM, "--listen", "127.0.0.1:0"});
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        // The board must not outlive a test that crashes: left running, it would hold the test
        // runner's output pipe open and the run would never end. Hence fork with a parent-death
        // signal instead of posix_spawn; the child calls only what is safe after fork.
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            dup2(out[1], STDOUT_FILENO);
            execve(argv[0], argv.data(), environ);
            _exit(127);
        }
        const bool spawned = m_pid > 0;
        close(out[1]);
        if (!spawned) {
            m_pid = -1;
            close(out[0]);
            return;
        }
        m_output = readFirstLine(out[0]);
        close(out[0]);
        const size_t at = m_output.find("http://127.0.0.1:");
        if (at != std::string::npos) m_port = std::atoi(m_output.c_str() + at + 17);
    }
    ~BoardProcess() { stop(); }
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    // True once the board printed its address.
    [[nodiscard]] bool ready() const { return m_port > 0; }
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] pid_t pid() const { return m_pid; }
    // What it printed when it started (its address, or nothing when it failed).
    [[nodiscard]] const std::string& output() const { return m_output; }

    [[nodiscard]] httplib::Client client() const {
        httplib::Client c("127.0.0.1", m_port);
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        return c;
    }

    // Sends signal and waits for the process; its status as waitpid gives it.
    int stop(int signal = SIGTERM) {
        // After an explicit stop() the destructor gets here and returns without a second signal.
        if (m_pid <= 0) return m_status;
        kill(m_pid, signal);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // WNOHANG keeps the wait from blocking, so the 10 second deadline can be checked every
            // 5 ms; past it the process is killed with SIGKILL, and the loop goes on until it is
            // reaped.
            const pid_t done = waitpid(m_pid, &m_status, WNOHANG);
            if (done == m_pid || (done < 0 && errno != EINTR)) break;
            if (std::chrono::steady_clock::now() > deadline) kill(m_pid, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_pid = -1;
        return m_status;
    }

private:
    static std::string readFirstLine(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            // Waiting 100 ms at a time lets the loop see its deadline even when the child prints
            // nothing.
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, size_t(n));
        }
        return line;
    }

    pid_t m_pid = -1;
    int m_status = -1;
    int m_port = 0;
    std::string m_output;
};
