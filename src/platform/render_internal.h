// Drawing helpers shared by the image and text drawing code.
#pragma once

#include <SDL.h>

#include "platform/headless.h"

// Draws a texture region with the blend mode, value and filter in force.
// angle in radians, clockwise, about `centre` (relative to dst).
struct TextureDraw {
    SDL_Texture* texture;
    bool opaque;  // the texture has no transparent pixels
    SDL_Rect source;
    SDL_FRect destination;
    double angle = 0;
    SDL_FPoint centre{0, 0};
    bool mirror = false;
    const uint32_t* pixels = nullptr;  // headless: the texture's picture (see DrawableImage)
    int stride = 0;
    SDL_Rect visible{};                // headless: see DrawableImage
};
void DrawTexture(const TextureDraw& draw);

// Headless: has SDL finish what it was asked to draw, before the platform's
// own blits write to the offscreen surface.
void FlushSdlDrawing();
// Headless: puts everything drawn so far into the offscreen surface.
void FinishDrawing();

bool DrawLogOn();
void LogDraw(DrawRecord record);  // fills the blend state in force
void ClearDrawLog();
