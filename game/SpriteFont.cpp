#include "game/SpriteFont.h"

int SpriteFont::glyphOf(unsigned char c, bool foldCase) {
    if (foldCase && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= '0' && c <= '9') return 26 + (c - '0');
    switch (c) {
    case '-': return 36;
    case '.': return 37;
    case ',': return 38;
    case '/': return 39;
    case ':': return 40;
    case '@': return 41;
    case '"': return 42;
    case '*': return 43;
    case '(': return 44;
    case ')': return 45;
    case '\\': return 46;
    case '!': return 30;
    case '$': return 31;
    default: return 0;
    }
}
