// The image table as the drawing code sees it.
#pragma once

#include <SDL.h>

struct Picture;

struct DrawableImage {
    bool hasAlpha;           // some pixel is not fully opaque
    SDL_Rect source;         // the frame within the picture
    Picture* picture;        // the whole picture (see PixelsForDrawing)
    int stride;              // pixels per row of the picture
    SDL_Rect visible;        // the part of the frame with pixels not fully transparent
};

// nullptr for invalid handles and for images whose loading has not finished
// (or failed).
const DrawableImage* FindDrawableImage(int image);
