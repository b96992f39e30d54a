// A finished game whose score enters the Top 10: the name typed on the on-screen keyboard, the
// table shown, stored, and shown again after the program starts anew.

#include "PlayHarness.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/TopTenTable.h"
#include "game/SavedGame.h"
#include "tests/support/ScriptedOptions.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Plays the script in a fresh PlayHarness and returns its report after the given number of ticks.
// Nothing but the files in records passes from one call to the next, which is why a further call
// can stand for a restart. A failed run is noted with EXPECT, since ASSERT cannot be used in a
// function that returns a value.
nlohmann::json run(const TempDirectory& records, const std::string& script, int ticks) {
    PlayHarness harness(scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), script, ticks));
    EXPECT_TRUE(harness.run()) << harness.error();
    nlohmann::json report;
    harness.report(report);
    return report;
}

// The centre of widget index of the top dialog.
std::string centreOf(const nlohmann::json& dialog, int index) {
    // The rectangle is left, top, right, bottom, so the centre is half the sum of opposite sides,
    // rounded down: 10, 20, 31, 40 gives "20 30", ready to follow "click" in a script.
    const auto& r = dialog["widgets"][size_t(index)]["rect"];
    std::ostringstream s;
    s << (r[0].get<int>() + r[2].get<int>()) / 2 << ' ' << (r[1].get<int>() + r[3].get<int>()) / 2;
    return s.str();
}

// Sniper with autosave: play resumes a saved game with 500 points and one shot left.
void prepare(const TempDirectory& records) {
    // The ASSERTs in this helper leave only the helper; the calling test goes on after a failure.
    const RecordStore store(records.path());
    OptionsRecord options;
    options.setGameType(GameType::Sniper);
    options.setLevel(0);
    options.setLimit(0);
    options.setAutosave(1);
    options.setControls(1);
    options.setControlsTip(0);
    options.setShowcase(0);
    options.setLastName("Ada");
    ASSERT_TRUE(options.save(store));
    SavedGame saved;
    saved.score = 500;
    saved.ammunition = 1;
    saved.shells = 2;
    ASSERT_TRUE(store.write(0, saved.toBytes()));
}

// Up to the name entry: resume, start, fire the last shot, leave the finished game.
constexpr const char* ToNameEntry = "5 key Space\n"
                                    "10 click 320 240\n"
                                    "20 click 329 307\n"
                                    "80 click 320 240\n";
// Ten ticks after the last click of ToNameEntry, by when the name entry must be open.
constexpr int NameEntryTick = 90;

// Widget indices of the name entry: panel, back, Ok, Cancel, field, then the 50 keys.
constexpr int OkIndex = 2;
// Five widgets come before the keys, so key n is widget 5 + n, counted from 0: KeyB is widget 42,
// and KeyClear, the last of the 50 keys, is widget 54.
constexpr int FirstKey = 5;
constexpr int KeyB = FirstKey + 37; // "b" in the bottom row
constexpr int KeyO = FirstKey + 19;
constexpr int KeyShift = FirstKey + 45;
constexpr int KeyClear = FirstKey + 49;

