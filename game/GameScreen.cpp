/*
 * Runs the game screen from the title through play to the end of a game or demo. The input
 * handlers and the demo pilot write m_controls, and tick turns that into camera movement, shots,
 * reloads and HUD numbers. Two values steer it: m_playMode tells title, game, demo and ended game
 * apart, and m_state tells whether play is ready, running, paused or over. Starting a game sets
 * the rules first, then the mode, then the state, because each step reads or overrides what the
 * one before it set. The score is kept in the options record, so firing, saving and loading go
 * through m_services for it.
 */
#include "game/GameScreen.h"

#include "files/AssetNumbers.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/SpriteBank.h"
#include "game/DemoPilot.h"
#include "game/FixedRandom.h"
#include "game/GameRules.h"
#include "game/GameServices.h"
#include "game/SavedGame.h"
#include "game/SceneDrawing.h"
#include "game/SoundSink.h"
#include "render/RectList.h"
#include "render/Surface.h"
#include "ui/widgets/KeyCommand.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Milliseconds, compared with m_elapsed: 1, 5 and 10 minutes.
constexpr int32_t timeLimits[3] = {60000, 300000, 600000};
constexpr int32_t ammunitionLimits[3] = {20, 50, 100};

// These three arrays run in parallel. build uses one index for them and for m_buttons, so their
// order must follow the Button values.
constexpr int ButtonPictures[6] = {sprite::MenuButton,       sprite::QuitButton, sprite::MinimiseButton,
                                   sprite::FullScreenButton, sprite::HelpButton, sprite::CardButton};
constexpr int ButtonX[6] = {12, 606, 549, 578, 526, 494};
constexpr int ButtonY[6] = {4, 8, 21, 8, 6, 7};

std::string twoDigits(int v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

// An index outside 0..2 picks the first entry, not the nearest: a limit of 3 gives one minute or
// 20 rounds.
int clampIndex(int v) {
    return v >= 0 && v <= 2 ? v : 0;
}

// What a key does in play. Home and End, which the keypad's 7 and 1 give with Num Lock off, turn
// the view up-left and down-left as the keypad's 9 and 3 (Page Up and Page Down) turn it right.
KeyCommand playCommand(int key) {
    const KeyCommand command = keyCommand(key);
    switch (command) {
    case KeyCommand::Home: return KeyCommand::UpLeft;
    case KeyCommand::End: return KeyCommand::DownLeft;
    default: return command;
    }
}

} // namespace

GameScreen::GameScreen(GameServices& services) : m_services(services) {}
// m_services refers to the object m_ownedServices holds. Members are initialised in the order of
// their declaration, so m_ownedServices has to be declared before m_services.
GameScreen::GameScreen(std::unique_ptr<GameServices> services)
    : m_ownedServices(std::move(services)), m_services(*m_ownedServices) {}
GameScreen::~GameScreen() = default;

int32_t GameScreen::timeLimit(int limit) {
    return timeLimits[clampIndex(limit)];
}
int32_t GameScreen::ammunitionLimit(int limit) {
    return ammunitionLimits[clampIndex(limit)];
}

GameType GameScreen::gameType() const {
    return m_world.gameType();
}

// Copies type and level from the options into the world. gameType answers from the world, so a
// change in the options during a game does not alter its rules until a game is started or loaded.
void GameScreen::startRules() {
    m_world.setRules(m_services.options().gameType(), m_services.options().level());
}
bool GameScreen::mouseControls() const {
    return m_services.options().controls() == 1;
}

void GameScreen::writeOptions() {
    (void)m_services.options().save(m_services.records());
}

const DisplayObject& GameScreen::notice(int picture) const {
    switch (picture) {
    case sprite::GameOverNotice: return m_hud[OverNotice];
    case sprite::ReadyNotice: return m_hud[ReadyNotice];
    default: return m_hud[PausedNotice];
    }
}

// An unknown picture number gives the menu button, so the reference returned is valid for any
// input.
const ImageButton& GameScreen::button(int basePicture) const {
    for (const ImageButton& b : m_buttons)
        if (b.base == basePicture) return b;
    return m_buttons[MenuButton];
}

// Centres the notice by the size of its picture: one 200 wide goes to x 220. It starts hidden;
// setState shows it.
void GameScreen::placeNotice(DisplayObject& o, int picture) {
    o.setPicture(picture);
    o.setPosition((640 - pictureWidth(*m_sprites, picture)) / 2,
                  (480 - pictureHeight(*m_sprites, picture)) / 2);
    o.visible = false;
}

