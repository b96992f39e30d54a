/*
 * Sends MCI command strings to a sequencer that plays MIDI tunes through the rig's mixer, and
 * checks the result codes, the reported mode and the captured sound. Opening a tune under kAlias
 * gives the mixer a music source, play and pause move or hold the position, and close takes the
 * source away again. Audio time passes when rig.device.advance is called, so most timings are
 * counted in rendered milliseconds and need no waiting; the test that runs a MusicPlayer drives
 * the device from a thread instead.
 */
#include "audio/SequencerMci.h"

#include "AudioTestRig.h"
#include "MidiFixture.h"
#include "audio/MusicPlayer.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

const std::string kAlias = "ZUzoviRuv_Bkground_Music";

std::string openCommand(const std::filesystem::path& file) {
    return "open \"" + file.string() + "\" type sequencer alias " + kAlias;
}

// Folds a failed command into the text "error", so one comparison checks both the result code and
// the answer. "unset" would show up if the command succeeded without writing an answer.
std::string status(MciCommands& mci) {
    std::string answer = "unset";
    if (mci.sendString("status " + kAlias + " mode wait", &answer) != MciCommands::kOk) return "error";
    return answer;
}

class SequencerMciTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so the tune is written
    // just where a soundfont exists. One existing candidate is enough.
    void SetUp() override {
        for (const auto& sf : SequencerMci::defaultSoundfonts())
            if (std::filesystem::exists(sf)) haveSoundfont = true;
        if (!haveSoundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
        writeFile(tune, makeTune(3, 120)); // 360 ticks: 375 ms
    }

    // The order of these members matters: the initializer of tune uses dir, which must be
    // constructed first. The rig outlives the SequencerMci that a test body creates on its mixer.
    TempDirectory dir;
    std::filesystem::path tune = dir.path() / "Midi" / "0.mid";
    AudioTestRig rig;
    bool haveSoundfont = false;
};

TEST_F(SequencerMciTest, StatusFollowsPlayPauseAndTheEndOfTheTune) {
    SequencerMci mci(rig.mixer);
    EXPECT_EQ(status(mci), "error") << "nothing open yet";
    ASSERT_EQ(mci.sendString(openCommand(tune), nullptr), MciCommands::kOk);
    EXPECT_EQ(status(mci), "stopped");
    ASSERT_EQ(mci.sendString("play " + kAlias, nullptr), MciCommands::kOk);
    rig.device.advance(100);
    EXPECT_EQ(status(mci), "playing");
    EXPECT_GT(rms(rig.device.captured()), 50) << "the tune is heard";

    ASSERT_EQ(mci.sendString("pause " + kAlias, nullptr), MciCommands::kOk);
    rig.device.advance(1000);
    EXPECT_EQ(status(mci), "paused") << "a pause holds the position however long it lasts";
    // The two blanks are deliberate input: the parser must treat them like one. Playing goes on
    // from 100 ms, where the pause left it.
    ASSERT_EQ(mci.sendString("play  " + kAlias, nullptr), MciCommands::kOk);
    rig.device.advance(100);
    EXPECT_EQ(status(mci), "playing");
    rig.device.advance(300);
    EXPECT_EQ(status(mci), "stopped") << "375 ms of tune in 500 ms of playing";

    EXPECT_EQ(mci.sendString("close " + kAlias + " wait", nullptr), MciCommands::kOk);
    EXPECT_EQ(status(mci), "error");
    // The alias went away with the first close, so a second one is told that the name is unknown.
    EXPECT_EQ(mci.sendString("close " + kAlias, nullptr), MciCommands::kInvalidDeviceName);
}

