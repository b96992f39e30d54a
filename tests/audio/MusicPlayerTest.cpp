/*
 * Drives a MusicPlayer whose worker thread sends command strings to a recording sequencer, and
 * compares those strings and their order. Because requests can overtake a busy worker, a test
 * either waits for the expected number of commands before it goes on, or switches on lockstep,
 * where a request is served before it returns. The caller's keepTime() then decides when the
 * sequencer is polled for a finished tune. Tests that expect silence sleep briefly and check that
 * the count has not grown.
 */
#include "audio/MusicPlayer.h"

#include "RecordingMci.h"
#include "WaveFixture.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;

// Stopping sends the close with "wait"; shutdown sends the bare one, and starting a track sends
// both in this order. Keeping the strings apart shows which path sent a close.
const std::string kCloseWait = "close ZUzoviRuv_Bkground_Music wait";
const std::string kClose = "close ZUzoviRuv_Bkground_Music";
const std::string kPlay = "play ZUzoviRuv_Bkground_Music";
// The second blank is part of the command. It is all that tells a resume from a fresh play in the
// record.
const std::string kResume = "play  ZUzoviRuv_Bkground_Music";
const std::string kPause = "pause ZUzoviRuv_Bkground_Music";

class MusicPlayerTest : public ::testing::Test {
protected:
    // Tracks 0 and 2 exist; 1 is missing and so never added.
    void SetUp() override {
        // Four bytes are enough for a track to be added, and RecordingMci never reads the file.
        for (int n : {0, 2}) writeFile(midi(n), {'M', 'T', 'h', 'd'});
        // Track numbers 0 to 2 are tried; the last argument seeds the random choice of tunes.
        player = MusicPlayer::create(3, mci, &mixer, dir.path(), 12345);
    }

    std::filesystem::path midi(int n) const { return dir.path() / "Midi" / (std::to_string(n) + ".mid"); }
    std::string open(int n) const {
        return "open \"" + midi(n).string() + "\" type sequencer alias ZUzoviRuv_Bkground_Music";
    }
    // The sequence that starts track n after what was sent before.
    std::vector<std::string> start(int n) const { return {kCloseWait, kClose, open(n), kPlay}; }

    TempDirectory dir;
    Mixer mixer{nullptr};
    RecordingMci mci;
    // Last member, so destroyed first: its shutdown still sends a close to mci and sets a line
    // volume on mixer.
    std::unique_ptr<MusicPlayer> player;
};

TEST_F(MusicPlayerTest, PlayClosesOpensAndPlaysTheTrack) {
    player->play(2);
    ASSERT_TRUE(mci.waitForCommands(4));
    EXPECT_EQ(mci.commands(), start(2));
    EXPECT_TRUE(player->worker().playing());
    EXPECT_FALSE(player->worker().paused());
}

TEST_F(MusicPlayerTest, AnyTrackIsOneOfTheTracksThatExist) {
    // Requests are events, not a queue: each waits for the worker before the next.
    for (size_t round = 1; round <= 6; ++round) {
        player->play(-1);
        // A round adds four commands, so this returns once the last one of the round is out; the
        // sixth round ends at 24.
        ASSERT_TRUE(mci.waitForCommands(4 * round));
    }
    const auto sent = mci.commands();
    for (size_t i = 0; i < sent.size(); i += 4) {
        EXPECT_EQ(sent[i], kCloseWait);
        EXPECT_EQ(sent[i + 1], kClose);
        EXPECT_THAT(sent[i + 2], AnyOf(open(0), open(2)));
        EXPECT_EQ(sent[i + 3], kPlay);
    }
}

TEST_F(MusicPlayerTest, AMissingTrackLeavesTheSequencerClosed) {
    player->play(1);
    ASSERT_TRUE(mci.waitForCommands(1));
    // The close is sent even for a missing track. An absence cannot be waited for, so the pause
    // gives a wrongly sent open time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_THAT(mci.commands(), ElementsAre(kCloseWait));
}