bool GameScreen::build() {
    // Made before the world, which is given the pointer. It may be null, so its uses in this class
    // test it first.
    m_sounds = m_services.makeSounds(sound::Count);
    m_world.create(*m_sprites, m_services.random(), m_sounds.get());
    startRules();
    m_world.registerDisplayObjects(*m_displayList);

    struct Placed {
        int picture, x, y;
    };
    // Entry i goes into HUD slot i, so the order here must match the slot numbers that name
    // ShellLeft to Separator.
    const Placed placed[7] = {{sprite::Shell, 3, 410},           {sprite::Shell, 33, 410},
                              {sprite::ScoreLabel, 78, 404},     {sprite::Clock, 73, 440},
                              {sprite::AccuracyLabel, 451, 403}, {sprite::HitsLabel, 451, 440},
                              {sprite::HudDash, 175, 444}};
    for (int i = 0; i < 7; ++i) {
        m_hud[size_t(i)].setPicture(placed[i].picture);
        m_hud[size_t(i)].setPosition(placed[i].x, placed[i].y);
    }
    // Kind 3 draws with the object's opacity, which tick lowers for a barrel without a shell.
    m_hud[ShellLeft].drawKind = m_hud[ShellRight].drawKind = 3;
    m_hud[ShellLeft].opacity = m_hud[ShellRight].opacity = 255;
    placeNotice(m_hud[OverNotice], sprite::GameOverNotice);
    placeNotice(m_hud[ReadyNotice], sprite::ReadyNotice);
    placeNotice(m_hud[PausedNotice], sprite::PausedNotice);
    for (DisplayObject& o : m_hud) m_displayList->add(&o);

    m_font.firstGlyph = sprite::HudFont;
    m_font.spaceWidth = 5;
    m_font.letterGap = -1;
    m_font.bank = m_sprites;
    struct Number {
        SpriteText& text;
        int slots, x, y;
        const char* initial;
    };
    Number numbers[5] = {{m_score, 10, 157, 406, "0"},
                         {m_accuracy, 3, 582, 406, "0"},
                         {m_hitsNumber, 3, 567, 444, "0"},
                         {m_minutes, 5, 138, 444, "00"},
                         {m_seconds, 5, 185, 444, "00"}};
    for (Number& n : numbers) {
        n.text.create(0, n.slots);
        n.text.setPosition(n.x, n.y);
        n.text.setText(n.initial, m_font);
        // For these texts state 1 means hidden and 0 shown; setMode and typeSpecificHud show them
        // later.
        n.text.setState(1);
        n.text.registerWith(*m_displayList);
    }

    for (int i = 0; i < ButtonCount; ++i) {
        m_buttons[size_t(i)].create(ButtonPictures[i], ButtonX[i], ButtonY[i]);
        m_buttons[size_t(i)].registerWith(*m_displayList);
    }

    m_title.create(sprite::Title, 4, 4, 640, 480);
    m_title.registerWith(*m_displayList);
    return true;
}

Scene GameScreen::scene() {
    return Scene{m_services.surface(),  *m_sprites,        *m_displayList, *m_dirtyRects,
                 m_backgroundFill == 1, m_backgroundColour};
}

// pause, resume and the mouse handlers call this directly, so a button's new picture shows without
// waiting for the next tick. Nothing is presented when drawChanged finds no change.
void GameScreen::redraw(const Rect* include) {
    Scene drawn = scene();
    Rect changed;
    if (drawChanged(drawn, changed, include)) m_services.presentRects(m_dirtyRects->items());
}

void GameScreen::drawScene() {
    Scene drawn = scene();
    ::drawScene(drawn);
}

// Leaves out the seconds, the separator, the shells and the notices: those depend on the game
// type, the gun or the state, and are set by setMode, typeSpecificHud, tick and setState.
void GameScreen::setHudShown(bool shown) {
    for (int i : {ScoreLabel, ClockIcon, AccuracyLabel, HitsLabel}) m_hud[size_t(i)].visible = shown;
    for (SpriteText* t : {&m_score, &m_minutes, &m_accuracy, &m_hitsNumber}) t->setState(shown ? 0 : 1);
}

void GameScreen::setMode(int mode) {
    GameScreenBase::setMode(mode);
    if (mode != PlayIdle) {
        m_world.setShown(true);
        m_title.setShown(false);
        setHudShown(true);
        const bool crossfire = gameType() == GameType::Crossfire;
        // newGame and loadGame call typeSpecificHud after this, and it has the last word on the
        // seconds and the separator.
        m_seconds.setState(crossfire ? 0 : 1);
        m_hud[Separator].visible = crossfire;
    } else {
        m_world.setShown(false);
        m_title.setShown(true);
        setHudShown(false);
        m_hud[ShellLeft].visible = m_hud[ShellRight].visible = false;
        m_hud[Separator].visible = false;
        m_hud[PausedNotice].visible = false;
        m_hud[ReadyNotice].visible = false;
        m_hud[OverNotice].visible = false;
        m_seconds.setState(1);
    }
    for (ImageButton& b : m_buttons) b.setKind(mode == PlayIdle ? ImageButton::Hidden : ImageButton::Normal);
}

