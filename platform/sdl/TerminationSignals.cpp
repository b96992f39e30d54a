#include "platform/sdl/TerminationSignals.h"

#include <atomic>
#include <cassert>

namespace {

// Written by the handler, read by the main loop: a lock-free atomic is all a handler may touch.
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::atomic<bool> installed{false};

void noteSignal(int signal) {
    pending.store(signal, std::memory_order_relaxed);
}

} // namespace

TerminationSignals::TerminationSignals() {
    [[maybe_unused]] const bool wasInstalled = installed.exchange(true);
    assert(!wasInstalled && "one set of handlers at a time");
    pending.store(0);
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second signal of a kind finds the default action again and ends the
    // program. SA_RESTART: a read or write under way when the signal comes carries on.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (size_t i = 0; i < Handled.size(); ++i) {
        sigaction(Handled[i], nullptr, &m_previous[i]);
        // A signal the program was started to ignore (nohup) stays ignored.
        if (m_previous[i].sa_handler != SIG_IGN) sigaction(Handled[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (size_t i = 0; i < Handled.size(); ++i) sigaction(Handled[i], &m_previous[i], nullptr);
    installed.store(false);
}

int TerminationSignals::take() {
    return pending.exchange(0, std::memory_order_relaxed);
}
