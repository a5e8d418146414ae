// The window's pixels on an X11 display, sent through shared memory without
// waiting for the display to take them. SDL's own window pixels wait for a
// round trip to the display on every frame, and a busy display (a machine of
// two cores running the display server besides the game) turns that wait
// into a stalled game. Here no frame waits: while the display is still busy
// with the frame before, the caller keeps the newer picture and sends it at
// the first frame the display is ready for.
#pragma once

#include <SDL.h>

// Starts on the window when it is an X11 window, the display shares memory
// with the game and the window's pixels are 32-bit RGB; false, and nothing
// started, otherwise.
bool StartX11WindowPixels(SDL_Window* window);
void StopX11WindowPixels();
bool X11WindowPixelsOn();

// True when the display has finished with the frame sent before (or refused
// it), found out without waiting: the pixels may be written again.
bool X11DisplayReady();
// The pixels the window shows, as large as the window is now (made anew
// after a resize); null if they cannot be made, or while the display is not
// ready.
SDL_Surface* X11WindowPixels();
// Sends that part of the pixels to the window, without waiting.
void SendX11WindowPixels(const SDL_Rect& part);
// True once the display has refused the shared pixels (for example a window
// gone): the window's pixels are then better asked of SDL.
bool X11WindowPixelsFailed();
