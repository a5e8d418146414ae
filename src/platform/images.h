// The image table as the drawing code sees it.
#pragma once

#include <SDL.h>

struct DrawableImage {
    bool hasAlpha;           // some pixel is not fully opaque
    SDL_Rect source;         // the frame within the picture
    const uint32_t* pixels;  // the whole picture, as decoded (0xAARRGGBB)
    int stride;              // pixels per row of `pixels`
    SDL_Rect visible;        // the part of the frame with pixels not fully transparent
};

// nullptr for invalid handles and for images whose loading has not finished
// (or failed).
const DrawableImage* FindDrawableImage(int image);
