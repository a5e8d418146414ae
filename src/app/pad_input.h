// The gamepad in the shell: read once a frame, mapped by where it is played,
// and added to every sampling of the keys and the mouse in that frame.
#pragma once

#include "app/pad_mapping.h"

// At the top of a frame, before the cursor filter: reads the pad and decides
// what it adds to the keyboard and the mouse until the next frame.
void SamplePad();
// The same in the launcher's loop: there A ticks the box under the pointer,
// and anywhere else confirms as Return does.
void SampleLauncherPad(bool pointerOnBox);
const PadInput& PadThisFrame();
const PadMemory& PadRemembered();
// IsKeyDown, or held by the pad this frame.
int KeyDownNow(int code);
void ResetPad();
