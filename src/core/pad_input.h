// The gamepad as another hand: what it adds this frame, kept until the next
// reading and added to every sampling of the keys and the mouse in between.
// Where it is played is the shell's to say (shell/pad_context.h).
#pragma once

#include "core/pad_mapping.h"

// The cursor as the last frame left it, and whether the mouse moved since.
PadContext CursorContext();
// Reads the pad and maps it for `context` until the next reading.
void SamplePadFor(const PadContext& context);
const PadInput& PadThisFrame();
const PadMemory& PadRemembered();
// IsKeyDown, or held by the pad this frame.
int KeyDownNow(int code);
void ResetPad();
