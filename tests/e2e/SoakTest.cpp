// A long run: the demo, then a player pressing keys and clicking at random, opening and closing the
// menu and the dialogs. Nothing may fail (the sanitizer builds watch every access and leak), the
// program must still be running at the end, and its resident memory must stay flat.
// MARSHFIRE_SOAK_TICKS sets the length (100000 for a full soak); the suite runs a short one.
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "tests/support/PlayProgram.h"
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

namespace {

int soakTicks() {
    const char* env = std::getenv("MARSHFIRE_SOAK_TICKS");
    const int ticks = env ? std::atoi(env) : 0;
    return ticks > 0 ? ticks : 2000;
}

// The demo for the first fifth of the run, then a game and the random player. It never chooses
// the menu's entries, so it never quits.
std::string randomPlayer(int ticks, unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    static const char* const kKeys[] = {"Left",    "Right", "Up", "Down", "Space",
                                        "Control", "A",     "7",  "Num4", "Home"};
    static const int kDialogs[] = {103, 104, 105, 107}; // the menu, options, Top 10, pick game
    std::ostringstream s;
    s << "1 command 2\n";
    const int play = ticks / 5;
    s << play << " command 1\n";
    for (int t = play + 2; t < ticks; t += 1 + pick(6)) {
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: s << t << " key " << kKeys[pick(10)] << '\n'; break;
        case 3:
            s << t << " key-down " << kKeys[pick(4)] << '\n' << t + 3 + pick(10) << " key-up Left\n";
            break;
        case 4:
        case 5: s << t << " move " << pick(640) << ' ' << 11 + pick(469) << '\n'; break;
        case 6: s << t << " click " << pick(640) << ' ' << 11 + pick(469) << '\n'; break;
        case 7: s << t << " right-down 320 240\n" << t + 1 << " right-up 320 240\n"; break;
        case 8:
            if (pick(8) == 0) {
                // Into a dialog, a look around, and out again.
                s << t << " command " << kDialogs[pick(4)] << '\n'
                  << t + 3 << " key Down\n"
                  << t + 5 << " key Down\n"
                  << t + 7 << " key Escape\n";
                t += 8;
            }
            break;
        default: s << t << " char " << char('a' + pick(26)) << '\n'; break;
        }
    }
    return s.str();
}

PlayProgramRun soak(const TempDirectory& dir, int ticks) {
    TempDirectory records;
    OptionsRecord options;
    options.setControlsTip(0);
    options.setShowcase(0);
    EXPECT_TRUE(options.save(RecordStore(records.path())));
    const std::filesystem::path script = dir.path() / ("random-" + std::to_string(ticks) + ".txt");
    writeScript(script, randomPlayer(ticks, 2026));
    return runPlayProgram({"--records", records.path().string(), "--ticks", std::to_string(ticks),
                           "--start-ms", "777", "--script", script.string(), "--json", "-"});
}

TEST(Soak, TheDemoAndARandomPlayerRunWithoutFaultAndWithFlatMemory) {
    // The real program as its own process: a sanitizer build reports any finding, leaks included,
    // by its exit status. The peak resident size of a run of half the length is the start.
    const int ticks = soakTicks();
    TempDirectory scripts;
    const PlayProgramRun half = soak(scripts, ticks / 2);
    const PlayProgramRun whole = soak(scripts, ticks);
    std::cout << "peak resident size after " << ticks / 2 << " ticks " << half.maxResidentKb << " kB, after "
              << ticks << " ticks " << whole.maxResidentKb << " kB\n";
    for (const PlayProgramRun* run : {&half, &whole}) {
        ASSERT_TRUE(run->exited()) << "status " << run->status;
        EXPECT_EQ(run->exitCode(), 0);
        const nlohmann::json report = run->report();
        ASSERT_FALSE(report.is_discarded()) << run->output;
        EXPECT_TRUE(report["exitCode"].is_null()) << "the random player never quits";
    }
    EXPECT_EQ(whole.report()["ticks"], ticks);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine of freed memory grows the resident size by design.
#else
    EXPECT_LT(whole.maxResidentKb - half.maxResidentKb, 4 * 1024) << "resident memory grew by more than 4 MB";
#endif
}

} // namespace
