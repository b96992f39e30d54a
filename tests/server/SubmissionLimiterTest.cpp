/*
 * Checks the limiter with times passed in by hand, so refilling over seconds or an hour is tested
 * without waiting.
 */
#include "server/SubmissionLimiter.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(SubmissionLimiter, EachAddressHasABurstAndThenARate) {
    SubmissionLimiter limiter(0.5, 3); // one every two seconds after three at once
    const auto t0 = SubmissionLimiter::Clock::time_point() + 1000s;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.take("10.0.0.1", t0), 0) << i;
    // The result is the wait in whole seconds, 0 meaning accepted. An empty bucket at 0.5 a second
    // needs 2 s for one token; a second later half is there and 1 s remains. Refused calls cost
    // nothing.
    EXPECT_EQ(limiter.take("10.0.0.1", t0), 2);
    EXPECT_EQ(limiter.take("10.0.0.2", t0), 0) << "another address has its own bucket";
    EXPECT_EQ(limiter.take("10.0.0.1", t0 + 1s), 1);
    EXPECT_EQ(limiter.take("10.0.0.1", t0 + 2s), 0);
    EXPECT_EQ(limiter.take("10.0.0.1", t0 + 2s), 2);
    // A long pause refills only up to the burst.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.take("10.0.0.1", t0 + 3600s), 0) << i;
    EXPECT_GT(limiter.take("10.0.0.1", t0 + 3600s), 0);
}

TEST(SubmissionLimiter, ARateOfZeroIsNoLimitAndIdleAddressesAreForgotten) {
    SubmissionLimiter open(0, 1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(open.take("a"), 0);

    SubmissionLimiter limiter(1, 2);
    const auto t0 = SubmissionLimiter::Clock::time_point() + 1000s;
    // Each address uses one of two tokens and is full again after a second.
    for (int i = 0; i < 10'000; ++i) (void)limiter.take("addr" + std::to_string(i), t0);
    EXPECT_EQ(limiter.trackedAddresses(), 10'000u);
    (void)limiter.take("late", t0 + 60s); // everyone else has refilled by then
    EXPECT_EQ(limiter.trackedAddresses(), 1u);
}
