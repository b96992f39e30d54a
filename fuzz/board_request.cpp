// Whatever bytes a client sends, the board answers with an HTTP response (or closes), never
// crashes, and keeps serving: each input is one connection of raw request bytes, served by the
// real server and routes on an SQLite board in the fuzzer's scratch directory.
#include "FuzzScratch.h"
#include "server/BoardApp.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

BoardApp& board() {
    static const std::unique_ptr<BoardApp> app = [] {
        BoardOptions options;
        options.database = (fuzzScratch() / "board.sqlite").string();
        options.submitRate = 0;
        options.requestTimeout = std::chrono::milliseconds(200);
        std::string error;
        auto created = BoardApp::create(options, error);
        if (!created) std::abort();
        return created;
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
    const int client = ends[0];
    // The client sends everything and stops sending, as a client that then waits for answers.
    std::thread sender([&] {
        for (size_t sent = 0; sent < size;) {
            const ssize_t n = send(client, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        shutdown(client, SHUT_WR);
    });
    std::string answer;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = recv(client, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, size_t(n));
    });
    board().server().serveConnection(ends[1]);
    sender.join();
    reader.join();
    close(client);
    if (!answer.empty() && answer.rfind("HTTP/1.1 ", 0) != 0) std::abort();
    return 0;
}
