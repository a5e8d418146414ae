// The image table as the drawing code sees it.
#pragma once

#include <SDL.h>

struct DrawableImage {
    SDL_Texture* texture;  // with the image's alpha
    SDL_Texture* opaque;   // alpha ignored (the same texture when the image has none)
    SDL_Rect source;       // the frame within the texture
    const uint32_t* pixels;  // headless: the whole picture, for the software draws
    int stride;              // pixels per row of `pixels`
    SDL_Rect visible;        // headless: the part of the frame with pixels not fully transparent
};

// nullptr for invalid handles and for images whose loading has not finished
// (or failed).
const DrawableImage* FindDrawableImage(int image);
