/*
 * Tests the dialog that chooses level, game type and limit for a new game. Ok stores nothing yet:
 * it sends ConfirmNewGame to the host and waits, and the next tick acts on the answer found in
 * host.lastCancelled, which the confirm helper supplies. An accepted question stores the choice in
 * the options, writes the record and ends with NewGame; a refused one returns to the choice.
 */
#include "ui/screens/PickGameDialog.h"

#include "DialogsHost.h"
#include "files/OptionsRecord.h"
#include "platform/VirtualKeys.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"

namespace {

using namespace uitest;

struct PickGameDialogTest : ::testing::Test {
    DialogsHost host;
    std::unique_ptr<PickGameDialog> dialog;

    // The old dialog is destroyed by the assignment, so only the latest returned reference is
    // valid.
    PickGameDialog& open() {
        dialog = createPickGameDialog(host, Command::None, &host.style);
        return host.open(dialog);
    }
    // The texts are copied into strings, so a later change of the game type does not alter a list
    // already taken.
    static std::vector<std::string> limitTexts(const PickGameDialog& d) {
        return {std::string(d.limitButton(0)->text()), std::string(d.limitButton(1)->text()),
                std::string(d.limitButton(2)->text())};
    }
    // Ok, then the confirmation box answered and removed.
    void confirm(PickGameDialog& d, bool accepted) {
        click(d, d.okButton());
        // The list is compared whole, so the host must have recorded no command before this call.
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(host.commands, std::vector<Command>{Command::ConfirmNewGame}) << "the question is asked";
        ASSERT_EQ(d.state(), PickGameDialog::ScreenWaiting);
        // The answer has to be in place before the tick, because that is when the waiting dialog
        // acts on it.
        host.lastCancelled = accepted ? 0 : 1;
        d.tick();
    }
};

TEST_F(PickGameDialogTest, OpensWithTheStoredChoiceAndTheFocusOnTheLevel) {
    host.options.setGameType(GameType::Blitz);
    host.options.setLevel(1);
    host.options.setLimit(2);
    PickGameDialog& d = open();
    EXPECT_EQ(d.widgetCount(), 16);
    EXPECT_EQ(d.checkedInGroup(PickGameDialog::LevelGroup), 1);
    EXPECT_EQ(d.checkedInGroup(PickGameDialog::LimitGroup), 2);
    EXPECT_EQ(d.checkedInGroup(PickGameDialog::TypeGroup), 2);
    EXPECT_EQ(d.focusedWidget(), d.levelButton(1));
    EXPECT_EQ(limitTexts(d), (std::vector<std::string>{"1 minute", "5 minutes", "10 minutes"}));
    // Crossfire and Sniper share the first row, Blitz and VurEvar the second, 20 apart.
    EXPECT_EQ(d.typeButton(0)->rect().top, d.typeButton(1)->rect().top);
    EXPECT_EQ(d.typeButton(2)->rect().top, d.typeButton(0)->rect().top + 20);
    EXPECT_EQ(d.levelButton(1)->rect().top, d.levelButton(0)->rect().top + 20);
}

TEST_F(PickGameDialogTest, SniperSwitchesTheLimitTextsAndBackKeepingThePosition) {
    host.options.setGameType(GameType::Crossfire);
    PickGameDialog& d = open();
    // Chosen under the minute texts, position 1 goes from 5 minutes to 50 ammo and back to 5
    // minutes.
    click(d, d.limitButton(1));
    click(d, d.typeButton(1));
    EXPECT_EQ(limitTexts(d), (std::vector<std::string>{"20 ammo", "50 ammo", "100 ammo"}));
    click(d, d.typeButton(3));
    EXPECT_EQ(limitTexts(d), (std::vector<std::string>{"1 minute", "5 minutes", "10 minutes"}));
    EXPECT_EQ(d.checkedInGroup(PickGameDialog::LimitGroup), 1);
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(PickGameDialogTest, ConfirmingStoresTheChoiceWritesTheRecordAndStartsAGame) {
    PickGameDialog& d = open();
    click(d, d.levelButton(2));
    click(d, d.typeButton(3));
    click(d, d.limitButton(0));
    confirm(d, true);
    EXPECT_EQ(host.options.level(), 2);
    EXPECT_EQ(host.options.gameType(), GameType::VurEvar);
    EXPECT_EQ(host.options.limit(), 0);
    // A separate record is filled from the host's store, so the check covers what was written and
    // not just the options in memory.
    OptionsRecord stored;
    ASSERT_TRUE(stored.load(host.records)) << "written before the game starts";
    EXPECT_EQ(stored.bytes(), host.options.bytes());
    EXPECT_FALSE(d.cancelled());
    EXPECT_EQ(d.command(), Command::NewGame);
    EXPECT_GE(d.state(), ScreenClosing);
}

TEST_F(PickGameDialogTest, CancellingTheQuestionResetsOnlyTheLevel) {
    host.options.setLevel(0);
    host.options.setGameType(GameType::Crossfire);
    PickGameDialog& d = open();
    click(d, d.levelButton(2));
    click(d, d.typeButton(1));
    click(d, d.limitButton(2));
    confirm(d, false);
    EXPECT_EQ(d.state(), ScreenActive) << "back to the choice";
    // The level falls back to the stored 0, while type 1 and limit 2 stay as clicked even though
    // they were not stored.
    EXPECT_EQ(d.checkedInGroup(PickGameDialog::LevelGroup), 0);
    EXPECT_EQ(d.checkedInGroup(PickGameDialog::TypeGroup), 1);
    EXPECT_EQ(d.checkedInGroup(PickGameDialog::LimitGroup), 2);
    EXPECT_EQ(host.options.gameType(), GameType::Crossfire) << "nothing stored";
    OptionsRecord stored;
    EXPECT_FALSE(stored.load(host.records)) << "nor written";
}

TEST_F(PickGameDialogTest, CancelAndEscapeCloseWithoutStoring) {
    const auto before = host.options.bytes();
    for (const bool escape : {false, true}) {
        PickGameDialog& d = open();
        click(d, d.typeButton(2));
        if (escape)
            press(d, vk::Escape);
        else
            click(d, d.cancelButton());
        EXPECT_TRUE(d.cancelled());
        EXPECT_GE(d.state(), ScreenClosing);
        EXPECT_EQ(host.options.bytes(), before);
    }
    // Neither way out asks the confirmation question.
    EXPECT_TRUE(host.commands.empty());
}

} // namespace
