// The kit's gamepad calls, beside platform.h: every pad SDL's game-controller
// API knows (its built-in mappings and what SDL_GAMECONTROLLERCONFIG adds),
// plugged in or out at any time, read as one pad: the buttons of all pads
// together, each stick and trigger from the pad that pushes it furthest.
// Names and order are SDL's. No SDL here: game code may include it.
#pragma once

enum PadButton : int {
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_BACK,
    PAD_GUIDE,
    PAD_START,
    PAD_LEFTSTICK,
    PAD_RIGHTSTICK,
    PAD_LEFTSHOULDER,
    PAD_RIGHTSHOULDER,
    PAD_DPUP,
    PAD_DPDOWN,
    PAD_DPLEFT,
    PAD_DPRIGHT,
    PAD_BUTTON_COUNT
};
enum PadAxis : int { PAD_LEFTX, PAD_LEFTY, PAD_RIGHTX, PAD_RIGHTY, PAD_LEFTTRIGGER, PAD_RIGHTTRIGGER, PAD_AXIS_COUNT };

struct PadState {
    int connected = 0;              // 1 while at least one pad is plugged in
    unsigned buttons = 0;           // bit n: PadButton n down
    int axes[PAD_AXIS_COUNT] = {};  // sticks -32768..32767 (y grows downwards), triggers 0..32767
};

int GetPadState(PadState* state);  // all zero without a pad
// Shakes every pad that can: motor strengths 0..65535 for the given time.
void RumblePad(int lowFrequency, int highFrequency, int milliseconds);
