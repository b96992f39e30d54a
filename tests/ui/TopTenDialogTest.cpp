/*
 * Opens the top ten dialog on a test host and checks its rows, buttons, focus, commands and drawn
 * names. A test usually stores a table in the host's records first and then opens the dialog,
 * which picks its table by the host's game type and level. Clicks and keys go to the dialog, and a
 * tick lets it act on them or on the answer to its question. What it wants done next is read from
 * the host's command list or from its own command.
 */
#include "ui/screens/TopTenDialog.h"

#include "DialogsHost.h"
#include "files/TopTenTable.h"
#include "platform/VirtualKeys.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/StyledLabel.h"

#include <nlohmann/json.hpp>

namespace {

using namespace uitest;

// The constructor's options and storeTable must name the same table, Blitz at level 2; change one
// without the other and the dialog shows empty rows.
struct TopTenDialogTest : ::testing::Test {
    DialogsHost host;
    std::unique_ptr<TopTenDialog> dialog;

    TopTenDialogTest() {
        host.options.setGameType(GameType::Blitz);
        host.options.setLevel(2);
        host.options.setLimit(0);
    }
    // A second call replaces the dialog held in the member, so don't use a reference from an
    // earlier call after it.
    TopTenDialog& open(bool offerPublish = true) {
        dialog = createTopTenDialog(host, Command::None, &host.style, offerPublish);
        return host.open(dialog);
    }
    // Entries take their places in the order given, without sorting, so list the highest score
    // first. The places left over keep the "Empty" name from topTenInit. A failed ASSERT_TRUE
    // leaves this helper but not the calling test.
    void storeTable(std::initializer_list<std::pair<const char*, int>> entries) {
        TopTenTable table;
        topTenInit(table, host.strings.text(Text::Empty));
        size_t p = 0;
        for (const auto& [name, score] : entries) table.setEntry(p++, name, score);
        ASSERT_TRUE(table.save(host.records, GameType::Blitz, 2));
    }
    // Joins name and score as the labels hold them, so a filled place reads "Ada 1200" and an
    // unused one "Empty -".
    static std::vector<std::string> rows(const TopTenDialog& d) {
        std::vector<std::string> out;
        for (int p = 0; p < 10; ++p)
            out.push_back(std::string(d.nameLabel(p)->text()) + " " + std::string(d.scoreLabel(p)->text()));
        return out;
    }
};

TEST_F(TopTenDialogTest, AnUnreadableTableShowsTenEmptyRowsAndOnlyOkCanBeChosen) {
    // Nothing was stored, so the load fails and the dialog falls back to empty rows. Publish and
    // Clear are disabled, which leaves OK as the one button for the focus.
    TopTenDialog& d = open();
    EXPECT_EQ(rows(d), std::vector<std::string>(10, "Empty -"));
    EXPECT_EQ(d.publishButton()->state(), WidgetState::Disabled);
    EXPECT_EQ(d.clearButton()->state(), WidgetState::Disabled);
    EXPECT_EQ(d.focusedWidget(), d.okButton());
    press(d, vk::Right);
    EXPECT_EQ(d.focusedWidget(), d.okButton()) << "nothing else takes the focus";
    TopTenTable table;
    EXPECT_FALSE(table.load(host.records, GameType::Blitz, 2)) << "showing writes nothing";
}

TEST_F(TopTenDialogTest, TheTableOfTheCurrentOptionsUnderItsDescription) {
    storeTable({{"Ada", 1200}, {"Bo", 80}});
    TopTenDialog& d = open();
    EXPECT_EQ(d.description(), "Blitz 1 minute Master");
    EXPECT_EQ(d.widget(1)->text(), "Blitz 1 minute Master") << "the frame's title";
    EXPECT_EQ(rows(d)[0], "Ada 1200");
    EXPECT_EQ(rows(d)[1], "Bo 80");
    EXPECT_EQ(rows(d)[2], "Empty -");
    EXPECT_EQ(d.publishButton()->state(), WidgetState::Normal);
    EXPECT_EQ(d.clearButton()->state(), WidgetState::Normal);
    // Scores end 10 left of the frame's right edge, one row under the other.
    const Rect area = d.widget(1)->rect();
    for (int p = 0; p < 10; ++p) {
        EXPECT_EQ(d.scoreLabel(p)->rect().right, area.right - 10) << p;
        EXPECT_EQ(d.nameLabel(p)->rect().left, area.left + 10) << p;
        EXPECT_EQ(d.nameLabel(p)->rect().top, d.scoreLabel(p)->rect().top) << p;
    }
    EXPECT_GT(d.nameLabel(1)->rect().top, d.nameLabel(0)->rect().top);
    EXPECT_TRUE(d.scoreLabel(0)->style().monospace);

    // Nothing is stored under Crossfire, so Ada's row would turn up here if the game type were
    // left out of the lookup.
    host.options.setGameType(GameType::Crossfire);
    TopTenDialog& other = open();
    EXPECT_EQ(other.description(), "Crossfire 1 minute Master");
    EXPECT_EQ(rows(other)[0], "Empty -") << "each type and level has its own table";
}

TEST_F(TopTenDialogTest, ClearAsksFirstAndOnlyAConfirmedClearEmptiesTheTable) {
    storeTable({{"Ada", 1200}});
    TopTenDialog& d = open();
    click(d, d.clearButton());
    // The click clears nothing yet: it hands the question to the host and the dialog waits.
    EXPECT_EQ(host.commands, std::vector<Command>{Command::ConfirmClear});
    EXPECT_EQ(d.state(), TopTenDialog::ScreenWaiting);
    // This stands for the answer to the question, 1 for cancelled and 0 for confirmed. It must be
    // set before the tick, which reads it and makes the dialog active again.
    host.lastCancelled = 1;
    d.tick();
    EXPECT_EQ(d.state(), ScreenActive);
    EXPECT_EQ(rows(d)[0], "Ada 1200") << "cancelled: the table stays";

    click(d, d.clearButton());
    host.lastCancelled = 0;
    d.tick();
    EXPECT_EQ(d.state(), ScreenActive);
    EXPECT_EQ(rows(d), std::vector<std::string>(10, "Empty -")) << "confirmed: empty at once";
    EXPECT_EQ(d.clearButton()->state(), WidgetState::Disabled);
    EXPECT_EQ(d.focusedWidget(), d.okButton());
    // Loading the table afresh shows that the clear reached the records and not just the labels.
    // The stored score is 0, which the row shows as "-".
    TopTenTable stored;
    ASSERT_TRUE(stored.load(host.records, GameType::Blitz, 2));
    EXPECT_EQ(stored.score(0), 0);
    EXPECT_EQ(stored.name(0), "Empty");
}

TEST_F(TopTenDialogTest, OkAndEscapeCloseAndPublishLeavesItsCommand) {
    // Publish is disabled over an empty table, so its case needs an entry.
    storeTable({{"Ada", 1200}});
    struct Case {
        const char* what;
        Command command;
    };
    for (const Case c : {Case{"ok", Command::None}, Case{"escape", Command::None},
                         Case{"publish", Command::PublishResult}}) {
        TopTenDialog& d = open();
        // Comparing with a std::string compares the characters; two plain char pointers would
        // compare addresses.
        if (c.what == std::string("escape"))
            press(d, vk::Escape);
        else
            click(d, c.what == std::string("ok") ? d.okButton() : d.publishButton());
        // The closed state is checked after a tick. OK and Escape end alike, not cancelled and
        // without a command, so the command is what tells publishing apart.
        d.tick();
        EXPECT_EQ(d.state(), ScreenClosed) << c.what;
        EXPECT_FALSE(d.cancelled()) << c.what;
        EXPECT_EQ(d.command(), c.command) << c.what;
    }
}

TEST_F(TopTenDialogTest, WithoutPublishTheClearButtonTakesItsPlace) {
    storeTable({{"Ada", 1200}});
    TopTenDialog& offered = open(true);
    // Copied by value, because the next open replaces the dialog this rect belongs to.
    const Rect publish = offered.publishButton()->rect();
    EXPECT_GT(offered.clearButton()->rect().left, publish.right);
    TopTenDialog& d = open(false);
    EXPECT_EQ(d.publishButton()->state(), WidgetState::Hidden);
    EXPECT_EQ(d.clearButton()->rect().left, publish.left);
    EXPECT_EQ(d.clearButton()->rect().top, publish.top);
}

// Columns of the row's text line that carry the text colour, as '#' and '.', from x0 to x1.
std::string inkColumns(const Surface& s, int y, int x0, int x1) {
    std::string out;
    // Both ends count, so x0 to x0 + 16 gives 17 characters. Other colours, such as the frame's,
    // come out as '.'.
    for (int x = x0; x <= x1; ++x) out += s.getPixel(x, y) == TextColour[0] ? '#' : '.';
    return out;
}

TEST_F(TopTenDialogTest, NamesAreDrawnAsTypedAndStopShortOfTheScores) {
    const std::string longName(25, 'M');
    // The seven-digit score makes the score column wide and leaves the least room for the
    // 25-letter name beside it.
    storeTable({{longName.c_str(), 1234567}, {"^999", 80}, {"Bo", 7}});
    TopTenDialog& d = open();
    const Rect area = d.widget(1)->rect();
    // Scores are right-aligned and differ in width, so the column's left edge is the smallest left
    // of all ten. Names in every row keep 10 pixels from it, even beside a short score.
    int firstScore = area.right;
    for (int p = 0; p < 10; ++p) firstScore = std::min<int>(firstScore, d.scoreLabel(p)->rect().left);
    for (int p = 0; p < 10; ++p) {
        const Rect name = d.nameLabel(p)->rect();
        EXPECT_LE(name.right, firstScore - 10) << "every name keeps to the column, place " << p;
        // Two rows below the top is inside the glyphs, which are five rows high.
        const int y = name.top + 2;
        EXPECT_EQ(inkColumns(host.surface, y, name.right + 1, firstScore - 1).find('#'), std::string::npos)
            << "no ink between the name column and the scores, place " << p;
    }
    EXPECT_EQ(d.nameLabel(0)->text(), longName) << "the table keeps the whole name";
    // The shortening affects what is drawn, not what the label or the table holds.
    EXPECT_EQ(d.nameLabel(0)->shownText().substr(d.nameLabel(0)->shownText().size() - 3), "...");
    const Rect caretName = d.nameLabel(1)->rect();
    EXPECT_EQ(inkColumns(host.surface, caretName.top + 2, caretName.left, caretName.left + 16),
              "###.###.###.###..")
        << "\"^999\" is four letters, not a picture";
    EXPECT_EQ(d.nameLabel(2)->shownText(), "Bo") << "a name that fits is drawn whole";
}

TEST_F(TopTenDialogTest, TheReportShowsTheRows) {
    storeTable({{"Ada", 1200}});
    TopTenDialog& d = open();
    nlohmann::json report;
    d.report(report);
    EXPECT_EQ(report["description"], "Blitz 1 minute Master");
    EXPECT_EQ(report["table"][0]["name"], "Ada");
    // The score is reported as text, as in the row; a JSON number 1200 would not equal this
    // string.
    EXPECT_EQ(report["table"][0]["score"], "1200");
}

} // namespace
