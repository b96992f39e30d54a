// The real marshfire-board program over HTTP on a loopback port.
#include "contest/ResultCode.h"
#include "server/OpenStorage.h"
#include "tests/server/BoardProcess.h"
#include "tests/server/PostgresDatabase.h"
#include "tests/support/ResultCodeKnownAnswers.h"
#include "tests/support/TempDirectory.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sqlite3.h>
#include <sys/socket.h>

namespace {

// The code goes into the query unescaped, which suits plain digits. A code with line breaks or
// spaces has to be encoded by the caller, as the form test does.
std::string resultPath(std::string_view code) {
    return "/cgi-bin/gameres.pl?g=mfr&e=" + std::string(code);
}

// Scrambles five fields joined by tabs: codeOf(2000, 6, "Ann") starts from 2000, 6, Ann, mfr and
// exe. Nothing is checked here, so tests can also make well-formed codes for results the board
// must refuse, such as mode 13.
std::string codeOf(int32_t score, int mode, std::string_view name) {
    return scrambleResult(std::to_string(score) + '\t' + std::to_string(mode) + '\t' + std::string(name) +
                          "\tmfr\texe");
}

// Gives null when the request fails or the status isn't 200. Indexing that temporary null with
// ["total"] yields another null instead of throwing, so a failed request shows up as a failed
// comparison in the test.
nlohmann::json boardJson(const BoardProcess& board, int mode, int page = 1) {
    auto response =
        board.client().Get("/api/board/" + std::to_string(mode) + "?page=" + std::to_string(page));
    if (!response || response->status != 200) return nullptr;
    // With exceptions turned off, a body that isn't JSON becomes a discarded value, for which
    // is_object() is false.
    return nlohmann::json::parse(response->body, nullptr, false);
}

// Sends raw bytes on a new connection and reads until the board closes it or timeout passes.
std::string rawExchange(int port, std::string_view request, std::chrono::milliseconds pause = {},
                        std::string_view more = {}) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // MSG_NOSIGNAL matters because the board may already have closed the connection: the send then
    // fails with an error instead of raising SIGPIPE, which would end the whole test program.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        (void)send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        // Splits the request in two for the slow client test. With the default arguments there is
        // no wait and the second send has no bytes.
        std::this_thread::sleep_for(pause);
        (void)send(fd, more.data(), more.size(), MSG_NOSIGNAL);
        // The 5 seconds apply to each recv, not to the whole exchange. A board that keeps the
        // connection open therefore delays the return by that long after its last bytes.
        timeval timeout{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[4096];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, size_t(n));
    }
    close(fd);
    return answer;
}

// A board on SQLite; BoardOnEachStorage runs the same on PostgreSQL too.
class BoardHttp : public ::testing::Test {
protected:
    // Picks the storage for SetUp and databaseAddress; derived fixtures override it.
    virtual std::string backend() const { return "sqlite"; }

    // The choice is made here and not in a constructor, where the virtual call to backend() would
    // not reach the override of a derived fixture.
    void SetUp() override {
        if (backend() == "postgresql") {
            m_postgres = std::make_unique<PostgresDatabase>();
            MARSHFIRE_REQUIRE_POSTGRES(*m_postgres);
        }
    }

    // Stays the same for the whole test, so a second start() opens the same database. That is what
    // the restart tests and the tests with two boards rely on.
    std::string databaseAddress() const {
        return m_postgres ? m_postgres->address() : (m_dir.path() / "board.sqlite").string();
    }

    // Can be called several times in one test, for a restart or for boards side by side. It
    // returns a value, so it can't use the ASSERT macros, which return nothing; each test asserts
    // ready() itself before it goes on.
    std::unique_ptr<BoardProcess> start(std::vector<std::string> extra = {}) const {
        std::vector<std::string> arguments = {"--db", databaseAddress()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto board = std::make_unique<BoardProcess>(arguments);
        EXPECT_TRUE(board->ready()) << board->output();
        return board;
    }

    // GoogleTest builds a new fixture for each test, so entries don't carry over from one test to
    // the next through this directory. Boards are locals of the test body and stop before these
    // members are destroyed.
    TempDirectory m_dir{"board"};
    std::unique_ptr<PostgresDatabase> m_postgres;
};

// The test parameter is the name of the storage, handed straight to backend().
class BoardOnEachStorage : public BoardHttp, public ::testing::WithParamInterface<std::string> {
protected:
    std::string backend() const override { return GetParam(); }
};

} // namespace

