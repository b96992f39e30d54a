#pragma once

#include "game/Controls.h"
#include "game/DemoPilot.h"
#include "game/DisplayObject.h"
#include "game/GameState.h"
#include "game/GameWorld.h"
#include "game/ImageButton.h"
#include "game/SpriteFont.h"
#include "game/SpriteText.h"
#include "game/TiledPicture.h"
#include "ui/screens/GameScreenBase.h"

#include <array>
#include <memory>

class GameServices;
class SoundSink;
struct Scene;

// The one screen the game is played on, shown behind every menu and dialog: the world, the HUD
// along the bottom, six picture buttons and the ready, game-over and paused notices. It turns
// mouse and keys into steering, shots and reloads, keeps the clock and the score, ends the game
// at its limit and saves and loads games.
class GameScreen : public GameScreenBase {
public:
    explicit GameScreen(GameServices& services);
    explicit GameScreen(std::unique_ptr<GameServices> services);
    ~GameScreen() override;

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;
    bool onKeyUp(int key) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onRightDown(int x, int y) override;
    void setState(int state) override;
    // The whole scene, drawn fresh over the background: what stands behind the dialogs.
    void drawScene() override;

    void pause() override;
    void newGame() override;
    void startDemo() override;
    void endGame() override;
    void setMode(int mode) override;
    void applyOptions() override;
    void resume() override;
    bool loadGame(int record) override;
    bool saveGame(int record) override;
    void steerWithStick(int x, int y) override;

    void report(nlohmann::json& out) const override;

    // Shooting and reloading as the player (or the demo) does it.
    void fire();
    void reload();

    [[nodiscard]] GameWorld& world() { return m_world; }
    [[nodiscard]] const GameWorld& world() const { return m_world; }
    [[nodiscard]] int32_t hits() const { return m_hits; }
    [[nodiscard]] int32_t misses() const { return m_misses; }
    [[nodiscard]] int32_t elapsedMs() const { return m_elapsed; }
    [[nodiscard]] int32_t ammunition() const { return m_ammunition; }
    [[nodiscard]] int32_t countdown() const { return m_countdown; }
    [[nodiscard]] int accuracy() const;
    [[nodiscard]] bool mouseSteering() const { return m_mouseSteering; }
    // What the keys, the mouse or the demo pilot hold and ask for.
    [[nodiscard]] const Controls& controls() const { return m_controls; }
    [[nodiscard]] const SpriteText& scoreNumber() const { return m_score; }
    [[nodiscard]] const SpriteText& accuracyNumber() const { return m_accuracy; }
    [[nodiscard]] const SpriteText& hitsNumber() const { return m_hitsNumber; }
    [[nodiscard]] const SpriteText& minutesNumber() const { return m_minutes; }
    [[nodiscard]] const SpriteText& secondsNumber() const { return m_seconds; }
    [[nodiscard]] const DisplayObject& shellPicture(int i) const { return m_hud[size_t(i)]; }
    [[nodiscard]] const DisplayObject& notice(int picture) const;
    [[nodiscard]] const ImageButton& button(int basePicture) const;

    // Time limit (ms) or ammunition of a limit index.
    [[nodiscard]] static int32_t timeLimit(int limit);
    [[nodiscard]] static int32_t ammunitionLimit(int limit);

private:
    enum Hud {
        ShellLeft,
        ShellRight,
        ScoreLabel,
        ClockIcon,
        AccuracyLabel,
        HitsLabel,
        Separator,
        OverNotice,
        ReadyNotice,
        PausedNotice,
        HudCount
    };
    enum Button {
        MenuButton,
        QuitButton,
        MinimiseButton,
        FullScreenButton,
        HelpButton,
        CardButton,
        ButtonCount
    };
    // How far a held key's turn speeds up: it is this many times its first step at its fastest.
    static constexpr int16_t FastestMultiplier = 20;

    // The type the running game plays by. A game takes its type and level from the options when
    // it starts or is loaded (startRules) and keeps them: the menu over the demo reads the
    // player's options back while the demo goes on with its own.
    [[nodiscard]] GameType gameType() const;
    void startRules();
    [[nodiscard]] bool mouseControls() const;
    [[nodiscard]] bool isSniper() const { return gameType() == GameType::Sniper; }
    [[nodiscard]] bool isFreeCrosshair() const { return gameType() == GameType::VurEvar; }
    void writeOptions();
    [[nodiscard]] Scene scene();
    void redraw(const Rect* include = nullptr);
    void updateClock();
    void showClock();
    void updateScore();
    void updateAccuracy();
    void showAmmunition();
    void checkEndOfGame();
    void rampMultipliers();
    void steer();
    void setHeld(int command, bool held);
    // Fires and reloads as the controls ask, and clears what they asked.
    void takePresses();
    void typeSpecificHud();
    void setHudShown(bool shown);
    void placeNotice(DisplayObject& o, int picture);
    void buttonAction(Button b);
    void setTopRightNormal();

    std::unique_ptr<GameServices> m_ownedServices;
    GameServices& m_services;
    std::unique_ptr<SoundSink> m_sounds;
    GameWorld m_world;
    bool m_mouseSteering = false;
    int16_t m_stickX = 0; // a controller's stick, -1000 to 1000
    int16_t m_stickY = 0;
    bool m_ignoreNextMove = false;
    int16_t m_cursorX = 0;
    int16_t m_cursorY = 0;
    int32_t m_hits = 0;
    int32_t m_misses = 0;
    int32_t m_elapsed = 0;
    uint32_t m_pauseStart = 0;
    uint32_t m_clockBase = 0;
    int32_t m_ammunition = 0;
    int32_t m_countdown = 0;
    Controls m_controls;
    DemoPilot m_pilot;
    std::array<DisplayObject, HudCount> m_hud{};
    SpriteText m_score;
    SpriteText m_accuracy;
    SpriteText m_hitsNumber;
    SpriteText m_minutes;
    SpriteText m_seconds;
    SpriteFont m_font;
    TiledPicture m_title;
    std::array<ImageButton, ButtonCount> m_buttons{};
};
