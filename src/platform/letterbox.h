// Where the picture lies in a real window of any size: the top left of the
// back buffer at the screen mode's size (the launcher's is smaller), scaled
// to fit and centred between black bars.
#pragma once

#include <SDL.h>

// The size the game draws at: the screen mode, at most 1280 x 720.
void BackBufferSize(int* width, int* height);
// Where the scaled, letterboxed picture lies in an area of the given size.
SDL_FRect PictureRect(int outerWidth, int outerHeight);