TEST_P(BoardOnEachStorage, AResultIsStoredOnceAndAnsweredWithItsPlace) {
    const auto board = start();
    ASSERT_TRUE(board->ready());
    auto client = board->client();
    const auto& bob = ResultCodeKnownAnswers[0]; // 1250 points, mode 6

    auto first = client.Get(resultPath(bob.code));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_NE(first->body.find("Bob&#39;s 1250 points are 1st of 1 on Sniper, Master."), std::string::npos);

    // The same code a second time must not add an entry: the total stays at 1 and the wording
    // changes to "already".
    auto again = client.Get(resultPath(bob.code));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_NE(again->body.find("are already 1st of 1"), std::string::npos) << again->body;

    // Better, equal and worse results place around it; an equal score goes below the earlier one.
    for (const auto& [score, name] : {std::pair{2000, "Ann"}, {1250, "Cy"}, {10, "Dee"}})
        ASSERT_EQ(client.Get(resultPath(codeOf(score, 6, name)))->status, 200);
    // Ann's 2000 is 1st, Bob's earlier 1250 is 2nd, Cy's later 1250 is 3rd and Dee's 10 is 4th.
    // Sending Cy's code again only reports that place.
    auto equal = client.Get(resultPath(codeOf(1250, 6, "Cy")));
    EXPECT_NE(equal->body.find("Cy&#39;s 1250 points are already 3rd of 4 on Sniper, Master."),
              std::string::npos);

    const auto json = boardJson(*board, 6);
    // The value is const, and indexing a const null throws, so a failed request has to stop the
    // test here.
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["total"], 4);
    EXPECT_EQ(json["board"], "Sniper, Master");
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& e : json["entries"]) entries.emplace_back(e["name"], e["score"]);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{
                           {"Ann", 2000}, {"Bob", 1250}, {"Cy", 1250}, {"Dee", 10}}));
    EXPECT_EQ(boardJson(*board, 5)["total"], 0) << "another level's board is untouched";
}

TEST_P(BoardOnEachStorage, AMalformedResultGetsA400SayingWhatWasWrongAndNothingIsStored) {
    const auto board = start();
    ASSERT_TRUE(board->ready());
    auto client = board->client();
    const std::string good(ResultCodeKnownAnswers[0].code);
    // Each case gets one step further than a missing code. Dropping the first digit breaks the
    // groups of three; replacing characters 9 to 11 changes the fourth group alone; dropping the
    // last three digits keeps whole groups but spoils the checksums. The last three codes come
    // from codeOf, so they unscramble properly and are refused for their mode, name or score.
    const std::pair<std::string, std::string> cases[] = {
        {"/cgi-bin/gameres.pl?g=mfr", "There is no result code."},
        {"/cgi-bin/gameres.pl?g=xyz&e=" + good, "results of Marshfire only"},
        {resultPath(good.substr(1)), "whole groups of three digits"},
        {resultPath(good.substr(0, 9) + "300" + good.substr(12)), "group 4 is 300"},
        {resultPath(good.substr(0, good.size() - 3)), "checksums do not match"},
        {resultPath(codeOf(100, 13, "Bob")), "twelve boards"},
        {resultPath(codeOf(100, 3, "{Bob}")), "name entry can type"},
        {resultPath(codeOf(0, 3, "Bob")), "not 0"},
    };
    for (const auto& [path, problem] : cases) {
        const auto response = client.Get(path);
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->status, 400) << path;
        EXPECT_NE(response->body.find(problem), std::string::npos) << path << "\n" << response->body;
    }
    // All twelve boards are read, since a refused result could have been stored under a mode other
    // than the one it was sent for.
    for (int mode = 1; mode <= 12; ++mode) EXPECT_EQ(boardJson(*board, mode)["total"], 0) << mode;
    const auto metrics = client.Get("/metrics");
    // Only the shortened code fails on its checksums, while the route's counter below has all
    // eight cases.
    EXPECT_NE(metrics->body.find("marshfire_board_results_refused_total{reason=\"checksum\"} 1"),
              std::string::npos);
    EXPECT_NE(metrics->body.find("marshfire_board_requests_total{route=\"result\",status=\"400\"} 8"),
              std::string::npos);
}

