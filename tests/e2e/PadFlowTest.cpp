// A game controller as a player uses one, played through the harness: nothing but the controller
// from the title to a paused game, and controllers connected and pulled out during play.
#include "FlowSupport.h"
#include "game/GameScreen.h"

namespace {

// The title, the controls tip, the main menu opened with Back and "New game" chosen on it, then
// play: the stick turns the view, the right trigger and A fire, X reloads and Start pauses.
const std::string ControllerOnly = "1 pad-connect 0\n"
                                   "5 pad 0 A\n"
                                   "10 pad 0 A\n"
                                   "14 pad 0 Back\n"
                                   "20 pad 0 DPadDown\n"
                                   "24 pad 0 A\n"
                                   "30 pad 0 A\n"
                                   "34 pad-axis 0 LeftX 32767\n"
                                   "40 pad-axis 0 LeftX 0\n"
                                   "46 pad-axis 0 RightTrigger 32767\n"
                                   "47 pad-axis 0 RightTrigger 0\n"
                                   "64 pad 0 A\n"
                                   "80 pad 0 X\n"
                                   "100 pad 0 Start\n";

int shots(const nlohmann::json& game) {
    return game["hits"].get<int>() + game["misses"].get<int>();
}

TEST(PadFlow, AGameIsPlayedWithTheControllerAloneWhateverTheControlsOptionSays) {
    for (const int controls : {0, 1}) {
        SCOPED_TRACE(controls == 0 ? "keys" : "mouse");
        TempDirectory records;
        saveOptions(records, [controls](OptionsRecord& o) {
            o.setControls(controls);
            o.setControlsTip(1);
        });
        const auto at = [&](int tick) { return run(records, ControllerOnly, tick).report; };

        const nlohmann::json tip = at(7);
        EXPECT_EQ(dialogClasses(tip), "ControlsTipDialog ");
        const nlohmann::json ready = at(12);
        EXPECT_EQ(dialogClasses(ready), "");
        EXPECT_EQ(ready["game"]["playMode"], PlayGame);

        const nlohmann::json menu = at(16);
        ASSERT_EQ(dialogClasses(menu), "MainMenu ");
        EXPECT_EQ(at(22)["dialogs"][0]["focusEntry"], "New game");
        const nlohmann::json started = at(28);
        EXPECT_EQ(dialogClasses(started), "");
        EXPECT_EQ(started["game"]["state"], GameReady);

        const nlohmann::json playing = at(33);
        EXPECT_EQ(playing["game"]["state"], GamePlaying);
        const int cameraX = playing["game"]["camera"]["x"];
        // A full push right turns as the arrow key at its fastest: 160 camera units a tick.
        const nlohmann::json turned = at(40);
        EXPECT_EQ(turned["game"]["camera"]["x"].get<int>(), cameraX - 6 * 160);
        EXPECT_EQ(at(44)["game"]["camera"], turned["game"]["camera"]) << "let go, the view stands";
        EXPECT_EQ(shots(turned["game"]), 0);

        const nlohmann::json first = at(48);
        EXPECT_EQ(shots(first["game"]), 1);
        EXPECT_EQ(first["game"]["shells"], 1);
        const nlohmann::json second = at(66);
        EXPECT_EQ(shots(second["game"]), 2);
        EXPECT_EQ(second["game"]["shells"], 0);
        const nlohmann::json reloaded = at(98);
        EXPECT_EQ(reloaded["game"]["shells"], 2);
        EXPECT_EQ(reloaded["game"]["state"], GamePlaying);
        EXPECT_EQ(at(102)["game"]["state"], GamePaused);
    }
}

TEST(PadFlow, ControllersComeAndGoDuringPlay) {
    TempDirectory records;
    saveOptions(records, GameType::Crossfire, false);
    const std::string script =
        "1 pad-connect 0\n"
        "2 command 1\n"
        "5 pad 0 A\n"
        // A second controller, plugged in during play, turns the view with its D-pad...
        "10 pad-connect 7\n"
        "12 pad-down 7 DPadRight\n"
        // ... and is pulled out while the D-pad is held: the view stops.
        "20 pad-disconnect 7\n"
        // The first one still steers, and is pulled out with its stick pushed.
        "26 pad-axis 0 LeftX -32768\n"
        "30 pad-disconnect 0\n"
        // Plugged in again, it fires.
        "40 pad-connect 0\n"
        "42 pad 0 A\n";
    const auto camera = [&](int tick) {
        return run(records, script, tick).report["game"]["camera"]["x"].get<int>();
    };
    const int before = camera(11);
    const int held = camera(19);
    EXPECT_LT(held, before);
    const int out = camera(21);
    EXPECT_EQ(camera(25), out);
    const int pushed = camera(29);
    EXPECT_GT(pushed, out);
    const int pulled = camera(31);
    EXPECT_EQ(camera(39), pulled);
    const nlohmann::json fired = run(records, script, 44).report;
    EXPECT_EQ(fired["game"]["state"], GamePlaying);
    EXPECT_EQ(shots(fired["game"]), 1);
}

// In the free-crosshair type the stick moves the crosshair instead of the view.
TEST(PadFlow, InTheFreeCrosshairTypeTheStickMovesTheCrosshair) {
    TempDirectory records;
    saveOptions(records, GameType::VurEvar, false);
    const std::string script =
        "1 pad-connect 0\n2 command 1\n5 pad 0 A\n10 pad-axis 0 LeftY -20000\n14 pad-axis 0 LeftY 0\n";
    const nlohmann::json before = run(records, script, 9).report["game"];
    const nlohmann::json after = run(records, script, 15).report["game"];
    EXPECT_LT(after["crosshair"]["y"].get<int>(), before["crosshair"]["y"].get<int>());
    EXPECT_EQ(after["crosshair"]["x"], before["crosshair"]["x"]);
}

} // namespace
