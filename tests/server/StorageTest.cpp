// Both storages through the one interface, on a real SQLite file and a real PostgreSQL database.
#include "server/Storage.h"

#include "server/OpenStorage.h"
#include "tests/server/PostgresDatabase.h"
#include "tests/support/TempDirectory.h"

#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

// Without a code of its own, a result gets one made from its fields, such as code-Bob-500-4. Equal
// arguments therefore mean a duplicate to the storage, and different ones a new entry. The code
// must be built before the name is moved away.
NewResult result(int32_t score, int mode, std::string name, std::string code = {}) {
    if (code.empty()) code = "code-" + name + "-" + std::to_string(score) + "-" + std::to_string(mode);
    return NewResult{code, mode, score, std::move(name), 1'766'000'000};
}

// The parameter is the name of the backend. Each test runs once for each, on a database of its
// own.
class StorageTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            m_postgres = std::make_unique<PostgresDatabase>();
            // The macro returns from SetUp when there is no server, after a skip or a failure, and
            // googletest then leaves out the test body. So no test sees a null m_storage.
            MARSHFIRE_REQUIRE_POSTGRES(*m_postgres);
            m_address = m_postgres->address();
        } else {
            m_address = (m_dir.path() / "board.sqlite").string();
        }
        m_storage = open();
        ASSERT_TRUE(m_storage);
    }

    // This returns a value, so it cannot use ASSERT, which needs a void function. It reports the
    // error, returns null and leaves stopping to the caller.
    std::unique_ptr<Storage> open() {
        std::string error;
        auto storage = openStorage(m_address, error);
        EXPECT_TRUE(storage) << error;
        return storage;
    }

    // Members are destroyed in reverse order: the storage closes first, then the PostgreSQL
    // database is dropped, and the directory with the SQLite file goes last.
    TempDirectory m_dir{"storage"};
    std::unique_ptr<PostgresDatabase> m_postgres;
    std::string m_address;
    std::unique_ptr<Storage> m_storage;
};

// Gives each entry as name:place, such as Ann:1, so one comparison checks the order and the places
// together.
std::vector<std::string> names(const BoardPage& page) {
    std::vector<std::string> out;
    for (const auto& e : page.entries) out.push_back(e.name + ":" + std::to_string(e.place));
    return out;
}

} // namespace