TEST_P(BoardOnEachStorage, NamesWithMarkupShowAsText) {
    const auto board = start();
    ASSERT_TRUE(board->ready());
    auto client = board->client();
    // The name holds each of the five characters that need escaping in HTML: both angle brackets,
    // the ampersand and both kinds of quotes.
    const std::string name = "<script>x=\"'&'\";</script>"; // 25 characters, all on the name entry's keys
    ASSERT_EQ(name.size(), 25u);
    const auto submitted = client.Get(resultPath(codeOf(77, 1, name)));
    ASSERT_TRUE(submitted);
    ASSERT_EQ(submitted->status, 200) << submitted->body;
    const std::string escaped = "&lt;script&gt;x=&quot;&#39;&amp;&#39;&quot;;&lt;/script&gt;";
    for (const std::string path : {"/", "/board/1"}) {
        const auto page = client.Get(path);
        ASSERT_TRUE(page);
        // Searching for the bare start of the tag also proves that the pages have no script
        // element of their own, which would make this check fail.
        EXPECT_EQ(page->body.find("<script"), std::string::npos) << path;
        EXPECT_NE(page->body.find(escaped), std::string::npos) << path;
    }
    EXPECT_EQ(submitted->body.find("<script"), std::string::npos);
    // JSON carries the name as it was typed. Escaping belongs to the HTML pages; a name escaped
    // before storing would fail here.
    EXPECT_EQ(boardJson(*board, 1)["entries"][0]["name"], name);
}

TEST_F(BoardHttp, TheCodeFormTakesAPastedCode) {
    const auto board = start();
    ASSERT_TRUE(board->ready());
    auto client = board->client();
    const auto form = client.Get("/res.html");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    EXPECT_NE(form->body.find("<form action=\"/res.html\" method=\"get\">"), std::string::npos);

    std::string pasted(ResultCodeKnownAnswers[1].code);
    // Position 30 is a multiple of three, so the line break and the spaces fall between the tenth
    // and eleventh groups, as in a code copied from wrapped text.
    pasted.insert(30, "\r\n  ");
    const auto sent = client.Get("/res.html?e=" + httplib::detail::encode_query_param(pasted));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    EXPECT_NE(sent->body.find("Zed&#39;s -40 points are 1st of 1 on Crossfire, Novice."), std::string::npos);

    // Two whole groups, 123 and 045, get past the check of the digits, so it is the checksums that
    // refuse this one.
    const auto wrong = client.Get("/res.html?e=123045");
    EXPECT_EQ(wrong->status, 400);
    EXPECT_NE(wrong->body.find("checksums do not match"), std::string::npos);
    EXPECT_NE(wrong->body.find(">123045</textarea>"), std::string::npos)
        << "the code comes back to be corrected";
}

