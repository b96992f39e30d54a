// A game played to the Top 10 and published: the address the game opened, fetched from a real
// contest board, puts the entry on that board's page and in its JSON.
#include "FlowSupport.h"

#if defined(MARSHFIRE_BOARD_PROGRAM)
#include "files/TopTenTable.h"
#include "tests/server/BoardProcess.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

TEST(PublishToBoard, APublishedGameShowsOnItsBoardsPageAndInItsJson) {
    TempDirectory dir("board");
    BoardProcess board({"--db", (dir.path() / "board.sqlite").string()});
    ASSERT_TRUE(board.ready()) << board.output();
    const std::string server = "http://127.0.0.1:" + std::to_string(board.port());
    const ScopedEnvironment contest("MARSHFIRE_CONTEST_SERVER", server.c_str());

    // Where Publish is: the Top 10 of these options, still empty, has the same layout.
    TempDirectory records;
    saveOptions(records, GameType::Sniper, false);
    const Flow empty = run(records, "5 key Space\n10 command 105\n", 15);
    ASSERT_EQ(dialogClasses(empty.report), "TopTenDialog ") << empty.report["dialogs"].dump();
    const std::string publish = widgetCentre(empty.report, "Publish");

    // Sniper, Novice: twenty shots, the name typed, the Top 10 and Publish.
    std::string script = sniperShots() + "600 click 100 450\n";
    int t = 620;
    for (char c : std::string("Rowan")) script += at(t++, std::string("char ") + c);
    script += at(t + 2, "key Enter") + at(t + 20, "command 105") + at(t + 30, "click " + publish);
    const Flow published = run(records, script, t + 40);
    EXPECT_EQ(published.report["dialogs"], nlohmann::json::array()) << "Publish closed the Top 10";
    ASSERT_EQ(published.report["urlsOpened"].size(), 1u) << published.report.dump();
    const std::string url = published.report["urlsOpened"][0];
    const std::string prefix = server + "/cgi-bin/gameres.pl?g=mfr&e=";
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;

    TopTenTable stored;
    ASSERT_TRUE(stored.load(RecordStore(records.path()), GameType::Sniper, 0));
    const std::string score = std::to_string(stored.score(0));
    ASSERT_GT(stored.score(0), 0);

    auto client = board.client();
    const auto answer = client.Get(url.substr(server.size()));
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200) << answer->body;
    EXPECT_NE(answer->body.find("Rowan"), std::string::npos) << answer->body;

    // Sniper, Novice is board 1 x 3 + 0 + 1.
    const auto page = client.Get("/board/4");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Rowan"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find(score), std::string::npos) << page->body;

    const auto api = client.Get("/api/board/4");
    ASSERT_TRUE(api);
    ASSERT_EQ(api->status, 200);
    const nlohmann::json json = nlohmann::json::parse(api->body, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << api->body;
    ASSERT_EQ(json["entries"].size(), 1u) << api->body;
    EXPECT_EQ(json["entries"][0]["name"], "Rowan");
    EXPECT_EQ(json["entries"][0]["score"], stored.score(0));
}

} // namespace
#endif
