// The headless renderer's own transformed blit: scaled, rotated and mirrored
// draws straight into the offscreen surface, sampling at pixel centres,
// without the temporary surfaces SDL's software renderer makes per call.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/renderer/row_range.h"
#include "platform/renderer/soft_blend.h"

struct SoftBlit {
    const uint32_t* pixels;  // 0xAARRGGBB source picture
    int stride;              // pixels per source row
    SDL_Rect source;
    SDL_FRect destination;  // before rotation
    double angle;           // radians, clockwise
    SDL_FPoint centre;      // relative to the destination corner
    bool mirror;
    bool useAlpha;  // false: the source counts as opaque
    uint8_t alpha;  // blend value
    bool bilinear;
    SDL_Rect visible;  // within `source`: no pixel outside it has alpha (used when honouring alpha)
};

// Draws the blit's rows within `rows`.
void BlitTransformed(SDL_Surface* target, const SoftBlit& blit, const RowRange& rows = {});

// A screen row of a nearest-sampled turned draw: the `count` pixels from
// (x, y) on take the frame's pixels the walk meets, a step a pixel (see BlendWalk).
struct TurnedRow {
    int y, x, count;
    FixedWalk walk;
};

// The rows BlitTransformed mixes for a blit that is not bilinear, on a
// width x height target, top to bottom (none when its blend value is 0).
void ListTurnedRows(int width, int height, const SoftBlit& blit, std::vector<TurnedRow>& rows);
