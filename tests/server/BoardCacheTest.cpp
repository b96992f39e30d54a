/*
 * Checks when the cache renders a page and when it answers with a stored one, using renderers that
 * number their calls so that a stale answer shows in the text.
 */
#include "server/BoardCache.h"

#include <gtest/gtest.h>

TEST(BoardCache, APageIsRenderedAgainOnlyAfterAWriteToItsBoard) {
    BoardCache cache;
    int renders = 0;
    const auto render = [&]() -> std::optional<std::string> { return "page " + std::to_string(++renders); };
    EXPECT_EQ(*cache.get("board/3/1", 3, render), "page 1");
    EXPECT_EQ(*cache.get("board/3/1", 3, render), "page 1");
    cache.invalidate(4);
    EXPECT_EQ(*cache.get("board/3/1", 3, render), "page 1") << "another board's write";
    cache.invalidate(3);
    EXPECT_EQ(*cache.get("board/3/1", 3, render), "page 2");

    // The overview depends on every board.
    EXPECT_EQ(*cache.get("overview", BoardCache::AllBoards, render), "page 3");
    EXPECT_EQ(*cache.get("overview", BoardCache::AllBoards, render), "page 3");
    // No page was stored for board 12, yet the write must still make the page under AllBoards
    // stale.
    cache.invalidate(12);
    EXPECT_EQ(*cache.get("overview", BoardCache::AllBoards, render), "page 4");
}

TEST(BoardCache, AWriteDuringRenderingIsNotLost) {
    BoardCache cache;
    int renders = 0;
    // The write lands while the page is being rendered from the old entries.
    EXPECT_EQ(*cache.get("k", 5,
                         [&]() -> std::optional<std::string> {
                             // This runs inside get on the same thread, so get can't hold a lock
                             // that invalidate needs while it renders. The caller still receives
                             // the stale page, but the next get has to render again.
                             cache.invalidate(5);
                             return "stale " + std::to_string(++renders);
                         }),
              "stale 1");
    EXPECT_EQ(
        *cache.get("k", 5,
                   [&]() -> std::optional<std::string> { return "fresh " + std::to_string(++renders); }),
        "fresh 2");
}

TEST(BoardCache, FailuresAreNotKeptAndTheSizeIsBounded) {
    BoardCache cache(3);
    // An empty optional comes back as a null pointer and isn't stored, so the same key is rendered
    // on the next call.
    EXPECT_EQ(cache.get("k", 1, [] { return std::optional<std::string>(); }), nullptr);
    EXPECT_EQ(*cache.get("k", 1, [] { return std::optional<std::string>("ok"); }), "ok");
    for (int i = 0; i < 10; ++i)
        (void)cache.get("page" + std::to_string(i), 1, [] { return std::optional<std::string>("x"); });
    EXPECT_LE(cache.size(), 3u);
}
