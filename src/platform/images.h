// The image table as the drawing code sees it.
#pragma once

#include <SDL.h>

struct Picture;

// Whether the picture has alpha and the frame's visible part are known once
// its pixels are (see PixelsForDrawing): picture->hasAlpha, picture->visible[frame].
struct DrawableImage {
    SDL_Rect source;   // the frame within the picture
    Picture* picture;  // the whole picture (see PixelsForDrawing)
    int stride;        // pixels per row of the picture
    int frame;         // its number in the picture's grid
};

// nullptr for invalid handles and for images whose loading has not finished
// (or failed).
const DrawableImage* FindDrawableImage(int image);
