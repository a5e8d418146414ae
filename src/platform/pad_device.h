// The real pads inside the platform. Never included by game code.
#pragma once

#include <SDL.h>

// Real window: the pads start and stop with the window, the window's events
// plug them in and out, and each presented frame ends one sampling period.
void StartPads();
void StopPads();
void HandlePadEvent(const SDL_Event& event);
void EndPadFrame();