TEST_P(BoardOnEachStorage, PagesListTheBoardsAndPageThroughOne) {
    // A rate of 0 turns the limit on submissions off; otherwise the thirty that follow from one
    // address could be answered with 429.
    const auto board = start({"--submit-rate", "0"});
    ASSERT_TRUE(board->ready());
    auto client = board->client();
    // P1 has 10 points and P30 has 300, so the order on the board is the reverse of the order of
    // sending.
    for (int i = 1; i <= 30; ++i)
        ASSERT_EQ(client.Get(resultPath(codeOf(i * 10, 11, "P" + std::to_string(i))))->status, 200);

    const auto overview = client.Get("/");
    ASSERT_TRUE(overview);
    for (int mode = 1; mode <= 12; ++mode) {
        // Three levels for each of four games, in order of mode: mode 6 is index 5, "Sniper,
        // Master".
        static const char* const names[] = {"Crossfire, Novice", "Crossfire, Expert", "Crossfire, Master",
                                            "Sniper, Novice",    "Sniper, Expert",    "Sniper, Master",
                                            "Blitz, Novice",     "Blitz, Expert",     "Blitz, Master",
                                            "VurEvar, Novice",   "VurEvar, Expert",   "VurEvar, Master"};
        EXPECT_NE(overview->body.find("<a href=\"/board/" + std::to_string(mode) + "\">" + names[mode - 1] +
                                      "</a>"),
                  std::string::npos)
            << mode;
    }
    EXPECT_NE(overview->body.find("All 30 results"), std::string::npos);

    // A page has 25 entries, so 30 results fill one page and leave 5 for the second. That one
    // starts at place 26 and ends with P1, the lowest score.
    const auto first = boardJson(*board, 11, 1);
    const auto second = boardJson(*board, 11, 2);
    EXPECT_EQ(first["pages"], 2);
    EXPECT_EQ(first["entries"].size(), 25u);
    EXPECT_EQ(first["entries"][0]["name"], "P30");
    ASSERT_EQ(second["entries"].size(), 5u);
    EXPECT_EQ(second["entries"][0]["place"], 26);
    EXPECT_EQ(second["entries"][4]["name"], "P1");
    const auto page2 = client.Get("/board/11?page=2");
    EXPECT_NE(page2->body.find("page 2 of 2"), std::string::npos);
    EXPECT_NE(page2->body.find("href=\"/board/11?page=1\""), std::string::npos);

    // A page past the last one doesn't exist and gets 404, while page 0 can't be a page number at
    // all and gets 400.
    EXPECT_EQ(client.Get("/board/11?page=3")->status, 404);
    EXPECT_EQ(client.Get("/board/11?page=0")->status, 400);
    EXPECT_EQ(client.Get("/board/13")->status, 404);
    // Too large for a 32-bit integer: it must be answered like any unknown board and not wrap
    // round or end the request with an error 500.
    EXPECT_EQ(client.Get("/board/99999999999999")->status, 404);
    EXPECT_EQ(client.Get("/api/board/0")->status, 404);
    EXPECT_EQ(client.Get("/nothing")->status, 404);
    EXPECT_EQ(client.Get("/healthz")->body, "ok\n");
}

TEST_F(BoardHttp, OversizedRequestsAreRefusedWithTheirStatus) {
    const auto board = start();
    ASSERT_TRUE(board->ready());
    auto client = board->client();
    // Each request breaks one limit: the length of the path, the size of a header, the number of
    // headers and the size of the body. The 150 headers are tiny, so it is their count that is
    // refused.
    EXPECT_EQ(client.Get("/" + std::string(9000, 'a'))->status, 414);
    EXPECT_EQ(client.Get("/", {{"X-Big", std::string(17000, 'a')}})->status, 431);
    httplib::Headers many;
    for (int i = 0; i < 150; ++i) many.emplace("X-H" + std::to_string(i), "1");
    EXPECT_EQ(client.Get("/", many)->status, 431);
    EXPECT_EQ(client.Post("/res.html", std::string(20000, 'a'), "text/plain")->status, 413);
    // Still serving.
    EXPECT_EQ(client.Get("/healthz")->status, 200);
}

TEST_F(BoardHttp, SubmissionsFromOneAddressAreRateLimited) {
    // The burst lets three submissions through at once and the fourth finds nothing left. At 0.5 a
    // second the next one is due after 1 / 0.5 = 2 seconds, which is the Retry-After value
    // expected below.
    const auto board = start({"--submit-burst", "3", "--submit-rate", "0.5"});
    ASSERT_TRUE(board->ready());
    auto client = board->client();
    // The scores 5, 6 and 7 make three different results; the same code three times would leave a
    // total of 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Get(resultPath(codeOf(5 + i, 2, "Rate")))->status, 200);
    const auto limited = client.Get(resultPath(codeOf(99, 2, "Rate")));
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->get_header_value("Retry-After"), "2");
    EXPECT_EQ(boardJson(*board, 2)["total"], 3) << "the refused one is not stored";
    EXPECT_EQ(client.Get("/board/2")->status, 200) << "reading is not limited";
}

