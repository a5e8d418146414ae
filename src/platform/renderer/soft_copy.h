// The headless renderer's straight copy: an unturned, unscaled frame placed
// at whole pixels and mixed row by row into the offscreen surface, clipped
// to it. The common draw (HUD parts, pips, backgrounds), so it does nothing
// per pixel beyond the mix itself. And the plainest draw of all, the clear.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/renderer/row_range.h"
#include "platform/renderer/soft_blend.h"

struct SoftCopy {
    const uint32_t* pixels;  // 0xAARRGGBB source picture
    int stride;              // pixels per source row
    SDL_Rect source;
    int x, y;  // where the frame's top-left corner lands
    RowBlend blend;
};

// Draws the copy's rows within `rows`.
void BlitStraight(SDL_Surface* target, const SoftCopy& copy, const RowRange& rows = {});

// Copies of a one-pixel-wide frame at each of `count` places (xs, all at
// copy.y), rows within `rows`: the picture drawing them one by one leaves,
// however they are ordered, since copies at different places never meet.
// Neighbouring places are mixed as one block, not a column at a time.
void BlitColumnCopies(SDL_Surface* target, const SoftCopy& copy, const int* xs, int count, const RowRange& rows = {});

// The whole surface in one colour (0xAARRGGBB), as a clear leaves it.
struct SoftFill {
    uint32_t colour;
};

// Fills the rows within `rows`.
void FillRows(SDL_Surface* target, const SoftFill& fill, const RowRange& rows = {});