TEST_F(MusicPlayerTest, PauseResumeAndStopSendTheirCommands) {
    player->pause(); // not playing yet: nothing
    player->resume();
    player->play(0);
    ASSERT_TRUE(mci.waitForCommands(4));
    player->pause();
    player->pause(); // already paused: nothing
    EXPECT_TRUE(player->worker().paused());
    // Four commands of the start and one pause. Resuming before the pause has gone out could make
    // the two cancel each other.
    ASSERT_TRUE(mci.waitForCommands(5));
    player->resume();
    ASSERT_TRUE(mci.waitForCommands(6));
    player->setEnabled(false);
    ASSERT_TRUE(mci.waitForCommands(7));
    auto expected = start(0);
    expected.insert(expected.end(), {kPause, kResume, kCloseWait});
    EXPECT_EQ(mci.commands(), expected);
    EXPECT_FALSE(player->worker().playing());
    player->resume(); // switched off: nothing
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Four for the start, then pause, resume and the close of switching off.
    EXPECT_EQ(mci.commands().size(), 7u);
}

TEST_F(MusicPlayerTest, FocusChangesWhileATuneIsOpeningLeaveItAsTheLastOneAsked) {
    struct Case {
        const char* what;
        std::vector<bool> pauses; // true pause, false resume, in the order they come
        const char* mode;
    };
    const Case cases[] = {
        {"lost", {true}, "paused"},
        {"lost and back", {true, false}, "playing"},
        {"lost, back and lost again", {true, false, true}, "paused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.reset();
        RecordingMci slow;
        player = MusicPlayer::create(3, slow, &mixer, dir.path(), 12345);
        // Set before play(), because the sequencer compares a command with the stuck one as it
        // arrives. The 150 ms leave room for the pauses and resumes below to come in during the
        // open.
        slow.hangOn(open(0), std::chrono::milliseconds(150));
        player->play(0);
        // RecordingMci records a command before it hangs on it, so a count of three (close, close,
        // open) means the open is under way.
        ASSERT_TRUE(slow.waitForCommands(3)) << "the worker is opening the tune";
        for (bool pause : c.pauses) {
            if (pause)
                player->pause();
            else
                player->resume();
        }
        // Adding a track waits for the worker, which serves it after every pause and resume.
        ASSERT_TRUE(player->worker().addTrack(5, midi(0)));
        // The final mode is compared rather than the commands, since a pause and a resume that
        // meet during the open may both go unsent.
        EXPECT_EQ(slow.mode(), c.mode);
        // slow ends with this round, and the shutdown of the player still sends it a close, so the
        // player must go first.
        player.reset();
    }
}

TEST_F(MusicPlayerTest, AFinishedTrackIsFollowedByARandomOneAtTheNextPollOfTheCallersClock) {
    player->worker().setLockstep(true);
    // This is 256 ms before the wrap: start + 999 is 743 and start + 1000 is 744. Elapsed time
    // must come from an unsigned subtraction, as comparing the raw values would see the clock run
    // backwards.
    const uint32_t start = 0xFFFFFF00; // the clock wraps on the way
    player->keepTime(start);
    player->play(0);
    // Changes only what status answers. The player cannot know of it before its next poll, so the
    // count stays at four until then.
    mci.endTrack();
    player->keepTime(start + 999);
    EXPECT_EQ(mci.statusPolls(), 0u);
    EXPECT_EQ(mci.commands().size(), 4u);
    player->keepTime(start + 1000);
    EXPECT_EQ(mci.statusPolls(), 1u);
    const auto sent = mci.commands();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[4], kCloseWait);
    EXPECT_EQ(sent[5], kClose);
    EXPECT_THAT(sent[6], AnyOf(open(0), open(2)));
    EXPECT_EQ(sent[7], kPlay);
    player->keepTime(start + 1999); // the next a full second after that one
    EXPECT_EQ(mci.statusPolls(), 1u);
}

TEST_F(MusicPlayerTest, AfterStopNothingStartsUntilTheNextPlay) {
    player->worker().setLockstep(true);
    player->keepTime(0);
    player->play(0);
    player->setEnabled(false);
    for (uint32_t t = 1000; t <= 3000; t += 1000) player->keepTime(t);
    // Polling goes on while stopped, once each at 1000, 2000 and 3000. The closed sequencer
    // answers with an error, which must not be taken for a finished tune.
    EXPECT_EQ(mci.statusPolls(), 3u);
    EXPECT_EQ(mci.commands().size(), 5u) << "the poll of a closed device must not start a track";
}

