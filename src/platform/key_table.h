// The game's key numbering (PC scan codes, set 1, with 0x80 added for the
// extended keys) and its mapping from SDL's scancodes.
#pragma once

#include <SDL.h>

// 0 for SDL scancodes that have no key code.
int KeyCodeOfScancode(SDL_Scancode scancode);