void GameScreen::applyOptions() {
    OptionsRecord& o = m_services.options();
    if (m_sounds) {
        m_sounds->setLevel(o.volume());
        m_sounds->setEnabled(o.sound() != 0);
    }
    m_services.setCursorVisible(!mouseControls());
}

void GameScreen::setState(int state) {
    // A finished game cannot be paused; otherwise the next click or key would take it from paused
    // back to playing.
    if (state == GamePaused && m_state == GameOverState) return;
    // Hidden first for any state; the paused case below shows the cursor again, so this has to
    // stay ahead of the switch.
    if (mouseControls()) m_services.setCursorVisible(false);
    m_hud[PausedNotice].visible = false;
    switch (state) {
    case GameReady:
        m_hud[ReadyNotice].visible = true;
        m_hud[OverNotice].visible = false;
        break;
    case GamePlaying:
        m_hud[ReadyNotice].visible = false;
        m_hud[OverNotice].visible = false;
        break;
    case GameDemoState: m_hud[ReadyNotice].visible = false; break;
    case GameOverState:
        m_hud[OverNotice].visible = true;
        m_hud[ReadyNotice].visible = false;
        m_controls.stop();
        // The random draw adds 0 or 1, which picks one of two neighbouring sound numbers.
        if (m_sounds) m_sounds->play(sound::GameOver + m_services.random().range(0, 1));
        break;
    case GamePaused:
        m_hud[ReadyNotice].visible = false;
        m_mouseSteering = false;
        m_hud[PausedNotice].visible = true;
        m_controls.stop();
        m_services.setCursorVisible(true);
        break;
    default: break;
    }
    m_state = uint8_t(state);
}

// A Sniper game has no clock: the clock icon becomes the ammunition icon and the minutes text
// shows the rounds left. The other branch puts the clock picture back after such a game.
// m_ammunition must be set before the call, because showAmmunition prints it.
void GameScreen::typeSpecificHud() {
    if (isSniper()) {
        m_seconds.setState(1);
        m_hud[Separator].visible = false;
        m_hud[ClockIcon].setPicture(sprite::Ammunition);
        m_hud[ClockIcon].setPosition(73, 440);
        showAmmunition();
    } else {
        m_seconds.setState(0);
        m_hud[Separator].visible = true;
        m_hud[ClockIcon].setPicture(sprite::Clock);
    }
}

void GameScreen::newGame() {
    // Comes first because setMode and the Sniper tests below depend on the type the world holds.
    startRules();
    setMode(PlayGame);
    m_controls.release();
    applyOptions();
    m_hits = m_misses = m_elapsed = 0;
    m_clockBase = m_services.now();
    m_world.reset();
    m_world.frame();
    m_controls.stop();
    m_controls.multX = m_controls.multY = 0;
    m_score.setNumber(0, m_font);
    m_hitsNumber.setNumber(0, m_font);
    m_accuracy.setNumber(0, m_font);
    m_minutes.setText("00", m_font);
    m_seconds.setText("00", m_font);
    setState(GameReady);
    // Ticks until the game starts by itself. tick takes one off each time, so without a click or
    // key play begins on the 500th tick.
    m_countdown = 500;
    if (isSniper()) m_ammunition = ammunitionLimit(m_services.options().limit());
    typeSpecificHud();
    m_services.options().setScore(0);
    // Writes the options to their record, whatever type and level they hold now. startDemo has to
    // undo this for the player's own record.
    writeOptions();
}

// Plays a Sniper game at level 0 while the player's own options stay in their record. If the
// player had Blitz at level 2, kept holds that, newGame writes Sniper and 0 to the record, and the
// save at the end puts Blitz and 2 back. The options in memory keep the demo's values.
void GameScreen::startDemo() {
    OptionsRecord& options = m_services.options();
    OptionsRecord kept = options;
    if (m_playMode == PlayDemo) {
        // Starting again, the demo has its own type and level in memory; the player's are stored.
        std::array<uint8_t, OptionsRecord::Size> stored{};
        if (m_services.records().read(OptionsRecord::RecordNumber, stored)) kept.bytes() = stored;
    }
    options.setGameType(GameType::Sniper);
    options.setLevel(0);
    newGame();
    // newGame has set PlayGame, so the demo's mode, countdown and state are set after it. A
    // countdown left at 500 would hold back the pilot, which uses it as its pause between shots.
    setMode(PlayDemo);
    m_controls.stop();
    m_countdown = 0;
    m_pilot.start();
    setState(GameDemoState);
    // setState has just hidden the cursor if the player uses the mouse, so it is shown after that
    // call.
    m_services.setCursorVisible(true);
    (void)kept.save(m_services.records());
}

