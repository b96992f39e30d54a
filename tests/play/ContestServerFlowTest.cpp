// The contest server is a setting read at start-up: Publish, the greeting-card button and the
// About page's link all go to the server MARSHFIRE_CONTEST_SERVER names, else to the build's.

#include "PlayHarness.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/TopTenTable.h"
#include "files/WebLinks.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScriptedOptions.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

nlohmann::json run(const TempDirectory& records, const std::string& script, int ticks) {
    PlayHarness harness(scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), script, ticks));
    EXPECT_TRUE(harness.run()) << harness.error();
    nlohmann::json report;
    harness.report(report);
    return report;
}

// Sniper Novice with a best result of Ada's, and no tips in the way.
void prepare(const TempDirectory& records) {
    const RecordStore store(records.path());
    OptionsRecord options;
    options.setGameType(GameType::Sniper);
    options.setLevel(0);
    options.setControlsTip(0);
    options.setShowcase(0);
    ASSERT_TRUE(options.save(store));
    TopTenTable table;
    topTenInit(table);
    table.setEntry(0, "Ada", 900);
    ASSERT_TRUE(table.save(store, GameType::Sniper, 0));
}

std::string centreOf(const nlohmann::json& widget) {
    const auto& r = widget["rect"];
    return std::to_string((r[0].get<int>() + r[2].get<int>()) / 2) + ' ' +
           std::to_string((r[1].get<int>() + r[3].get<int>()) / 2);
}

} // namespace

TEST(ContestServerFlow, PublishTheCardAndTheAboutLinkGoToTheServerInUse) {
    struct Case {
        const char* variable; // null: unset
        const char* server;   // where every address must start
    } cases[] = {
        {nullptr, "http://" MARSHFIRE_WEB_SERVER "/"},
        {"127.0.0.1:8123", "http://127.0.0.1:8123/"},
    };
    TempDirectory records;
    prepare(records);
    const nlohmann::json topTen = run(records, "5 command 105\n", 8);
    ASSERT_EQ(topTen["dialogs"].size(), 1u);
    const std::string publish = centreOf(topTen["dialogs"][0]["widgets"][3]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable ? c.variable : "(unset)");
        const ScopedEnvironment env("MARSHFIRE_CONTEST_SERVER", c.variable);

        // The card button (the first of the row at the top right, once Ready is up), Publish in
        // the Top 10, and then the About page, whose first link names the server.
        const std::string script =
            "5 key Space\n10 click 508 18\n15 command 105\n20 click " + publish + "\n30 command 108\n";
        const nlohmann::json about = run(records, script, 38);
        ASSERT_EQ(about["dialogs"].size(), 1u);
        const nlohmann::json& links = about["dialogs"][0]["links"];
        ASSERT_FALSE(links.empty());
        EXPECT_EQ(links[0]["target"], c.server);
        const std::string click = "40 click " + std::to_string(links[0]["x"].get<int>()) + ' ' +
                                  std::to_string(links[0]["y"].get<int>()) + '\n';

        const nlohmann::json opened = run(records, script + click, 44);
        ASSERT_EQ(opened["urlsOpened"].size(), 3u) << opened["urlsOpened"];
        EXPECT_EQ(opened["urlsOpened"][0], std::string(c.server) + "flash_postcard?r=kvtMFIR");
        const std::string published = opened["urlsOpened"][1];
        const std::string contest = std::string(c.server) + "cgi-bin/gameres.pl?g=mfr&e=";
        ASSERT_EQ(published.rfind(contest, 0), 0u) << published;
        EXPECT_EQ(unscrambleResult(published.substr(contest.size())), "900\t4\tAda\tmfr\texe");
        EXPECT_EQ(opened["urlsOpened"][2], c.server);
    }
}
