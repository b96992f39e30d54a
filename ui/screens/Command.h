#pragma once

#include <cstdint>

// What a screen hands the application to do: a dialog hands one on when it is accepted, a menu
// entry or a button of the game screen runs one. The numbers are part of the play harness's
// scripts ("command N") and of what the dialogs report, so each keeps its value.
enum class Command : uint8_t {
    None = 0,         // does nothing
    NewGame = 1,      // a new game of the options' type, level and limit
    Demo = 2,         // the game put aside, the demonstration plays
    ShowGame = 3,     // the game screen current, even under dialogs
    ApplyOptions = 4, // what the options dialog changed, applied to the game
    Close = 5,        // the window closes and the program ends
    AskNewGame = 8,   // "Start new game?", whose Ok starts one
    // The same question for a dialog that reads the answer itself (Ok runs nothing).
    ConfirmNewGame = 9,
    ConfirmClear = 10,     // "Are you sure?" before the best results are cleared
    AskQuit = 11,          // the showcase page, or the question whose Ok closes
    CheckBestResult = 100, // the name entry for a result that enters the table, else a new game
    EnterBestResult = 101, // the edited name and the score into the table
    Continue = 102,        // the autosaved game, else a new one
    MainMenu = 103,
    Options = 104,
    TopTen = 105,
    PublishResult = 106, // the best result to the contest's page in the browser
    PickGame = 107,
    About = 108,
    Help = 109,
    Language = 113,
    ControlsTip = 114,
    Showcase = 115,
    CloseAfterShowcase = 116,
    Resume = 118, // back to the game the main menu was opened over
};

// Only the low eight bits of a command code count.
[[nodiscard]] constexpr Command commandOf(int code) {
    return Command(uint8_t(code & 0xFF));
}

[[nodiscard]] constexpr int commandCode(Command command) {
    return int(command);
}