void GameScreen::endGame() {
    // Calls the base version on purpose of effect: the HUD, the buttons and the final scene stay
    // as they are, which this class's setMode would change.
    GameScreenBase::setMode(PlayOver);
}

bool GameScreen::saveGame(int record) {
    // A game that has ended leaves nothing to resume: what the record held is older still.
    if (m_playMode == PlayOver) {
        (void)m_services.records().remove(record);
        return false;
    }
    // On the title or in the demo the record is left untouched, so an earlier saved game survives.
    if (m_playMode != PlayGame) return false;
    // The game is over but the player has not yet dismissed the notice; there is nothing to resume
    // here either, and the score goes back to 0.
    if (m_state == GameOverState) {
        m_services.options().setScore(0);
        (void)m_services.records().remove(record);
        return false;
    }
    SavedGame saved;
    saved.hits = m_hits;
    saved.misses = m_misses;
    saved.elapsedMs = m_elapsed;
    saved.clockBase = int32_t(m_clockBase);
    saved.shells = m_world.shellsLoaded();
    saved.score = m_services.options().score();
    saved.ammunition = m_ammunition;
    const auto bytes = saved.toBytes();
    return m_services.records().write(record, bytes);
}

// Reading comes first, so a failed read returns false with the current game unchanged. After that
// the order follows newGame, with the saved numbers in place of zeros.
bool GameScreen::loadGame(int record) {
    std::array<uint8_t, SavedGame::Size> bytes{};
    if (!m_services.records().read(record, bytes)) return false;
    startRules();
    const int limit = m_services.options().limit();
    // The saved numbers are fitted to the limits in force now, which is why startRules has to run
    // before isSniper is asked.
    const SavedGame saved =
        SavedGame::fromBytes(bytes).withinReach(timeLimit(limit), ammunitionLimit(limit), isSniper());
    setMode(PlayGame);
    applyOptions();
    m_hits = saved.hits;
    m_misses = saved.misses;
    m_elapsed = saved.elapsedMs;
    m_ammunition = saved.ammunition;
    // The time of the save means nothing to the present clock, so the base is worked back from the
    // time played: with now at 100000 and 42000 played it becomes 58000. If more was played than
    // now holds, the unsigned value wraps, and the subtraction in updateClock gives 42000 again.
    m_clockBase = m_services.now() - uint32_t(m_elapsed);
    // Must precede updateScore, which prints the score held in the options.
    m_services.options().setScore(saved.score);
    updateScore();
    updateAccuracy();
    m_world.reset();
    m_world.frame();
    // Comes after reset, so that the reset cannot replace the saved number of shells.
    m_world.setShells(saved.shells);
    setState(GameReady);
    m_countdown = 500;
    showClock();
    typeSpecificHud();
    m_controls.release();
    m_controls.keyboardVelocity();
    return true;
}

// Notes when the pause began and leaves m_state alone; resume later takes the time in between off
// the clock.
void GameScreen::pause() {
    m_buttons[MenuButton].setKind(ImageButton::Pressed);
    redraw();
    m_pauseStart = m_services.now();
    // In a demo the options in memory are the demo's, and writing them would replace the player's.
    if (m_playMode != PlayDemo) writeOptions();
}

void GameScreen::resume() {
    if (!mouseControls()) {
        m_mouseSteering = false;
        m_controls.stop();
        m_services.setCursorVisible(true);
    } else {
        m_services.setCursorVisible(false);
    }
    m_buttons[MenuButton].setKind(ImageButton::Normal);
    redraw();
    if (m_state != GameOverState) {
        const uint32_t now = m_services.now();
        // Moves the base on by the length of the pause: base 1000, paused at 5000 and resumed at
        // 9000 gives 5000, so 4000 ms have been played both before and after. Setting m_pauseStart
        // to now makes a second resume without a pause add nothing.
        m_clockBase += now - m_pauseStart;
        m_pauseStart = now;
    }
    m_mouseSteering = false;
}

// Whole percent, rounded down: 2 hits and 1 miss give 66. With no shots the divisor is 1 and the
// result 0. The 64-bit sums keep a large loaded count from overflowing when multiplied by 100.
int GameScreen::accuracy() const {
    const int64_t shots = int64_t(m_hits) + m_misses;
    const int64_t divisor = shots < 2 ? 1 : shots;
    return int(int64_t(m_hits) * 100 / divisor);
}

void GameScreen::updateScore() {
    m_score.setNumber(m_services.options().score(), m_font);
    // Three slots: beyond 999 hits the count stays on its last three-digit value.
    m_hitsNumber.setNumber(m_hits > 999 ? 999 : m_hits, m_font);
}

