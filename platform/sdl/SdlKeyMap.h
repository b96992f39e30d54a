#pragma once

#include <SDL.h>

// The virtual-key number of an SDL key event; 0 for keys the program has no number for.
// Letters and digits follow the layout's symbol (falling back to the key's place for layouts
// without Latin letters); every other key follows its place on the keyboard. The keypad's digit
// keys give keypad digits with Num Lock on and the navigation keys printed on them with it off.
[[nodiscard]] int virtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod);
