/*
 * Raises real signals in the test process and checks that TerminationSignals::take() hands each
 * one to a polling caller while a TerminationSignals object lives, and that the earlier action
 * returns when its scope ends. Signal actions belong to the whole process, so the tests that set
 * their own put SIG_DFL back before they finish.
 */
#include "platform/sdl/TerminationSignals.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

std::atomic<int> seenByOwnHandler{0};
void ownHandler(int signal) {
    seenByOwnHandler = signal;
}

TEST(TerminationSignals, EachSignalIsNotedForTheMainLoopOnlyWhileTheHandlersAreInstalled) {
    for (int signal : TerminationSignals::Handled) {
        SCOPED_TRACE(strsignal(signal));
        // Set before the object is built, so that the raise after its scope can tell a restored
        // handler from a reset to SIG_DFL.
        std::signal(signal, ownHandler);
        seenByOwnHandler = 0;
        {
            const TerminationSignals signals;
            EXPECT_EQ(TerminationSignals::take(), 0);
            std::raise(signal);
            EXPECT_EQ(TerminationSignals::take(), signal);
            EXPECT_EQ(TerminationSignals::take(), 0) << "taken once";
            EXPECT_EQ(seenByOwnHandler, 0);
        }
        std::raise(signal);
        EXPECT_EQ(seenByOwnHandler, signal) << "the handler from before is back";
        EXPECT_EQ(TerminationSignals::take(), 0);
        std::signal(signal, SIG_DFL);
    }
}

TEST(TerminationSignals, ASignalTheProgramWasStartedToIgnoreStaysIgnored) {
    // nohup starts a program with SIGHUP ignored: closing the terminal must not end the game.
    std::signal(SIGHUP, SIG_IGN);
    {
        const TerminationSignals signals;
        std::raise(SIGHUP);
        EXPECT_EQ(TerminationSignals::take(), 0);
    }
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

TEST(TerminationSignals, ASecondSignalOfTheSameKindFindsTheDefaultActionAgain) {
    // A shutdown that hangs can still be ended: after the first, the action is the default again.
    const TerminationSignals signals;
    // Raised only once: with the default action back, a second SIGTERM would end the test process,
    // so the action is queried through sigaction instead.
    std::raise(SIGTERM);
    EXPECT_EQ(TerminationSignals::take(), SIGTERM);
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