TEST_F(BoardHttp, ASlowClientIsTimedOut) {
    const auto board = start({"--request-timeout", "0.3"});
    ASSERT_TRUE(board->ready());
    const auto started = std::chrono::steady_clock::now();
    // The blank line that ends the headers is held back for 600 ms, twice the board's limit of 300
    // ms, so the request is still incomplete when the time runs out.
    const std::string answer =
        rawExchange(board->port(), "GET / HTTP/1.1\r\nHost: x\r\n", std::chrono::milliseconds(600), "\r\n");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(answer.rfind("HTTP/1.1 408 ", 0), 0u) << answer;
    // If the board answered but left the connection open, rawExchange would wait out its 5
    // seconds. Less than 4 shows that the board closed it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    // An ordinary request in one go is served as ever.
    EXPECT_EQ(rawExchange(board->port(), "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
                  .rfind("HTTP/1.1 200", 0),
              0u);
}

TEST_P(BoardOnEachStorage, EntriesSurviveARestart) {
    {
        const auto board = start();
        ASSERT_TRUE(board->ready());
        for (const auto& answer : ResultCodeKnownAnswers)
            ASSERT_EQ(board->client().Get(resultPath(answer.code))->status, 200);
        // Stopped by hand to get the exit status. The destructor calls stop() again, which then
        // finds no process and does nothing.
        const int status = board->stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a clean stop, without leaks under the sanitizers";
    }
    // A new process on the same database, so what it shows can only come from storage and not from
    // the first one's memory.
    const auto board = start();
    ASSERT_TRUE(board->ready());
    for (const auto& answer : ResultCodeKnownAnswers) {
        const auto json = boardJson(*board, answer.mode);
        bool found = false;
        for (const auto& e : json["entries"])
            found = found || (e["name"] == answer.name && e["score"] == answer.score);
        EXPECT_TRUE(found) << answer.text;
    }
}

// Six threads submit results while the board is killed with SIGKILL. Afterwards the sets must
// nest: everything acknowledged is stored, and everything stored was sent. A result stored without
// its answer getting through is allowed.
TEST_P(BoardOnEachStorage, AKillDuringSubmissionsLeavesNoHalfEntry) {
    auto board = start({"--submit-rate", "0"});
    ASSERT_TRUE(board->ready());
    struct Sent {
        int32_t score;
        int mode;
        std::string name;
        // std::set needs an order; the default one compares score, mode and name, so an entry with
        // any one of them damaged counts as a different result.
        auto operator<=>(const Sent&) const = default;
    };
    std::mutex mutex;
    std::set<Sent> sent, acknowledged;
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < 6; ++t) {
        // t is captured by value because the loop changes it while the threads run. The rest is
        // shared by reference and outlives the threads, which are joined below.
        senders.emplace_back([&, t] {
            auto client = board->client();
            // Shorter than the client's usual 10 seconds, so a sender caught waiting at the kill
            // doesn't hold up the join for long.
            client.set_read_timeout(2);
            for (int i = 0; !stop; ++i) {
                // Scores start at 1 because 0 is refused. Thread 2 begins with score 1 on mode 3
                // as K2_0, and thread and counter together make each name unique.
                const Sent s{i + 1, t % 12 + 1, "K" + std::to_string(t) + "_" + std::to_string(i)};
                {
                    // Recorded before the request goes out: the board may store the result and die
                    // before it answers, and the entry must still be known as one that was sent.
                    std::lock_guard lock(mutex);
                    sent.insert(s);
                }
                const auto response = client.Get(resultPath(codeOf(s.score, s.mode, s.name)));
                if (!response) return; // the board is gone
                if (response->status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.insert(s);
                }
            }
        });
    }
    // The kill comes once the board is busy storing, however slow the machine: while submissions
    // are in flight and well after the first ones were answered.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        {
            // The lock is held only for the look at the size; keeping it during the sleep would
            // block the senders.
            std::lock_guard lock(mutex);
            if (acknowledged.size() > 40) break;
        }
        // Keeps a board that stores nothing from hanging the test. The assertion after the join
        // then reports it.
        if (std::chrono::steady_clock::now() > giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Comes before the stop flag so that the senders are still submitting when the process dies.
    // stop() also waits for the process to be gone, so the database is no longer in use by it.
    board->stop(SIGKILL);
    stop = true;
    // After the join the sets have no other users, so they are read below without the mutex.
    for (auto& s : senders) s.join();
    ASSERT_GT(acknowledged.size(), 20u) << "the board was killed before it stored much";

    // SQLite's own check runs on the file before a board opens it again. A sound database gives a
    // single row with the text "ok".
    if (backend() == "sqlite") {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databaseAddress().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
    // Every answered submission is there, and everything there is whole: one of the results sent.
    const auto restarted = start();
    ASSERT_TRUE(restarted->ready());
    std::set<Sent> stored;
    for (int mode = 1; mode <= 12; ++mode) {
        // Walks through all pages, as each shows only part of a board. An empty board ends after
        // page 1, and the is_object assertion ends the loop when a request fails.
        for (int page = 1;; ++page) {
            const auto json = boardJson(*restarted, mode, page);
            ASSERT_TRUE(json.is_object());
            for (const auto& e : json["entries"]) stored.insert(Sent{e["score"], mode, e["name"]});
            if (page >= json["pages"]) break;
        }
    }
    for (const Sent& s : acknowledged) EXPECT_TRUE(stored.contains(s)) << s.name;
    for (const Sent& s : stored) EXPECT_TRUE(sent.contains(s)) << s.name << " " << s.score << " " << s.mode;
}

// Uses the storage as the end of the test name, such as EntriesSurviveARestart/sqlite, in place of
// a bare index. Parameter names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storage, BoardOnEachStorage, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// Fixed to PostgreSQL, because here two processes serve one database at the same time.
class BoardsSharingPostgres : public BoardHttp {
protected:
    std::string backend() const override { return "postgresql"; }
};

// Wait for a board to show total entries on mode: another process's write reaches its cache
// through the database's notification, a moment after the commit.
bool eventuallyShows(const BoardProcess& board, int mode, int total) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // A failed request gives null, which doesn't equal total, so it counts as "not yet" and is
        // tried again until the deadline.
        if (boardJson(board, mode)["total"] == total) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(BoardsSharingPostgres, TwoBoardsOnOneDatabaseSeeEachOthersEntries) {
    const auto a = start();
    const auto b = start();
    ASSERT_TRUE(a->ready() && b->ready());
    // Both have the empty board in their caches.
    EXPECT_EQ(boardJson(*a, 3)["total"], 0);
    // Without these first reads the later counts would prove nothing, since a board with an empty
    // cache reads the database anyway.
    EXPECT_EQ(boardJson(*b, 3)["total"], 0);
    ASSERT_TRUE(b->client().Get("/board/3"));

    // Each direction is tested in turn: A writes and B has to notice, then the other way round.
    ASSERT_EQ(a->client().Get(resultPath(codeOf(300, 3, "FromA")))->status, 200);
    EXPECT_TRUE(eventuallyShows(*b, 3, 1));
    ASSERT_EQ(b->client().Get(resultPath(codeOf(400, 3, "FromB")))->status, 200);
    EXPECT_TRUE(eventuallyShows(*a, 3, 2));
    const auto page = a->client().Get("/board/3");
    EXPECT_NE(page->body.find("FromA"), std::string::npos);
    EXPECT_NE(page->body.find("FromB"), std::string::npos);
    // The same code through the other board is the same entry.
    const auto again = b->client().Get(resultPath(codeOf(300, 3, "FromA")));
    // FromB has 400 points and FromA 300, so the repeated code reports 2nd place of 2 although it
    // first came in through the other board.
    EXPECT_NE(again->body.find("already 2nd of 2"), std::string::npos);
}

TEST(BoardProcessTest, TheBoardEndsWithATestThatCrashes) {
    // A test process that dies without its destructors must not leave its board running.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // The child plays the crashing test: it starts a board, reports the board's process id through
    // the pipe and aborts. This process then watches whether that board goes away.
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        TempDirectory dir;
        BoardProcess board({"--db", (dir.path() / "board.sqlite").string()});
        // A board that didn't start is reported as -1, which the check for a positive id below
        // catches.
        const pid_t pid = board.ready() ? board.pid() : -1;
        (void)!write(report[1], &pid, sizeof pid);
        // Restores the default action, so that no handler installed in the test program takes over
        // and the child really ends by a signal, as WIFSIGNALED expects.
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }
    // While this process held the write end open itself, the read below could wait for ever for a
    // child that died before writing.
    close(report[1]);
    pid_t board = -1;
    ASSERT_EQ(read(report[0], &board, sizeof board), ssize_t(sizeof board));
    close(report[0]);
    ASSERT_GT(board, 0);
    int status = 0;
    ASSERT_EQ(waitpid(test, &status, 0), test);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Gone, or a zombie waiting for whoever adopted it.
    auto running = [board] {
        std::ifstream stat("/proc/" + std::to_string(board) + "/stat");
        std::string pid, name, state;
        return stat >> pid >> name >> state && state != "Z";
    };
    // The board's death follows the child's with some delay, so it is polled for up to 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(running()) << "the board outlived the crashed test";
}