TEST(BestResultFlow, TheNameTypedOnTheKeyboardEntersTheTableAndSurvivesARestart) {
    TempDirectory records;
    prepare(records);
    // This run serves to read the layout: the later script takes its click positions from the
    // reported rectangles instead of fixed coordinates.
    const nlohmann::json atEntry = run(records, ToNameEntry, NameEntryTick);
    ASSERT_EQ(atEntry["dialogs"].size(), 1u) << atEntry["dialogs"];
    const nlohmann::json& entry = atEntry["dialogs"][0];
    ASSERT_EQ(entry["class"], "NameEntryDialog");
    EXPECT_EQ(entry["fieldText"], "Ada") << "the last name is proposed";
    // Taken from the run, because the last shot may add to the 500 points resumed; the later
    // checks compare with this value.
    const int score = atEntry["options"]["score"];
    EXPECT_GE(score, 500);

    std::ostringstream script;
    script << ToNameEntry;
    int t = NameEntryTick + 1;
    // Clear removes the proposed "Ada"; Shift applies to the next key only, so B and O give "Bo".
    // The clicks fall on ticks 91, 94, 97 and 100, which leaves Ok at 103 and the table command at
    // 113.
    for (const int key : {KeyClear, KeyShift, KeyB, KeyO}) {
        script << t << " click " << centreOf(entry, key) << '\n';
        t += 3;
    }
    const int typed = t;
    script << t << " click " << centreOf(entry, OkIndex) << '\n';
    const int topTen = t + 10;
    script << topTen << " command 105\n";
    // The run ends at the tick for which the Ok click is planned, so the report still shows the
    // name entry with its text complete.
    const nlohmann::json beforeOk = run(records, script.str(), typed);
    EXPECT_EQ(beforeOk["dialogs"][0]["fieldText"], "Bo");
    EXPECT_EQ(beforeOk["dialogs"][0]["shiftOnce"], false) << "SHIFT let go after one key";

    const nlohmann::json shown = run(records, script.str(), topTen + 5);
    ASSERT_EQ(shown["dialogs"].size(), 1u);
    const nlohmann::json& table = shown["dialogs"][0];
    ASSERT_EQ(table["class"], "TopTenDialog");
    EXPECT_EQ(table["description"], "Sniper 20 ammo Novice");
    EXPECT_EQ(table["table"][0]["name"], "Bo");
    // The dialog reports its scores as text, while the options report a number.
    EXPECT_EQ(table["table"][0]["score"], std::to_string(score));
    EXPECT_EQ(table["table"][1]["name"], "Empty");
    EXPECT_EQ(shown["options"]["lastName"], "Bo");
    EXPECT_EQ(shown["options"]["score"], 0) << "a new game started";

    TopTenTable stored;
    // Reads the stored table without the program, under the game type and level that prepare()
    // chose.
    ASSERT_TRUE(stored.load(RecordStore(records.path()), GameType::Sniper, 0));
    EXPECT_EQ(stored.name(0), "Bo");
    EXPECT_EQ(stored.score(0), score);
    for (size_t p = 1; p < TopTenTable::Places; ++p) EXPECT_EQ(stored.score(p), 0) << p;

    // No name is typed in this run, so "Bo" can come only from the stored records.
    const nlohmann::json restarted = run(records, "5 command 105\n", 10);
    ASSERT_EQ(restarted["dialogs"].size(), 1u);
    EXPECT_EQ(restarted["dialogs"][0]["table"][0]["name"], "Bo");
    EXPECT_EQ(restarted["dialogs"][0]["table"][0]["score"], std::to_string(score));
}

TEST(BestResultFlow, PublishOpensTheContestPageWithTheBestResult) {
    TempDirectory records;
    prepare(records);
    TopTenTable table;
    topTenInit(table);
    table.setEntry(0, "Ada", 900);
    // Saved for Sniper at level 0, the selection prepare() stored; under another one the table
    // opened by the command would not hold this entry.
    ASSERT_TRUE(table.save(RecordStore(records.path()), GameType::Sniper, 0));
    const nlohmann::json opened = run(records, "5 command 105\n", 8);
    // Widget 3 of the table is its Publish button. The first run is there to find its position;
    // the second opens the table again and clicks it.
    const std::string publish = centreOf(opened["dialogs"][0], 3);
    const nlohmann::json report = run(records, "5 command 105\n10 click " + publish + "\n", 20);
    ASSERT_EQ(report["urlsOpened"].size(), 1u);
    const std::string url = report["urlsOpened"][0];
    // Only the path and the fixed parameters are compared, so the test does not depend on which
    // server is in use.
    EXPECT_NE(url.find("/cgi-bin/gameres.pl?g=mfr&e="), std::string::npos) << url;
    EXPECT_TRUE(report["dialogs"].empty());
}

// Without prepare() the records start empty, so the controls tip is still due and has to be closed
// before the button can be clicked.
TEST(BestResultFlow, GreetingCardButtonGoesThroughTheApplicationsOpener) {
    TempDirectory records;
    // Enter closes the controls tip; the click lands on the card button, first of the top-right row.
    const nlohmann::json report = run(records, "130 key Enter\n150 click 508 18\n", 160);
    ASSERT_EQ(report["urlsOpened"].size(), 1u) << "the harness records instead of starting a browser";
    const std::string url = report["urlsOpened"][0];
    EXPECT_NE(url.find("/flash_postcard?r=kvtMFIR"), std::string::npos) << url;
}

} // namespace