TEST_F(SequencerMciTest, TheSynthesizerRendersOnlyWhileATuneIsOpen) {
    SequencerMci mci(rig.mixer);
    EXPECT_FALSE(rig.mixer.hasMusicSource()) << "nothing open yet";
    ASSERT_EQ(mci.sendString(openCommand(tune), nullptr), MciCommands::kOk);
    EXPECT_TRUE(rig.mixer.hasMusicSource());
    ASSERT_EQ(mci.sendString("play " + kAlias, nullptr), MciCommands::kOk);
    rig.device.advance(100);
    EXPECT_EQ(mci.sendString("close " + kAlias, nullptr), MciCommands::kOk);
    EXPECT_FALSE(rig.mixer.hasMusicSource()) << "closed in the middle of the tune";
    // The capture keeps growing over the whole test, so its size now marks where the sound after
    // the close begins.
    const size_t before = rig.device.captured().size();
    rig.device.advance(200);
    const std::vector<int16_t> all = rig.device.captured();
    EXPECT_EQ(loudFrames({all.begin() + std::ptrdiff_t(before), all.end()}), 0u)
        << "silence, as the reset synthesizer would give";
    EXPECT_EQ(mci.sendString("open \"" + (dir.path() / "none.mid").string() + "\" alias other", nullptr),
              MciCommands::kFileNotFound);
    EXPECT_FALSE(rig.mixer.hasMusicSource()) << "a tune that failed to open";
    // The same alias can be taken again because close released it, and the failed open of another
    // tune did not get in the way.
    ASSERT_EQ(mci.sendString(openCommand(tune), nullptr), MciCommands::kOk);
    EXPECT_TRUE(rig.mixer.hasMusicSource());
}

TEST_F(SequencerMciTest, APausedTuneLetsTheSynthesizerRestOnceItsSoundHasDiedAway) {
    // Going by the 375 ms that 3 notes of 120 ticks take, 40 notes last about 5 seconds, far more
    // than the 600 ms played here.
    writeFile(tune, makeTune(40, 120)); // long enough to be paused in the middle
    SequencerMci mci(rig.mixer);
    ASSERT_EQ(mci.sendString(openCommand(tune), nullptr), MciCommands::kOk);
    ASSERT_EQ(mci.sendString("play " + kAlias, nullptr), MciCommands::kOk);
    rig.device.advance(300);
    EXPECT_FALSE(mci.synthesizerResting()) << "playing";
    ASSERT_EQ(mci.sendString("pause " + kAlias, nullptr), MciCommands::kOk);
    rig.device.advance(100);
    EXPECT_FALSE(mci.synthesizerResting()) << "the released notes and the reverb still sound";
    // A pause does not stop the rendering at once. The synthesizer still runs 100 ms into the
    // pause, and must have come to rest by 3100 ms.
    rig.device.advance(3000);
    EXPECT_TRUE(mci.synthesizerResting());
    const size_t before = rig.device.captured().size();
    rig.device.advance(500);
    std::vector<int16_t> all = rig.device.captured();
    EXPECT_EQ(loudFrames({all.begin() + std::ptrdiff_t(before), all.end()}), 0u);

    ASSERT_EQ(mci.sendString("play  " + kAlias, nullptr), MciCommands::kOk);
    // Checked before the device advances, so it is the play command itself that ends the rest and
    // not the next rendered block.
    EXPECT_FALSE(mci.synthesizerResting()) << "a tune that moves runs it at once";
    const size_t resumed = rig.device.captured().size();
    rig.device.advance(300);
    all = rig.device.captured();
    EXPECT_GT(rms({all.begin() + std::ptrdiff_t(resumed), all.end()}), 50) << "the tune goes on";
}

