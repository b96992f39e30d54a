#pragma once

#include "platform/Event.h"

#include <array>
#include <map>

// What the game controllers' input means to the application, whatever the Controls option says.
// Buttons become the keys that do the same (A Enter, B Escape, X Ctrl, Start Escape, the D-pad the
// arrow keys, the right trigger Enter and the left Ctrl); Back opens the main menu in play and is
// Escape elsewhere. The left stick steers in proportion to its push while a game is played, and
// elsewhere taps the arrow key of its direction, again and again while held, to move the focus.
// Several controllers may be connected at once: a key is held while any of them holds it, and a
// controller that goes away lets go of everything it held.
class PadInput {
public:
    // Where the translated input goes.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void padKeyDown(int key) = 0;
        virtual void padKeyUp(int key) = 0;
        // The stick's steering, -1000 to 1000 across and down (right and down positive); 0, 0 when
        // let go.
        virtual void padSteer(int x, int y) = 0;
        virtual void padMainMenu() = 0;
    };

    // Past this far from the middle a stick counts as pushed: the rest of its travel is its range.
    static constexpr int DeadZone = 8000;
    // A trigger pressed this far is a press; it is let go below the lower mark.
    static constexpr int TriggerPress = 16000;
    static constexpr int TriggerRelease = 8000;
    // In menus, a stick pushed this far taps its direction's key, again after RepeatDelayMs and
    // then every RepeatMs while it is held.
    static constexpr int MenuPush = 16000;
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatMs = 150;

    // play: a game is being played on the game screen (the stick steers), else a menu, a dialog
    // or the title has the input.
    void handle(const Event& event, bool play, Sink& sink);
    // Lets time pass for the stick's repeats; also notices that play began or ended.
    void tick(int elapsedMs, bool play, Sink& sink);
    // Lets go of everything (the window lost the focus, and with it every release).
    void releaseAll(Sink& sink);

    [[nodiscard]] int connected() const { return int(m_pads.size()); }

    // The steering of a stick at (x, y), -1000 to 1000 on each axis: nothing inside the dead zone,
    // then from Slowest growing with the square of the push beyond it, so that a small push turns
    // as slowly as a key just pressed and a full one as fast as a held key at its fastest.
    static constexpr int Slowest = 50;
    [[nodiscard]] static std::array<int, 2> steering(int x, int y);

private:
    struct Pad {
        std::array<int, size_t(PadAxis::Count)> axes{};
        std::array<bool, size_t(PadButton::Count)> buttons{};
        bool leftTrigger = false;
        bool rightTrigger = false;
    };
    // The key a button gives; 0 for none.
    [[nodiscard]] static int keyOf(PadButton button, bool play);
    void press(int key, Sink& sink);
    void release(int key, Sink& sink);
    void button(int id, Pad& pad, PadButton b, bool down, bool play, Sink& sink);
    void trigger(bool& pressed, int value, int key, Sink& sink);
    void removePad(int id, bool play, Sink& sink);
    // The stick pushed furthest of all the controllers'.
    [[nodiscard]] std::array<int, 2> stick() const;
    void updateStick(bool play, Sink& sink);

    std::map<int, Pad> m_pads;
    std::map<int, int> m_held;                       // key: how many buttons hold it
    std::map<std::pair<int, int>, int> m_buttonKeys; // (pad, button): the key its press gave
    bool m_play = false;
    std::array<int, 2> m_steer{};
    int m_menuKey = 0;  // the arrow key the stick points at in a menu, 0 none
    int m_repeatIn = 0; // ms until it is tapped again
};