TEST_F(MusicPlayerTest, InLockstepEveryRequestIsServedBeforeItReturns) {
    // The focus lost and back while a tune opens slowly: without lockstep the worker may see
    // both at once and send neither.
    mci.hangOn(open(0), std::chrono::milliseconds(100));
    player->worker().setLockstep(true);
    player->play(0);
    // No wait is needed: play() returns after all four commands, the 100 ms open included.
    EXPECT_EQ(mci.commands(), start(0));
    player->pause();
    EXPECT_EQ(mci.mode(), "paused");
    player->resume();
    auto expected = start(0);
    expected.insert(expected.end(), {kPause, kResume});
    EXPECT_EQ(mci.commands(), expected);
}

TEST_F(MusicPlayerTest, TheSameSeedPicksTheSameTunes) {
    auto picks = [&](uint32_t seed) {
        player.reset();
        RecordingMci fresh;
        player = MusicPlayer::create(3, fresh, &mixer, dir.path(), seed);
        // Without lockstep the twelve requests could merge in the worker, and the lists would then
        // depend on timing as well as on the seed.
        player->worker().setLockstep(true);
        for (int round = 0; round < 12; ++round) player->play(-1);
        // Destroys the player while fresh still exists; the closing command is therefore part of
        // the list in both runs.
        player.reset();
        return fresh.commands();
    };
    const auto first = picks(77);
    EXPECT_EQ(picks(77), first);
    // Relies on seed 77 reaching both existing tracks within twelve picks. Another random
    // generator could break this while the choice stays repeatable.
    EXPECT_THAT(first, ::testing::Contains(open(0)));
    EXPECT_THAT(first, ::testing::Contains(open(2)));
}

TEST_F(MusicPlayerTest, WithMusicOffPlayDoesNothingAndSwitchingOnDoesNotStartIt) {
    player->setEnabled(false);
    player->play(-1);
    player->setEnabled(true);
    player->setEnabled(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(mci.commands(), (std::vector<std::string>{kCloseWait})) << "only the stop of switching off";
    player->play(2);
    // The one close from switching off plus the four of a start.
    ASSERT_TRUE(mci.waitForCommands(5));
    EXPECT_EQ(mci.commands().back(), kPlay);
}

TEST_F(MusicPlayerTest, ShutdownClosesTheSequencer) {
    player->play(0);
    ASSERT_TRUE(mci.waitForCommands(4));
    player.reset();
    EXPECT_EQ(mci.commands().back(), kClose);
    EXPECT_EQ(mci.commands().size(), 5u);
}

TEST_F(MusicPlayerTest, AWorkerStuckInACommandIsNotWaitedForBeforeTheSequencerCloses) {
    // Has to outlast the time shutdown waits for the worker, or only one close would be seen. A
    // hang set by hangOn() ignores interrupts, so it runs its full time.
    mci.hangOn(kPlay, std::chrono::milliseconds(2500));
    player->play(0);
    ASSERT_TRUE(mci.waitForCommands(4));
    player.reset();
    const auto sent = mci.commands();
    // The main thread closed the sequencer after its wait, while play still hung; the worker then
    // saw the quit and closed it again.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[3], kPlay);
    EXPECT_EQ(sent[4], kClose);
    EXPECT_EQ(sent[5], kClose);
}

TEST_F(MusicPlayerTest, LevelsGoToTheSynthesizerLineWhichGetsItsVolumeBack) {
    // A player puts back the line volume it found when it shuts down, so the one from the fixture
    // must go before the new value is set.
    player.reset();
    // Differs from the volumes of all three levels, so the check at the end can only pass if it
    // was restored.
    mixer.setLineVolume(Mixer::Line::Synthesizer, 0x5555);
    player = MusicPlayer::create(0, mci, &mixer, dir.path(), 1);
    EXPECT_EQ(player->worker().volume(), 0x8000);
    // Choices outside 0 to 2 fall back to 1: both 5 and -3 give 0xAAAA, and level() then reports
    // 1.
    const std::pair<int, int> cases[] = {{0, 0x3FFF}, {1, 0xAAAA}, {2, 0xFFFF}, {5, 0xAAAA}, {-3, 0xAAAA}};
    for (auto [choice, volume] : cases) {
        player->setLevel(choice);
        EXPECT_EQ(mixer.lineVolume(Mixer::Line::Synthesizer), volume) << "choice " << choice;
    }
    EXPECT_EQ(player->level(), 1);
    player.reset();
    EXPECT_EQ(mixer.lineVolume(Mixer::Line::Synthesizer), 0x5555);
}

} // namespace