void GameScreen::updateAccuracy() {
    m_accuracy.setNumber(accuracy(), m_font);
}

void GameScreen::showAmmunition() {
    m_minutes.setNumber(m_ammunition, m_font);
}

void GameScreen::fire() {
    int points = 0;
    // A false return means no shot counts: neither hits, misses nor ammunition change. A shot that
    // earns points counts as one hit, however many points it brings.
    if (m_world.fire(points)) {
        if (points > 0)
            ++m_hits;
        else
            ++m_misses;
        OptionsRecord& o = m_services.options();
        o.setScore(o.score() + points);
        updateScore();
        if (isSniper()) {
            if (m_ammunition > 0) --m_ammunition;
            showAmmunition();
        }
    }
    updateAccuracy();
}

void GameScreen::reload() {
    // A gun with one shell left is not topped up; that shell has to be fired first.
    if (m_world.gunBusy() || m_world.shellsLoaded() > 0) return;
    if (isSniper()) {
        // The rounds left are the shells still to fire. A game saved halfway through a reload
        // comes back with one shell loaded and an even count, so it runs down to one round and
        // an empty gun: the gun then takes that one, or the game could never end.
        if (m_ammunition < 1) return;
        showAmmunition();
        m_world.reloadGun(m_ammunition < 2 ? 1 : 2);
        return;
    }
    m_world.reloadGun();
}

void GameScreen::showClock() {
    if (isSniper()) return;
    // Parts of a second are dropped: 125999 ms is 125 seconds and shows as 02 and 05.
    const int seconds = m_elapsed / 1000;
    m_minutes.setText(twoDigits(seconds / 60), m_font);
    m_seconds.setText(twoDigits(seconds % 60), m_font);
}

void GameScreen::updateClock() {
    if (isSniper()) return;
    const uint32_t now = m_services.now();
    if (m_state == GamePlaying || m_state == GameDemoState) {
        const int32_t elapsed = int32_t(now - m_clockBase);
        // A jump of more than a second since the last tick is not counted as play. With 5000
        // played and 8000 measured, the base moves so that 5000 stays, and counting goes on from
        // there at the next tick.
        if (elapsed - m_elapsed > 1000)
            m_clockBase = now - uint32_t(m_elapsed);
        else
            m_elapsed = elapsed;
        showClock();
    } else {
        // While play is not running the base follows the clock, which keeps the time played where
        // it is.
        m_clockBase = now - uint32_t(m_elapsed);
    }
}

void GameScreen::checkEndOfGame() {
    if (m_state != GamePlaying && m_state != GameDemoState) return;
    if (isSniper()) {
        // The last round has to be finished by the gun before the game can end.
        if (m_ammunition != 0 || m_world.gunBusy()) return;
        if (m_state == GameDemoState) {
            startDemo();
            return;
        }
        // A target still in the TargetHit state holds back the end of the game; the demo above
        // does not wait for it.
        for (int i = 0; i < m_world.targetCount(); ++i)
            if (m_world.targets()[i].kind == TargetHit) return;
        setState(GameOverState);
        return;
    }
    // The limit itself still counts as play: with one minute, 60000 ms goes on and 60001 ends.
    if (m_elapsed > timeLimit(m_services.options().limit())) {
        if (m_state == GamePlaying)
            setState(GameOverState);
        else
            startDemo();
    }
}

// The push stays in force for later ticks until another call changes it; 0, 0 lets the stick go.
// The clamp keeps the speed in tick at or below that of the keys.
void GameScreen::steerWithStick(int x, int y) {
    m_stickX = int16_t(std::clamp(x, -1000, 1000));
    m_stickY = int16_t(std::clamp(y, -1000, 1000));
}

void GameScreen::rampMultipliers() {
    if (isFreeCrosshair()) {
        // A negative multX is the signal onKeyDown leaves for a free crosshair: both axes go
        // straight to the fastest multiplier instead of ramping.
        if (m_controls.multX < 0) m_controls.multX = m_controls.multY = FastestMultiplier;
        return;
    }
    auto ramp = [](int16_t& mult, bool held) {
        if (mult > 0 && !held)
            --mult;
        else if (mult < FastestMultiplier && held)
            ++mult;
    };
    // Left and right share one multiplier, as do up and down. When a direction is let go the
    // keyboard velocity is zero at once while the multiplier falls by one a tick, so a quick
    // second press starts from what is left of it.
    ramp(m_controls.multX, m_controls.holds(Controls::Left) || m_controls.holds(Controls::Right));
    ramp(m_controls.multY, m_controls.holds(Controls::Up) || m_controls.holds(Controls::Down));
}

