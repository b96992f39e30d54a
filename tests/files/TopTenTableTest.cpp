/*
 * Checks a ranking of ten places that lives in one 340-byte block: ten name fields of 30 bytes,
 * then ten 32-bit scores. Inserting works on that block in memory, and load and save pass it
 * unchanged to the record store under a number derived from game type and level. A failed load
 * still leaves a usable table with its initial contents, so a caller can insert and save straight
 * away. The store then sets an incomplete old record aside.
 */
#include "files/TopTenTable.h"

#include "tests/support/TempDirectory.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

namespace {

// A table whose places hold the given scores from the top, named "p1", "p2", ...
TopTenTable tableOf(std::initializer_list<int32_t> scores) {
    TopTenTable t;
    topTenInit(t);
    size_t p = 0;
    // setEntry writes to the given place without sorting, so the scores must be passed in
    // descending order. Places without a score keep the zero and empty name from topTenInit.
    for (int32_t s : scores) {
        t.setEntry(p, "p" + std::to_string(p + 1), s);
        ++p;
    }
    return t;
}

std::vector<int32_t> scoresOf(const TopTenTable& t) {
    std::vector<int32_t> out;
    for (size_t p = 0; p < TopTenTable::Places; ++p) out.push_back(t.score(p));
    return out;
}

} // namespace

// The number is 100 + 400 x type + 3 x level; type 2 at level 1 gives 100 + 800 + 3 = 903.
TEST(TopTenTable, RecordNumbersFollowTypeAndLevel) {
    const int expected[4][3] = {{100, 103, 106}, {500, 503, 506}, {900, 903, 906}, {1300, 1303, 1306}};
    for (int type = 0; type < 4; ++type)
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(TopTenTable::recordNumber(GameType(type), level), expected[type][level]);
}

TEST(TopTenTable, InitialContentsAreTenEmptyPlaces) {
    TopTenTable t;
    // Filling with 0x41 first makes any byte that topTenInit fails to set visible as a letter or
    // an odd score.
    t.bytes().fill(0x41);
    topTenInit(t, "Empty");
    for (size_t p = 0; p < TopTenTable::Places; ++p) {
        EXPECT_EQ(t.name(p), "Empty");
        EXPECT_EQ(t.score(p), 0);
    }
    topTenInit(t);
    EXPECT_EQ(t.name(0), "");
    // All bytes are compared, so the letters of "Empty" from the call before must be wiped
    // completely, not just cut off by a zero at the start.
    EXPECT_EQ(t.bytes(), TopTenTable().bytes()) << "without a word for empty every byte is zero";
}

