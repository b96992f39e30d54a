/*
 * Drives the bookkeeping that decides when stored data is copied, without any real copy: the test
 * itself says when a write happens and when a copy ends. The result of recordChanged() and
 * copyEnded() tells the caller whether to start a copy now. Failures travel separately, through a
 * notice that can be taken once.
 */
#include "platform/web/StorageFlush.h"

#include <gtest/gtest.h>

TEST(StorageFlush, EveryWriteIsCopiedAndWritesDuringACopyAskForOneMore) {
    StorageFlush flush;
    EXPECT_TRUE(flush.recordChanged()) << "the first write starts a copy";
    EXPECT_FALSE(flush.recordChanged()) << "a copy runs: this write waits for its end";
    EXPECT_FALSE(flush.recordChanged()) << "and shares the one copy that follows";
    // Two writes came during the copy, yet one further copy covers both. It counts as running from
    // this call on, so no recordChanged() is needed to start it.
    EXPECT_TRUE(flush.copyEnded(true)) << "the writes during the copy are copied next";
    EXPECT_TRUE(flush.copying());
    EXPECT_FALSE(flush.copyEnded(true)) << "nothing changed meanwhile";
    EXPECT_FALSE(flush.copying());
    EXPECT_TRUE(flush.recordChanged()) << "a later write starts a copy again";
}

TEST(StorageFlush, TheFirstFailureIsToldOnceAndWritesGoOnBeingCopied) {
    StorageFlush flush;
    EXPECT_FALSE(flush.takeFailureNotice());
    ASSERT_TRUE(flush.recordChanged());
    // A failed copy is not repeated by itself; the next write asks for one.
    EXPECT_FALSE(flush.copyEnded(false));
    EXPECT_TRUE(flush.failed());
    EXPECT_TRUE(flush.takeFailureNotice());
    EXPECT_FALSE(flush.takeFailureNotice()) << "said once";
    ASSERT_TRUE(flush.recordChanged()) << "the database may take the next copy";
    // A second failure gives no second notice.
    EXPECT_FALSE(flush.copyEnded(false));
    EXPECT_FALSE(flush.takeFailureNotice());
}

TEST(StorageFlush, ADatabaseThatNeverOpenedIsToldOnce) {
    StorageFlush flush;
    EXPECT_FALSE(flush.copyEnded(false)) << "no copy ran: nothing follows";
    EXPECT_TRUE(flush.takeFailureNotice());
    EXPECT_FALSE(flush.takeFailureNotice());
}
