// Drawing helpers shared by the image and text drawing code.
#pragma once

#include <SDL.h>

#include "platform/draw_log.h"

// Draws a region of a picture (images: `pixels`, drawn by our blits) or of a
// texture of SDL's software renderer (text) with the blend mode, value and
// filter in force. angle in radians, clockwise, about `centre` (relative to dst).
struct TextureDraw {
    SDL_Texture* texture;
    bool opaque;  // alpha is ignored
    SDL_Rect source;
    SDL_FRect destination;
    double angle = 0;
    SDL_FPoint centre{0, 0};
    bool mirror = false;
    const uint32_t* pixels = nullptr;  // see DrawableImage
    int stride = 0;
    SDL_Rect visible{};  // see DrawableImage
};
void DrawTexture(const TextureDraw& draw);

// Has SDL finish what it was asked to draw, before the platform's own blits
// write to the back buffer.
void FlushSdlDrawing();
// Puts everything drawn so far into the back buffer.
void FinishDrawing();

// Nothing drawn now would show: fully transparent blending, pixel work off,
// or no back buffer yet.
bool DrawingShowsNothing();
bool PixelWorkOn();  // see SetPixelWork
bool DrawLogOn();
void LogDraw(DrawRecord record);  // fills the blend state in force
void ClearDrawLog();
