// The pads inside the platform, and the scripted pad of headless runs. Never
// included by game code.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/pad.h"

// Real window: the pads start and stop with the window, the window's events
// plug them in and out, and each presented frame ends one sampling period.
void StartPads();
void StopPads();
void HandlePadEvent(const SDL_Event& event);
void EndPadFrame();

// The scripted pad: plugged in or out (out lets go of every button and
// stick), buttons by PadButton, axes by PadAxis (clamped to their ranges).
void HeadlessSetPadConnected(bool connected);
void HeadlessSetPadButton(int button, bool down);
void HeadlessSetPadAxis(int axis, int value);

// Every RumblePad call made while the scripted pad was plugged in, with the
// frame it was made in (the first frame is 1).
struct RumbleRecord {
    int lowFrequency, highFrequency, milliseconds;
    int frame;
};
const std::vector<RumbleRecord>& RumbleLog();
void ResetScriptedPad();
