/*
 * Plays scripted runs of the game and turns their reports into pieces of further scripts. A test
 * saves options into a records directory, calls run, reads the open dialogs from the report and
 * asks widgetCentre or menuEntry where to click. The next run then replays the same script with
 * that click added. Saved options, scores and kept games pass from run to run through the records
 * directory.
 */
#include "FlowSupport.h"

#include <chrono>
#include <sstream>
#include <thread>

Flow run(const TempDirectory& records, const std::string& script, int ticks, uint32_t startMs,
         const std::function<bool(const nlohmann::json&)>& settled) {
    PlayHarness harness(
        scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), script, ticks, startMs));
    // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, so they do not compile in
    // a function that returns one.
    EXPECT_TRUE(harness.run()) << harness.error();
    Flow flow;
    harness.report(flow.report);
    if (settled) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // If settled accepts nothing within the five seconds, the last report is returned and the
        // caller's own checks decide.
        while (!settled(flow.report) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            flow.report = nlohmann::json();
            harness.report(flow.report);
        }
    }
    flow.exitCode = harness.exitCode();
    return flow;
}

void saveOptions(const TempDirectory& records, const std::function<void(OptionsRecord&)>& change) {
    OptionsRecord options;
    options.setGameType(GameType::Crossfire);
    options.setControls(1);
    options.setLevel(0);
    options.setLimit(0);
    options.setAutosave(0);
    options.setControlsTip(0);
    options.setShowcase(0);
    // Runs after the fixed settings, so whatever change sets wins over them. An empty function
    // leaves them as they are.
    if (change) change(options);
    ASSERT_TRUE(options.save(RecordStore(records.path())));
}

void saveOptions(const TempDirectory& records, GameType gameType, bool autosave, int showcase) {
    saveOptions(records, [&](OptionsRecord& o) {
        o.setGameType(gameType);
        o.setAutosave(autosave);
        o.setShowcase(showcase);
    });
}

OptionsRecord loadOptions(const TempDirectory& records) {
    OptionsRecord options;
    EXPECT_TRUE(options.load(RecordStore(records.path())));
    return options;
}

std::string dialogClasses(const nlohmann::json& report) {
    std::string names;
    for (const auto& d : report["dialogs"]) names += d["class"].get<std::string>() + " ";
    return names;
}

// There must be an open dialog, as back() on an empty array is undefined. The reference points
// into report, which has to outlive it.
const nlohmann::json& topDialog(const nlohmann::json& report) {
    return report["dialogs"].back();
}

namespace {
std::string centreOf(const nlohmann::json& widget) {
    const auto& r = widget["rect"];
    return std::to_string((r[0].get<int>() + r[2].get<int>()) / 2) + " " +
           std::to_string((r[1].get<int>() + r[3].get<int>()) / 2);
}
} // namespace

std::string widgetCentre(const nlohmann::json& report, const std::string& text) {
    for (const auto& w : topDialog(report)["widgets"])
        if (w["text"] == text) return centreOf(w);
    // After the recorded failure a position is still returned, so the script built from it stays
    // well formed.
    ADD_FAILURE() << "no widget " << text << " in " << topDialog(report).dump();
    return "0 0";
}

std::string widgetCentre(const nlohmann::json& report, int index) {
    const auto& widgets = topDialog(report)["widgets"];
    if (index >= 0 && size_t(index) < widgets.size()) return centreOf(widgets[size_t(index)]);
    ADD_FAILURE() << "no widget " << index << " in " << topDialog(report).dump();
    return "0 0";
}

std::string menuEntry(const nlohmann::json& report, const std::string& name) {
    const auto& entries = topDialog(report)["entries"];
    // Widget 0 is the menu's panel; the entries follow it, top first.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]["name"] == name) return widgetCentre(report, int(i) + 1);
    ADD_FAILURE() << "no entry " << name << " in " << entries.dump();
    return "0 0";
}

std::string at(int tick, const std::string& event) {
    return std::to_string(tick) + " " + event + "\n";
}

// until limits where a round starts, not where it ends. 540 gives rounds at 20, 72 and so on to
// 488, ten rounds of two shots; 60 gives one round; 180 gives four, the last running from 176 to
// 215.
std::string sniperShots(int until, const std::string& start) {
    std::ostringstream s;
    s << start << "10 click 320 240\n";
    for (int t = 20; t < until; t += 52) {
        s << t << " click 329 307\n" << t + 18 << " click 329 307\n";
        s << t + 38 << " right-down 320 240\n" << t + 39 << " right-up 320 240\n";
    }
    return s.str();
}