void GameScreen::steer() {
    // With Right held and a multiplier of 6 the step is -6 pixels; with Down held it is -3, since
    // the vertical velocity is half a pixel.
    const Fixed stepX = Fixed::fromInt(m_controls.multX) * m_controls.velocityX;
    const Fixed stepY = Fixed::fromInt(m_controls.multY) * m_controls.velocityY;
    const bool free = isFreeCrosshair();
    if (m_world.scroll(stepX, stepY, false, free)) return;
    // When scroll returns false each moving axis is tried by itself, on copies of the step. An
    // axis that clampScroll also turns down loses one step of its multiplier a tick.
    Fixed cx = stepX, cy = stepY;
    if (stepX != Fixed() && !m_world.clampScrollX(cx, free) && m_controls.multX > 0) --m_controls.multX;
    if (stepY != Fixed() && !m_world.clampScrollY(cy, free) && m_controls.multY > 0) --m_controls.multY;
}

bool GameScreen::tick() {
    // The mouse handlers set the velocity as the full step for a tick, so the multiplier is 1 and
    // rampMultipliers is skipped further down.
    if (m_mouseSteering)
        m_controls.multX = m_controls.multY = 1;
    else
        m_controls.keyboardVelocity();

    const bool paused = m_state == GamePaused;
    if (isFreeCrosshair() && !paused && m_playMode != PlayIdle) {
        m_mouseSteering = false;
        int mx = 0, my = 0;
        m_services.cursorPosition(mx, my);
        m_world.aim(mx, my, true);
        int cx = 0, cy = 0;
        m_world.crosshairPosition(cx, cy);
        m_cursorX = int16_t(cx);
        m_cursorY = int16_t(cy);
    }

    // Runs before checkEndOfGame, which compares the time limit with the value set here.
    updateClock();
    // One counter with two uses: the wait before a new game starts, and the demo pilot's pause
    // between shots.
    if (m_countdown > 0) --m_countdown;
    if (m_state == GameReady && m_countdown < 1) setState(GamePlaying);
    checkEndOfGame();
    if (m_playMode == PlayDemo) {
        // Runs before the ramps and steer, so the directions the pilot holds turn the view in the
        // same tick. takePresses carries out its shot or reload.
        m_pilot.play(m_world, m_services.random(), m_controls, m_countdown);
        takePresses();
    }
    if (!m_mouseSteering) rampMultipliers();
    // A controller's stick turns as the keys at their fastest, in proportion to its push.
    if (m_playMode == PlayGame && (m_stickX != 0 || m_stickY != 0)) {
        m_mouseSteering = false;
        m_controls.velocityX = fraction(-m_stickX, 1000);
        // Divided by 2000 so that up and down turn at half the sideways speed, as with the keys: a
        // stick at 500, 500 gives half a pixel a step sideways and a quarter vertically. The minus
        // signs move the view against the push.
        m_controls.velocityY = fraction(-m_stickY, 2000);
        m_controls.multX = m_controls.multY = FastestMultiplier;
    }

    // A pause freezes the view and the world, while the HUD and the redraw below carry on.
    if (!paused) {
        steer();
        m_world.frame();
    }

    if (m_playMode != PlayIdle) {
        const int shells = m_world.shellsLoaded();
        m_hud[ShellLeft].visible = m_hud[ShellRight].visible = true;
        // One shell loaded leaves the left barrel at full opacity and dims the right one to 100.
        m_hud[ShellLeft].opacity = uint8_t(shells >= 1 ? 255 : 100);
        m_hud[ShellRight].opacity = uint8_t(shells >= 2 ? 255 : 100);
    }

    if (isFreeCrosshair() && !paused && m_playMode != PlayIdle) {
        int cx = 0, cy = 0;
        m_world.crosshairPosition(cx, cy);
        m_services.setCursorPosition(cx, cy);
        m_cursorX = int16_t(cx);
        m_cursorY = int16_t(cy);
        // Placing the cursor can come back as a mouse-move event; the flag makes onMouseMove drop
        // it instead of steering by it.
        m_ignoreNextMove = true;
    }

    // Only the changed rectangles reach the window, each on its own: their union can be most of the
    // screen when a few small things move far apart. A frame without change presents nothing.
    redraw();

    if (isFreeCrosshair() && m_playMode != PlayIdle) {
        int cx = 0, cy = 0;
        m_world.crosshairPosition(cx, cy);
        m_cursorX = int16_t(cx);
        m_cursorY = int16_t(cy);
    }
    return true;
}

// Starts at QuitButton and so passes over the menu button. Hidden buttons are skipped, since the
// Normal kind would show them again.
void GameScreen::setTopRightNormal() {
    for (int i = QuitButton; i < ButtonCount; ++i)
        if (m_buttons[size_t(i)].visible) m_buttons[size_t(i)].setKind(ImageButton::Normal);
}