TEST_F(MusicPlayerTest, ShutdownInterruptsATuneBeingRead) {
    // A tune on a slow disk: the open reads until it is interrupted.
    mci.hangReadingOn(open(0), std::chrono::seconds(30));
    player->play(0);
    ASSERT_TRUE(mci.waitForCommands(3));
    // Shutdown must call setInterrupted(true) to end the open, which then returns kInvalidFile
    // without opening anything.
    player.reset();
    EXPECT_TRUE(mci.stoppedByInterrupt()) << "shutdown waited for the read to end by itself";
}

TEST_F(MusicPlayerTest, OnlyRegularFilesWhoseNamesTheCommandsCarryAreAdded) {
    MusicWorker& worker = player->worker();
    // Opening a FIFO to read normally blocks until a writer comes, so addTrack() must turn it down
    // by its file type without opening it.
    WatchedFifo fifo(dir.path() / "fifo.mid");
    ASSERT_TRUE(fifo.made());
    EXPECT_FALSE(worker.addTrack(5, dir.path() / "fifo.mid"));
    EXPECT_FALSE(fifo.rescued()) << "the FIFO was opened and waited on";
    std::filesystem::create_directories(dir.path() / "directory.mid");
    EXPECT_FALSE(worker.addTrack(6, dir.path() / "directory.mid"));

    // A double quote alone is carried by the bare form; with a blank as well no form carries it,
    // and the player is told why, once.
    writeFile(dir.path() / "a\"b" / "0.mid", {'M', 'T', 'h', 'd'});
    EXPECT_TRUE(worker.addTrack(7, dir.path() / "a\"b" / "0.mid"));
    for (const char* name : {"1.mid", "2.mid"})
        writeFile(dir.path() / "a \"b\"" / name, {'M', 'T', 'h', 'd'});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(worker.addTrack(8, dir.path() / "a \"b\"" / "1.mid"));
    EXPECT_FALSE(worker.addTrack(9, dir.path() / "a \"b\"" / "2.mid"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("double quote"), std::string::npos) << said;
    EXPECT_EQ(said.find("2.mid"), std::string::npos) << "said once: " << said;

    player->play(7);
    ASSERT_TRUE(mci.waitForCommands(4));
    EXPECT_EQ(mci.commands()[2], "open " + (dir.path() / "a\"b" / "0.mid").string() +
                                     " type sequencer alias ZUzoviRuv_Bkground_Music");
}

TEST(MusicWorker, TheOpenCommandCarriesTheNameInTheFormThatHoldsIt) {
    const std::string tail = " type sequencer alias ZUzoviRuv_Bkground_Music";
    // Quotes are the usual form, with or without blanks in the name. A name holding a double quote
    // goes bare, which works only without blanks, and a tab counts as one; with both there is no
    // command.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"/data/Midi/0.mid", "open \"/data/Midi/0.mid\"" + tail},
        {"/my data/Midi/0.mid", "open \"/my data/Midi/0.mid\"" + tail},
        {"/da\"ta/Midi/0.mid", "open /da\"ta/Midi/0.mid" + tail},
        // A bare word that began with a quote would read as a quoted one.
        {"\"data/Midi/0.mid", "open ./\"data/Midi/0.mid" + tail},
        {"/my \"data\"/Midi/0.mid", std::nullopt},
        {"/my\t\"data/Midi/0.mid", std::nullopt},
    };
    for (const auto& [name, command] : cases) EXPECT_EQ(MusicWorker::openCommand(name), command) << name;
}