TEST_P(StorageTest, ResultsAreStoredOnceAndPlacedByScoreThenArrival) {
    int changes = 0;
    // Adds one for each change on board 4 and nothing for other boards, so the later insert on
    // board 5 does not count.
    m_storage->setChangeListener([&](int mode) { changes += mode == 4; });
    const auto bob = m_storage->submit(result(500, 4, "Bob"));
    ASSERT_TRUE(bob);
    EXPECT_TRUE(bob->inserted);
    EXPECT_EQ(bob->entry.place, 1);
    EXPECT_EQ(bob->total, 1);

    // The same code again is no error: the answer carries the entry that is already there, with
    // inserted false.
    const auto again = m_storage->submit(result(500, 4, "Bob"));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->inserted);
    EXPECT_EQ(again->entry.id, bob->entry.id);

    ASSERT_TRUE(m_storage->submit(result(900, 4, "Ann")));
    const auto tie = m_storage->submit(result(500, 4, "Cy"));
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->entry.place, 3) << "an equal score goes below the one that came first";
    EXPECT_EQ(tie->total, 3);
    ASSERT_TRUE(m_storage->submit(result(-20, 4, "Dee")));
    // The highest score of all, but on another board, so it must not appear in the page of board 4
    // or in its total.
    ASSERT_TRUE(m_storage->submit(result(10'000, 5, "Other board")));

    const auto page = m_storage->board(4, 0, 10);
    ASSERT_TRUE(page);
    EXPECT_EQ(names(*page), (std::vector<std::string>{"Ann:1", "Bob:2", "Cy:3", "Dee:4"}));
    EXPECT_EQ(page->total, 4);
    // The second argument skips entries and the third limits them. Places are counted over the
    // whole board, so a page that skips two starts at 3, not at 1.
    const auto second = m_storage->board(4, 2, 10);
    EXPECT_EQ(names(*second), (std::vector<std::string>{"Cy:3", "Dee:4"}));
    // A page past the end and a board without results are both valid answers with nothing in them,
    // not failures.
    EXPECT_EQ(m_storage->board(4, 10, 10)->entries.size(), 0u);
    EXPECT_EQ(m_storage->board(7, 0, 10)->total, 0);
    // Every insert told the listener, the duplicate did not (PostgreSQL may tell twice: once
    // itself, once through its notification).
    EXPECT_GE(changes, 4);
    EXPECT_TRUE(m_storage->healthy());
}

TEST_P(StorageTest, TextIsStoredAsGivenNotInterpreted) {
    // The quote and bracket would end the value and start a second statement if the name were
    // pasted into the SQL text.
    const std::string tricky = "'); DROP TABLE results; --";
    ASSERT_TRUE(m_storage->submit(result(1, 1, tricky)));
    const auto page = m_storage->board(1, 0, 10);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->entries.size(), 1u);
    EXPECT_EQ(page->entries[0].name, tricky);
    const auto card = m_storage->addCard("Bob's\t1250", "Hi <b>there</b> & '", 1'766'000'001);
    ASSERT_TRUE(card);
    EXPECT_EQ(m_storage->card(card->id).card->message, "Hi <b>there</b> & '");
}

TEST_P(StorageTest, CardsAreKeptUnderUnguessableIds) {
    const auto first = m_storage->addCard("Bob", "Greetings from the marsh", 1'766'000'100);
    // The source can hold a whole result text with its tabs, and the storage takes an empty
    // message, although checkCard refuses one.
    const auto second = m_storage->addCard("1250\t6\tBob\tmfr\texe", "", 1'766'000'200);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id.size(), 32u);
    EXPECT_NE(first->id, second->id);

    const CardLookup found = m_storage->card(first->id);
    EXPECT_FALSE(found.failed);
    ASSERT_TRUE(found.card);
    EXPECT_EQ(found.card->source, "Bob");
    EXPECT_EQ(found.card->message, "Greetings from the marsh");
    EXPECT_EQ(found.card->createdAt, 1'766'000'100);
    EXPECT_EQ(m_storage->card(second->id).card->source, "1250\t6\tBob\tmfr\texe");

    // An id that is not there gives no card but also no failure, so callers can tell an unknown
    // card from a storage that could not answer.
    const CardLookup missing = m_storage->card("0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(missing.failed);
    EXPECT_FALSE(missing.card);
}

TEST_P(StorageTest, ManyThreadsSubmittingAtOnceStoreEachResultOnce) {
    constexpr int Threads = 8, Each = 40;
    std::atomic<int> failures{0}, inserted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // The thread number is copied because the loop goes on changing it; the counters are
        // shared by reference and atomic.
        threads.emplace_back([&, t] {
            for (int i = 0; i < Each; ++i) {
                // Every result is sent by two threads.
                const int n = (t / 2) * Each + i;
                // Threads 2 and 3 both get t / 2 = 1 and so send n = 40 to 79. Equal n gives equal
                // fields and so the same code, which makes the second arrival a duplicate.
                const auto s = m_storage->submit(result(n + 1, 1 + n % 12, "P" + std::to_string(n)));
                if (!s)
                    ++failures;
                else if (s->inserted)
                    ++inserted;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    // Four pairs of threads with 40 results each make 160 inserts, though 320 were sent.
    EXPECT_EQ(inserted, Threads / 2 * Each);
    int64_t total = 0;
    std::set<std::string> seen;
    for (int mode = 1; mode <= 12; ++mode) {
        // The limit is far above the 14 or so results that land on each board, so a single page
        // shows all of them.
        const auto page = m_storage->board(mode, 0, 1000);
        ASSERT_TRUE(page);
        total += page->total;
        // Names are unique to n, so a name seen twice would be a result stored twice, even across
        // boards.
        for (const auto& e : page->entries) EXPECT_TRUE(seen.insert(e.name).second) << e.name;
    }
    EXPECT_EQ(total, Threads / 2 * Each);
}

TEST_P(StorageTest, EntriesAndCardsSurviveReopening) {
    ASSERT_TRUE(m_storage->submit(result(321, 9, "Kept")));
    const auto card = m_storage->addCard("Kept", "still here", 5);
    ASSERT_TRUE(card);
    // The first storage must be gone before the second opens, so that what is read back comes from
    // the database and not from an object still in memory.
    m_storage.reset();
    m_storage = open();
    ASSERT_TRUE(m_storage);
    EXPECT_EQ(names(*m_storage->board(9, 0, 10)), (std::vector<std::string>{"Kept:1"}));
    EXPECT_EQ(m_storage->card(card->id).card->message, "still here");
    // Recognising a duplicate has to survive as well, so it cannot rest on codes remembered by the
    // running process.
    EXPECT_FALSE(m_storage->submit(result(321, 9, "Kept"))->inserted);
}

// The values are also the test name suffixes, where googletest allows only letters, digits and
// underscores, and SetUp compares against the same spelling.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(OpenStorage, TheAddressChoosesTheStorage) {
    EXPECT_TRUE(isPostgresAddress("postgresql://board@db.example/board"));
    EXPECT_TRUE(isPostgresAddress("postgres:///board"));
    EXPECT_FALSE(isPostgresAddress("board.sqlite"));
    // The scheme counts only at the very start; further in, it is part of a file path.
    EXPECT_FALSE(isPostgresAddress("/var/lib/board/postgresql://x"));
    std::string error;
    EXPECT_FALSE(openStorage("/nonexistent-directory/board.sqlite", error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the last check sees the message of the second failure and not the one left
    // by the first.
    error.clear();
    // Nothing is expected to listen on port 1, and the timeout bounds the wait if the connection
    // is not refused at once.
    EXPECT_FALSE(openStorage("postgresql://127.0.0.1:1/none?connect_timeout=2", error));
    EXPECT_FALSE(error.empty());
}
