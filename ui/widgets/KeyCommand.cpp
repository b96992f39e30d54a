/*
 * Translates key codes into commands and back with two stateless switches. They are not exact
 * inverses: several keys share a command, and the way back has to pick one key for it, so a round
 * trip can end at another key or even another command.
 */
#include "ui/widgets/KeyCommand.h"

#include "platform/VirtualKeys.h"

KeyCommand keyCommand(int key) {
    using K = KeyCommand;
    switch (key) {
    // Numpad 7 has a command of its own, apart from the Home key. With Num Lock off Windows sends
    // the Home code for it, which reads as Home instead.
    case vk::numpad(7): return K::UpLeft;
    case vk::Up:
    case vk::numpad(8): return K::Up;
    case vk::Prior:
    case vk::numpad(9): return K::UpRight;
    case vk::Left:
    case vk::numpad(4): return K::Left;
    case vk::Right:
    case vk::numpad(6): return K::Right;
    case vk::numpad(1): return K::DownLeft;
    case vk::Down:
    case vk::numpad(2): return K::Down;
    case vk::Next:
    case vk::numpad(3): return K::DownRight;
    // Enter, Space and the middle numpad key all become Fire, so callers cannot tell them apart by
    // command. Clear is what numpad 5 sends while Num Lock is off.
    case vk::Return:
    case vk::Space:
    case vk::Clear:
    case vk::numpad(5): return K::Fire;
    case vk::Escape: return K::Escape;
    case vk::Back: return K::Backspace;
    case vk::Delete: return K::Delete;
    case vk::letter('W'): return K::W;
    case vk::letter('A'): return K::A;
    case vk::letter('D'): return K::D;
    case vk::letter('S'): return K::S;
    case vk::letter('X'): return K::X;
    case vk::letter('C'): return K::C;
    case vk::letter('B'): return K::B;
    case vk::letter('O'): return K::O;
    case vk::letter('P'): return K::P;
    case vk::Control: return K::Control;
    case vk::Home: return K::Home;
    case vk::End: return K::End;
    case KEY_COPY: return K::Copy;
    case KEY_PASTE: return K::Paste;
    case KEY_CUT: return K::Cut;
    default: return K::None;
    }
}

int keyOfCommand(KeyCommand command) {
    using K = KeyCommand;
    switch (command) {
    // The diagonals borrow navigation keys. UpLeft gives the Home key, which keyCommand() reads as
    // Home, not as UpLeft.
    case K::UpLeft:
    case K::Home: return vk::Home;
    case K::UpRight: return vk::Prior;
    case K::Left: return vk::Left;
    case K::Right: return vk::Right;
    case K::DownLeft:
    case K::End: return vk::End;
    case K::DownRight: return vk::Next;
    case K::Fire: return vk::Space;
    // Fed back through keyCommand(), this key arrives as Fire.
    case K::Enter: return vk::Return;
    case K::Escape: return vk::Escape;
    case K::Backspace: return vk::Back;
    case K::Delete: return vk::Delete;
    case K::W: return vk::letter('W');
    case K::A: return vk::letter('A');
    case K::D: return vk::letter('D');
    case K::S: return vk::letter('S');
    case K::X: return vk::letter('X');
    case K::C: return vk::letter('C');
    case K::B: return vk::letter('B');
    case K::O: return vk::letter('O');
    case K::P: return vk::letter('P');
    case K::Control: return vk::Control;
    case K::Copy: return KEY_COPY;
    case K::Paste: return KEY_PASTE;
    case K::Cut: return KEY_CUT;
    default: return 0;
    }
}