TEST_F(SequencerMciTest, RefusesWhatItCannotDo) {
    SequencerMci mci(rig.mixer);
    writeFile(dir.path() / "noise.mid", {'n', 'o', 'i', 's', 'e'});
    ASSERT_EQ(mci.sendString(openCommand(tune), nullptr), MciCommands::kOk);
    // Each command is sent while the tune is open and stopped, so the expected code tells which
    // check catches it. A known verb with an unknown alias gives kInvalidDeviceName, while an
    // unknown verb with the open alias gives kUnrecognizedCommand. A position that is no number or
    // is negative is a bad integer; 376 is well formed but lies past the end of the tune. The open
    // command with an unclosed quote has lost its alias and counts as incomplete.
    const std::pair<std::string, uint32_t> cases[] = {
        {openCommand(tune), MciCommands::kDuplicateAlias},
        {"open \"" + (dir.path() / "none.mid").string() + "\" type sequencer alias other",
         MciCommands::kFileNotFound},
        {"open \"" + (dir.path() / "noise.mid").string() + "\" type sequencer alias other",
         MciCommands::kInvalidFile},
        // A directory opens as a stream but throws on reading: it must be refused, not read.
        {"open \"" + dir.path().string() + "\" type sequencer alias other", MciCommands::kInvalidFile},
        {"open \"" + tune.string() + "\" type waveaudio alias other", MciCommands::kInvalidDeviceName},
        {"open \"" + tune.string(), MciCommands::kMissingParameter},
        {"play other", MciCommands::kInvalidDeviceName},
        {"rewind " + kAlias, MciCommands::kUnrecognizedCommand},
        {"play " + kAlias + " backwards", MciCommands::kUnrecognizedKeyword},
        {"status " + kAlias, MciCommands::kMissingParameter},
        {"status " + kAlias + " colour", MciCommands::kUnrecognizedKeyword},
        {"seek " + kAlias, MciCommands::kMissingParameter},
        {"seek " + kAlias + " at 100", MciCommands::kUnrecognizedKeyword},
        {"seek " + kAlias + " to soon", MciCommands::kBadInteger},
        {"seek " + kAlias + " to -5", MciCommands::kBadInteger},
        {"seek " + kAlias + " to 376", MciCommands::kOutOfRange}, // the tune lasts 375 ms
        {"seek " + kAlias + " to 100 now", MciCommands::kUnrecognizedKeyword},
        {"", MciCommands::kUnrecognizedCommand},
    };
    for (const auto& [command, error] : cases) EXPECT_EQ(mci.sendString(command, nullptr), error) << command;
    // The table holds failed opens, plays and seeks. An answer of "stopped" shows that none of
    // them closed the tune or set it going.
    EXPECT_EQ(status(mci), "stopped") << "the open device is untouched";
}

TEST_F(SequencerMciTest, WithoutASoundfontEveryCommandFails) {
    // The two candidates fail in different ways: one does not exist, the other exists but is a
    // MIDI file and no soundfont.
    SequencerMci mci(rig.mixer, {dir.path() / "missing.sf2", tune});
    EXPECT_EQ(mci.sendString(openCommand(tune), nullptr), MciCommands::kHardware);
    for (const std::string& command :
         {"play " + kAlias, "status " + kAlias + " mode wait", "close " + kAlias})
        EXPECT_NE(mci.sendString(command, nullptr), MciCommands::kOk) << command;
}