// Quit and help stop the clock through pause, so a resume has to follow to take the waiting time
// off.
void GameScreen::buttonAction(Button b) {
    switch (b) {
    case QuitButton:
        m_services.command(Command::AskQuit);
        pause();
        break;
    case MinimiseButton: m_services.minimize(); break;
    case FullScreenButton: {
        // From what the screen shows, not the stored field: a run the command line started
        // full-screen over a windowed record goes to a window at the first press.
        const bool full = !m_services.displayFullScreen();
        m_services.options().setFullScreen(full ? 1 : 0);
        m_services.setDisplayMode(full);
        break;
    }
    case HelpButton:
        m_services.command(Command::Help);
        pause();
        break;
    case CardButton: m_services.openGreetingCard(); break;
    default: break;
    }
}

bool GameScreen::onMouseDown(int x, int y) {
    // During play a press at the top right is no button press. In other states it just marks the
    // button; the action waits for onMouseUp.
    if (m_state != GamePlaying) {
        for (Button b : {QuitButton, MinimiseButton, HelpButton, CardButton, FullScreenButton}) {
            ImageButton& button = m_buttons[size_t(b)];
            if (button.contains(x, y, *m_sprites)) {
                button.setKind(ImageButton::Pressed);
                return true;
            }
        }
        redraw();
    }
    if (m_state == GameOverState) {
        endGame();
    } else if (m_buttons[MenuButton].contains(x, y, *m_sprites)) {
        m_services.command(Command::MainMenu);
        m_mouseSteering = false;
    } else if (m_state == GameReady || m_state == GamePaused) {
        // The click that starts or resumes play is used up here and fires no shot.
        setState(GamePlaying);
    } else if (m_playMode == PlayGame) {
        m_cursorX = int16_t(x);
        m_cursorY = int16_t(y);
        // Aiming comes before takePresses, so the shot goes where the click was.
        m_world.aim(x, y, false);
        if (mouseControls()) {
            m_controls.fire = true;
            takePresses();
        }
        m_mouseSteering = true;
    }
    return true;
}

bool GameScreen::onMouseUp(int x, int y) {
    for (int i = QuitButton; i < ButtonCount; ++i) {
        ImageButton& button = m_buttons[size_t(i)];
        // The button acts when released over the same button that was pressed; sliding off it
        // first cancels the press.
        if (button.pressed() && button.contains(x, y, *m_sprites)) buttonAction(Button(i));
    }
    setTopRightNormal();
    redraw();
    m_mouseSteering = false;
    m_cursorX = int16_t(x);
    m_cursorY = int16_t(y);
    return true;
}

bool GameScreen::onRightDown(int x, int y) {
    if (m_state == GameOverState) {
        endGame();
        return true;
    }
    // With keyboard control the right button does nothing beyond closing a finished game.
    if (!mouseControls()) {
        m_mouseSteering = false;
        return true;
    }
    if (m_state == GameReady || m_state == GamePaused) {
        setState(GamePlaying);
        return true;
    }
    m_cursorX = int16_t(x);
    m_cursorY = int16_t(y);
    m_controls.reload = true;
    takePresses();
    return true;
}

bool GameScreen::onMouseMove(int x, int y) {
    if (!mouseControls()) {
        m_mouseSteering = false;
        return true;
    }
    if (m_ignoreNextMove) {
        m_ignoreNextMove = false;
        return true;
    }
    if (m_playMode != PlayGame ||
        !(m_state == GameReady || m_state == GamePlaying || m_state == GameOverState))
        return true;
    // Over the buttons at the top right and the menu button the mouse does not steer, so the
    // player can reach them without turning the view.
    if ((x >= 490 && y <= 35) || m_buttons[MenuButton].contains(x, y, *m_sprites)) return true;
    m_mouseSteering = true;
    if (isFreeCrosshair()) {
        // Here the velocity is the distance moved since the last known position, so it must be
        // worked out before m_cursorX and m_cursorY are replaced.
        m_controls.velocityX = Fixed::fromInt(m_cursorX - x);
        m_controls.velocityY = Fixed::fromInt(m_cursorY - y);
        m_cursorX = int16_t(x);
        m_cursorY = int16_t(y);
    } else {
        m_cursorX = int16_t(x);
        m_cursorY = int16_t(y);
        // The distance from the screen's centre sets the speed: x 420 gives -5 pixels a tick.
        // Vertically it is a quarter of that, so y 340 gives -1.25.
        m_controls.velocityX = Fixed::fromInt(320 - x) / Fixed::fromInt(20);
        m_controls.velocityY = (Fixed::fromInt(240 - y) / Fixed::fromInt(20)) / Fixed::fromInt(4);
    }
    return true;
}

