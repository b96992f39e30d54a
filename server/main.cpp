// marshfire-board: the contest board. Parses the command line, opens the storage, serves until
// SIGINT or SIGTERM.
#include "server/BoardApp.h"
#include "server/BoardOptions.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string error;
    const auto options = parseBoardOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "marshfire-board: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(boardUsage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("marshfire-board %s\n", MARSHFIRE_VERSION);
        return 0;
    }

    // The signals are taken by one thread of our own; every thread started after this inherits
    // the mask, so none of them is interrupted by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const auto app = BoardApp::create(*options, error);
    if (!app) {
        std::fprintf(stderr, "marshfire-board: cannot open %s: %s\n", options->database.c_str(),
                     error.c_str());
        return 1;
    }
    const int port = app->bind(error);
    if (port < 0) {
        std::fprintf(stderr, "marshfire-board: cannot listen on %s\n", error.c_str());
        return 1;
    }
    const bool v6 = options->host.find(':') != std::string::npos;
    std::printf("marshfire-board: serving http://%s%s%s:%d/ (%s)\n", v6 ? "[" : "", options->host.c_str(),
                v6 ? "]" : "", port, app->context().storage.kind().data());
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        app->stop();
    });
    const bool served = app->serve();
    // serve() also ends when accepting fails; wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