TEST_F(SequencerMciTest, AFinishedTuneIsFollowedByAnotherWithinAboutASecond) {
    SequencerMci mci(rig.mixer);
    auto player = MusicPlayer::create(1, mci, &rig.mixer, dir.path(), 7);
    // Shared by this thread and the card thread, hence atomic. No ASSERT may stand between the
    // start of the thread and its join: it would return early, and destroying a joinable
    // std::thread ends the program.
    std::atomic<bool> run{true};
    // The sound card: audio time runs as fast as wall time.
    std::thread card([&] {
        while (run) {
            rig.device.advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // Counts exact matches of the play command with one blank, so opens, closes and status polls
    // do not add to the number. Two matches mean that the tune was started twice.
    auto plays = [&] {
        size_t n = 0;
        for (const auto& e : rig.eventsOf(AudioEvent::Kind::MusicCommand)) n += e.text == "play " + kAlias;
        return n;
    };
    player->play(0);
    const auto begin = std::chrono::steady_clock::now();
    const auto until = begin + std::chrono::seconds(5);
    for (auto now = begin; plays() < 2 && now < until; now = std::chrono::steady_clock::now()) {
        player->keepTime(
            uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now - begin).count()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The player goes first, while the card still runs and the mixer and sequencer it uses still
    // exist. The thread is joined before the rig and the flag it refers to are destroyed.
    player.reset();
    run = false;
    card.join();
    EXPECT_GE(plays(), 2u) << "a 375 ms tune with polls every second must have started again";
    // rfind with position 0 is a test for a prefix. Commands other than open and play may carry
    // any value.
    for (const auto& e : rig.eventsOf(AudioEvent::Kind::MusicCommand))
        if (e.text.rfind("open", 0) == 0 || e.text.rfind("play", 0) == 0) {
            EXPECT_EQ(e.value, 0) << e.text;
        }
}

} // namespace

TEST_F(SequencerMciTest, ATuneIsReadOnlyWithinItsLimitAndUntilInterrupted) {
    SequencerMci mci(rig.mixer);
    // A 40 GB sparse file was read whole on the worker before.
    const auto huge = dir.path() / "huge.mid";
    writeFile(huge, {'M', 'T', 'h', 'd'});
    // The file begins with a MIDI header tag, so its first bytes give no reason to refuse it. The
    // cast is needed because 40 << 30 does not fit in an int.
    ASSERT_TRUE(makeSparseFile(huge, uint64_t(40) << 30));
    // A plain open of a fifo for reading waits for a writer. The command is sent from the test's
    // own thread, which would hang here.
    WatchedFifo fifo(dir.path() / "fifo.mid");
    ASSERT_TRUE(fifo.made());
    for (const auto& file : {huge, dir.path() / "fifo.mid"})
        EXPECT_EQ(mci.sendString(openCommand(file), nullptr), MciCommands::kInvalidFile) << file;
    EXPECT_FALSE(fifo.rescued());

    mci.setInterrupted(true);
    // An interrupted read gives the same code as a bad file, although this tune is good.
    EXPECT_EQ(mci.sendString(openCommand(tune), nullptr), MciCommands::kInvalidFile);
    mci.setInterrupted(false);
    // kOk and not kDuplicateAlias: the refused opens above did not keep the alias.
    EXPECT_EQ(mci.sendString(openCommand(tune), nullptr), MciCommands::kOk);
}

TEST_F(SequencerMciTest, ATuneWhoseNameHoldsADoubleQuoteOpens) {
    SequencerMci mci(rig.mixer);
    // A quote inside a quoted path would end it early, so such a path has to go unquoted, and then
    // a blank would end it. The bare name has just the quote and can be sent; this one has both
    // and yields no command. The temporary directory's own path must therefore hold no blank.
    const auto quoted = dir.path() / "say \"hi" / "0.mid";
    const auto bare = dir.path() / "say\"hi" / "0.mid";
    writeFile(bare, makeTune(1, 120));
    writeFile(quoted, makeTune(1, 120));
    const auto command = MusicWorker::openCommand(bare.string());
    ASSERT_TRUE(command);
    EXPECT_EQ(mci.sendString(*command, nullptr), MciCommands::kOk);
    EXPECT_EQ(status(mci), "stopped");
    EXPECT_FALSE(MusicWorker::openCommand(quoted.string())) << "no form carries a quote and a blank";
}

// The tunes are balanced on TimGM6mb; the default link follows whichever soundfont package was
// installed last, so it is only the second choice.
TEST(SequencerMciSoundfonts, TimGM6mbIsTriedBeforeTheDefaultLink) {
    const auto fonts = SequencerMci::defaultSoundfonts();
    // Gives the index of a font by file name, or the size of the list when it is absent. An absent
    // fallback thus still compares as later, but TimGM6mb.sf2 itself must be asserted to be in the
    // list first.
    const auto at = [&](std::string_view name) {
        return std::find_if(fonts.begin(), fonts.end(), [&](const auto& p) { return p.filename() == name; }) -
               fonts.begin();
    };
    ASSERT_LT(at("TimGM6mb.sf2"), std::ssize(fonts));
    EXPECT_LT(at("TimGM6mb.sf2"), at("default-GM.sf2"));
    EXPECT_LT(at("TimGM6mb.sf2"), at("default-GM.sf3"));
}
