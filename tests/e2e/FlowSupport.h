#pragma once

// Running the game through the play harness for the end-to-end flows, and reading its report.
#include "PlayHarness.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "tests/support/ScriptedOptions.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/GameScreenBase.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct Flow {
    nlohmann::json report;
    std::optional<int> exitCode;
};

// Runs the game for ticks on the generated data with the records in records, feeding it script.
// With settled, the report is taken again (for up to five seconds of wall-clock time) until
// settled accepts it: the music worker sends its commands on its own thread.
Flow run(const TempDirectory& records, const std::string& script, int ticks, uint32_t startMs = 5000,
         const std::function<bool(const nlohmann::json&)>& settled = {});

// Options for a run: keys or mouse as set, no controls tip, no showcase, every other field at its
// default; change may adjust them before they are written.
void saveOptions(const TempDirectory& records, GameType gameType, bool autosave, int showcase = 0);
void saveOptions(const TempDirectory& records, const std::function<void(OptionsRecord&)>& change);
OptionsRecord loadOptions(const TempDirectory& records);

// The classes of the open dialogs, bottom first, each followed by a space.
std::string dialogClasses(const nlohmann::json& report);
const nlohmann::json& topDialog(const nlohmann::json& report);
// The centre of the top dialog's widget whose text is text, or of its widget at index, as a
// script position "X Y".
std::string widgetCentre(const nlohmann::json& report, const std::string& text);
std::string widgetCentre(const nlohmann::json& report, int index);
// The centre of the main menu's entry named name (the menu is the top dialog).
std::string menuEntry(const nlohmann::json& report, const std::string& name);
// "TICK EVENT\n": one script line.
std::string at(int tick, const std::string& event);

// Twenty aimed shots with the mouse, reloading after every second one: a whole game of the type
// with twenty shells (or the shots of its first until ticks).
// start: what starts the game.
std::string sniperShots(int until = 540, const std::string& start = "5 command 1\n");
