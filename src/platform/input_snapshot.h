// The input devices as one frame's reads see them.
#pragma once

#include <cstdint>

#include "platform/pad.h"

// The input devices as a frame's first input read finds them. Every input
// read of the frame answers from it; SetMousePosition moves its cursor. A new
// device (a pad) adds its fields here and its items to run_items.h.
struct InputSnapshot {
    uint8_t keys[256] = {};
    int mouseX = 0, mouseY = 0;
    int buttons = 0;       // bit 0 left, bit 1 right
    int closeClicked = 0;  // the close button, until UserRequestedClose takes it
    PadState pad;
};
