// The keyboard and mouse inside the platform. Never included by game code.
#pragma once

// Real window: the watch for presses shorter than a frame starts with the
// window, and each presented frame ends one sampling period.
void StartPressWatch();
void EndInputFrame();

// The window left the front or came back. Out of it, the pointer is the
// player's to take elsewhere: the game neither moves nor reads it, and its
// cursor stays where it was. Back in front, the pointer is put back under
// the game's cursor, which takes it up again from there without a jump.
void PointerFocusChanged(bool focused);