// A score must be above zero and at least equal to the tenth. In the full table 100 ties with the
// last place and qualifies while 99 does not; in the empty table 0 ties as well but is refused.
TEST(TopTenTable, QualifyingScores) {
    const TopTenTable empty = tableOf({});
    const TopTenTable full = tableOf({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    struct Case {
        const TopTenTable* table;
        int32_t score;
        bool qualifies;
    } cases[] = {
        {&empty, 0, false}, {&empty, 1, true},  {&empty, -5, false}, {&full, 0, false},
        {&full, 99, false}, {&full, 100, true}, {&full, 5000, true},
    };
    for (const auto& c : cases) EXPECT_EQ(topTenQualifies(*c.table, c.score), c.qualifies) << c.score;
}

// A new entry goes below those with an equal score. Inserting 6 into 10 to 1 passes the old 6 at
// index 4, lands at index 5, moves 5 to 2 down and drops the 1.
TEST(TopTenTable, InsertKeepsTheOrderAndTenPlaces) {
    struct Case {
        const char* what;
        std::initializer_list<int32_t> before;
        int32_t score;
        std::vector<int32_t> after;
        size_t place; // where the new entry lands
    } cases[] = {
        {"into an empty table", {}, 50, {50, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"an equal score goes below", {90, 50, 10}, 50, {90, 50, 50, 10, 0, 0, 0, 0, 0, 0}, 2},
        {"the best moves everyone down", {90, 50}, 95, {95, 90, 50, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"the tenth is lost", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 6, {10, 9, 8, 7, 6, 6, 5, 4, 3, 2}, 5},
        {"equal to the tenth of a full table replaces it",
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         1,
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         9},
        {"a score that does not qualify is ignored",
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         -3,
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         99},
        {"a zero score is ignored", {}, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TopTenTable t = tableOf(c.before);
        topTenInsert(t, "new", c.score);
        EXPECT_EQ(scoresOf(t), c.after);
        // Every place is checked, so the new name must appear exactly once. Index 99 matches no
        // place and stands for an entry that was ignored. When the tenth is replaced by an equal
        // score, only the name reveals it.
        for (size_t p = 0; p < TopTenTable::Places; ++p)
            EXPECT_EQ(t.name(p) == "new", p == c.place) << "place " << p;
    }
}

TEST(TopTenTable, InsertMovesNamesWithTheirScores) {
    TopTenTable t = tableOf({30, 20, 10});
    topTenInsert(t, "Ann", 25);
    EXPECT_EQ(t.name(0), "p1");
    EXPECT_EQ(t.name(1), "Ann");
    EXPECT_EQ(t.name(2), "p2");
    EXPECT_EQ(t.name(3), "p3");
    EXPECT_EQ(t.score(3), 10);
    EXPECT_EQ(t.name(4), "") << "an empty place keeps its initial name";
}

// A name field holds 29 characters and a terminating zero, so 35 letters are cut to 29 and 29 fit
// whole. An empty name is replaced by the given word, which may be empty itself.
TEST(TopTenTable, InsertNamesEmptyAndLongEntries) {
    const StringTable silent(1); // a language without texts
    struct Case {
        std::string name;
        std::string_view anonymous;
        std::string stored;
    } cases[] = {
        {"", "Anonyme", "Anonyme"},
        {"", silent.text(Text::Anonymous), ""},
        {std::string(35, 'n'), "Anonymous", std::string(29, 'n')},
        {std::string(29, 'm'), "Anonymous", std::string(29, 'm')},
    };
    {
        TopTenTable t = tableOf({});
        topTenInsert(t, "", 7);
        EXPECT_EQ(t.name(0), "Anonymous") << "the word without a language";
    }
    for (const auto& c : cases) {
        TopTenTable t = tableOf({});
        topTenInsert(t, c.name, 7, c.anonymous);
        EXPECT_EQ(t.name(0), c.stored);
        EXPECT_EQ(t.bytes()[29], 0) << "the name field is always terminated";
    }
}

TEST(TopTenTable, StoresItsLayoutAsTheRecordOfTypeAndLevel) {
    TempDirectory dir;
    RecordStore store(dir.path());

    TopTenTable t;
    EXPECT_FALSE(t.load(store, GameType::Blitz, 1, "Empty"));
    EXPECT_EQ(t.name(9), "Empty") << "an unreadable record gives the initial contents";

    t.setEntry(0, "Bob", 1250);
    // setEntry accepts a negative score, which topTenInsert would ignore. It makes the last four
    // bytes of the record 0xFF.
    t.setEntry(9, "Zed", -1);
    ASSERT_TRUE(t.save(store, GameType::Blitz, 1));

    const auto file = dir.readFile("000903.bin");
    ASSERT_EQ(file.size(), 340u);
    // Undoes the store's scrambling by hand: the counter for record 903 starts at 903 - 3 x 256 =
    // 135 and rises by one a byte.
    const auto plain = [&](size_t i) { return uint8_t(file[i] ^ uint8_t(903 + i)); };
    EXPECT_EQ(plain(0), 'B');
    EXPECT_EQ(plain(270), 'Z') << "place 10's name starts at 9 x 30";
    // Scores are stored low byte first: 1250 is 0x04E2, so byte 300 is 0xE2 and byte 301 is 0x04.
    EXPECT_EQ(plain(300), 1250 & 0xFF);
    EXPECT_EQ(plain(301), 1250 >> 8);
    EXPECT_EQ(plain(336), 0xFF) << "place 10's score is the last 32-bit value";

    TopTenTable back;
    EXPECT_TRUE(back.load(store, GameType::Blitz, 1, "Empty"));
    EXPECT_EQ(back.bytes(), t.bytes());
    EXPECT_EQ(back.score(9), -1);
}

// Even with no zero anywhere, a name ends before the 30th byte of its field and does not run on
// into the next one.
TEST(TopTenTable, AnUnterminatedNameStopsAt29Characters) {
    TopTenTable t;
    t.bytes().fill('q');
    EXPECT_EQ(t.name(0), std::string(29, 'q'));
    EXPECT_EQ(t.name(9), std::string(29, 'q'));
    EXPECT_EQ(t.name(10), "") << "a place past the table";
}

TEST(TopTenTable, ATableOneByteShortIsKeptWhenTheNextResultIsSaved) {
    TempDirectory dir;
    RecordStore store(dir.path());
    TopTenTable full = tableOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
    ASSERT_TRUE(full.save(store, GameType::Crossfire, 0));
    std::filesystem::resize_file(store.pathOf(100), TopTenTable::Size - 1);
    const auto damaged = dir.readFile("000100.bin");

    // The game reads no table, so the next result makes a fresh one.
    TopTenTable table;
    EXPECT_FALSE(table.load(store, GameType::Crossfire, 0));
    // Ten points would not have qualified for the full table, whose tenth score was 50. They take
    // first place here because the failed load left an empty one.
    topTenInsert(table, "New", 10);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(table.save(store, GameType::Crossfire, 0));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("000100.bin.damaged"), std::string::npos);

    EXPECT_EQ(dir.readFile("000100.bin.damaged"), damaged) << "the nine and a half places are kept";
    TopTenTable back;
    ASSERT_TRUE(back.load(store, GameType::Crossfire, 0));
    EXPECT_EQ(back.name(0), "New");
}
