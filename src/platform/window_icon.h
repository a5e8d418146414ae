// The game's window icon, drawn in code.
#pragma once

#include <SDL.h>

// A 32 x 32 ARGB surface; the caller frees it.
SDL_Surface* MakeWindowIcon();
