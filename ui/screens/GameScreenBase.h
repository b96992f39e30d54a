#pragma once

#include "render/PtrList.h"
#include "ui/screens/Screen.h"

class DisplayObject;
class RectList;

// What the game screen is being used for.
enum PlayMode : uint8_t {
    PlayIdle = 0, // set when the application starts
    PlayDemo = 1,
    PlayGame = 2,
    PlayModeThree = 3, // only through enterModeThree()
    PlayOver = 4,
};

// The base of the game screen: a play mode and the hooks through which the menus start, pause,
// resume, load and save a game. Slots 16 and on follow the root's fifteen.
class GameScreenBase : public Screen {
public:
    // Stores what the screen draws with besides the back surface and the pictures: the display
    // list of everything it shows and the list of rectangles a frame changed. Builds the screen.
    bool init(Surface* backSurface, SpriteBank* sprites, PtrList<DisplayObject>* displayList,
              RectList* dirtyRects) {
        m_displayList = displayList;
        m_dirtyRects = dirtyRects;
        return Screen::init(backSurface, sprites);
    }

    virtual void pause() {} // the main menu opens over the game
    virtual void newGame() { setMode(PlayGame); }
    virtual void startDemo() { setMode(PlayDemo); }
    virtual void enterModeThree() { setMode(PlayModeThree); }
    virtual void endGame() { setMode(PlayOver); }
    virtual void setMode(int mode) { m_playMode = uint8_t(mode); }
    [[nodiscard]] virtual int getMode() const { return m_playMode; }
    virtual void applyOptions() {} // after the options dialog's Ok
    virtual void resume() {}       // current again after the last dialog
    // False when there was no saved game to continue.
    virtual bool loadGame(int /*record*/) {
        setMode(PlayGame);
        return false;
    }
    virtual bool saveGame(int /*record*/) { return false; }
    // A game controller's stick, -1000 to 1000 across and down (right and down positive); 0, 0
    // when it is let go. It turns the view as the keys do, in proportion to its push.
    virtual void steerWithStick(int /*x*/, int /*y*/) {}

protected:
    uint8_t m_playMode = PlayIdle;
    PtrList<DisplayObject>* m_displayList = nullptr;
    RectList* m_dirtyRects = nullptr;
};
