// Showing the finished back buffer in the real window, scaled and
// letterboxed. A graphics card takes it as one texture; without one (a
// software OpenGL such as Mesa's llvmpipe counts as none) the picture goes
// straight into the window's own pixels (on X11 shared with the display,
// which is never waited for: x11_window_pixels.h), and at the window's native
// size only the rows that changed since the last frame are sent. A
// display with no pixels of its own to give (Wayland) takes the texture even
// from a software OpenGL.
#pragma once

#include <SDL.h>

bool StartPresenter(SDL_Window* window, bool waitForVSync);
void StopPresenter();

// Shows the top-left width x height of the back buffer.
void PresentBackBuffer(SDL_Surface* backBuffer, int width, int height);

// The next present sends the whole picture (the window was uncovered,
// resized, or its contents are otherwise unknown).
void RepaintWholeWindow();

// Makes the window's pixels for its new size now, rather than in the next
// frame (the window was just resized by the game).
void ReadyWindowPixels();

// Frames whose picture the display did not take, being still busy with the
// one before (a newer picture went in its place).
long FramesNotTaken();

// The way chosen ("texture", "window pixels", ...), for the frame statistics.
const char* PresenterName();
