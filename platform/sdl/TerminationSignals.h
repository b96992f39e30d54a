#pragma once

#include <array>
#include <csignal>

// The signals that ask a program to end: SIGHUP (its terminal closed, the session ended), SIGTERM
// (a shutdown, kill) and SIGINT (Ctrl+C). While an instance lives, the handler only notes the
// signal and the main loop takes it, so the game ends the way a closed window ends it and keeps
// what a close keeps. A second signal of the same kind ends the program at once, as it would have
// without the handler: a shutdown that hangs can still be stopped.
class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The signal that arrived since the last call (the latest when several did); 0 when none.
    [[nodiscard]] static int take();

    static constexpr std::array<int, 3> Handled{SIGHUP, SIGTERM, SIGINT};

private:
    std::array<struct sigaction, Handled.size()> m_previous{};
};