void GameScreen::setHeld(int command, bool held) {
    auto hold = [&](Controls::Direction a, Controls::Direction b) {
        m_controls.hold(a, held);
        m_controls.hold(b, held);
    };
    switch (KeyCommand(command)) {
    case KeyCommand::Left: m_controls.hold(Controls::Left, held); break;
    case KeyCommand::Up: m_controls.hold(Controls::Up, held); break;
    case KeyCommand::Right: m_controls.hold(Controls::Right, held); break;
    case KeyCommand::Down: m_controls.hold(Controls::Down, held); break;
    // A diagonal key sets two directions at once, on press and on release.
    case KeyCommand::UpLeft: hold(Controls::Left, Controls::Up); break;
    case KeyCommand::UpRight: hold(Controls::Right, Controls::Up); break;
    case KeyCommand::DownLeft: hold(Controls::Left, Controls::Down); break;
    case KeyCommand::DownRight: hold(Controls::Right, Controls::Down); break;
    default: break;
    }
}

// Each request is cleared before it is carried out, so one press gives one shot. If both are asked
// for, the shot goes first. The input handlers call this at once rather than leave it to the next
// tick.
void GameScreen::takePresses() {
    if (m_controls.fire) {
        m_controls.fire = false;
        fire();
    }
    if (m_controls.reload) {
        m_controls.reload = false;
        reload();
    }
}

bool GameScreen::onKeyDown(int key) {
    const int command = int(playCommand(key));
    m_mouseSteering = false;
    // Relies on KeyCommand giving the eight directions the values 1 to 8.
    const bool direction = command >= 1 && command <= 8;
    // Direction keys do not close a finished game, so a turn key still held when it ends leaves
    // the notice up.
    if (m_state == GameOverState && !direction) {
        endGame();
        return true;
    }
    // The key that starts or resumes play does nothing else: it neither fires nor turns. Escape
    // does not start play.
    if ((m_state == GameReady || m_state == GamePaused) && KeyCommand(command) != KeyCommand::Escape) {
        setState(GamePlaying);
        return true;
    }
    if (m_playMode != PlayGame) return true;
    if (direction) setHeld(command, true);
    if (KeyCommand(command) == KeyCommand::Fire) {
        // Firing brings the view to rest first, so the shot is not taken on the move.
        m_controls.stop();
        m_controls.fire = true;
    } else if (KeyCommand(command) == KeyCommand::Control) {
        m_controls.reload = true;
    }
    takePresses();
    // Asks rampMultipliers for the fastest multiplier on both axes at the next tick.
    if (isFreeCrosshair()) m_controls.multX = -1;
    return true;
}

bool GameScreen::onKeyUp(int key) {
    // Done in any mode or state, so a key released during a pause does not stay held when play
    // goes on.
    setHeld(int(playCommand(key)), false);
    m_controls.keyboardVelocity();
    return true;
}

// Writes under the game key and leaves the rest of out alone; nothing in the game changes.
void GameScreen::report(nlohmann::json& out) const {
    nlohmann::json& g = out["game"];
    g["playMode"] = m_playMode;
    g["state"] = m_state;
    // The rules the world plays by, which the game took from the options when it started.
    g["gameType"] = int(m_world.gameType());
    g["level"] = m_world.level();
    g["hits"] = m_hits;
    g["misses"] = m_misses;
    g["elapsedMs"] = m_elapsed;
    g["ammunition"] = m_ammunition;
    g["shells"] = m_world.shellsLoaded();
    g["gunState"] = int(m_world.gun().kind);
    g["camera"] = {{"x", m_world.cameraX()}, {"y", m_world.cameraY()}};
    g["countdown"] = m_countdown;
    g["score"] = m_services.options().score();
    g["accuracy"] = accuracy();
    int cx = 0, cy = 0;
    m_world.crosshairPosition(cx, cy);
    g["crosshair"] = {{"x", cx}, {"y", cy}};
    // Made an array from the start, so a world without targets reports an empty list and not null.
    nlohmann::json targets = nlohmann::json::array();
    for (int i = 0; i < m_world.targetCount(); ++i) {
        const Target& t = m_world.targets()[i];
        targets.push_back({{"kind", int(t.kind)},
                           {"fast", t.fast},
                           {"carrier", t.carrier},
                           {"wanderer", t.wanderer},
                           {"x", t.worldX},
                           {"y", t.worldY},
                           {"screenX", t.screenX()},
                           {"screenY", t.screenY()},
                           {"visible", t.visible},
                           {"fallStyle", int(t.fallStyle)}});
    }
    g["targets"] = std::move(targets);
}
