// Which hand the prompts name. The pad's buttons once the pad is played (a
// button pressed, a stick or trigger pushed off its rest); keys and mouse
// again after a key, a click or a motion of the mouse, and when the pad is
// pulled out. It is read from the same answers as the rest of the input, so a
// recording shows the same prompts again, and no rule of the game reads it.
#pragma once

#include <cstdint>

#include "platform/pad.h"

// Called by the sampling with what it read, before the pad is added to the
// keys and the mouse. Keys and mouse are read after the pad in a frame, so
// when both hands act in one frame the keys win.
void NotePadHand(const PadState& pad, bool mouseMoved);
void NoteMouseButtons(int buttons);  // bit 0 left, bit 1 right
void NoteKeys(const uint8_t keys[256]);
// Nothing seen yet, and the prompts name keys and mouse.
void ResetPromptHands();
