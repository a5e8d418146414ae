/*
 * Copies or fills 32-bit pixels unscaled, clipped to both the target and a range of rows, so one
 * draw can be split among calls.
 */
#include "platform/soft_copy.h"

#include <algorithm>

void BlitStraight(SDL_Surface* target, const SoftCopy& copy, const RowRange& rows) {
    const SDL_Rect& s = copy.source;
    const int left = std::max(copy.x, 0), right = std::min(copy.x + s.w, target->w);
    const int top = std::max({copy.y, 0, rows.top}), bottom = std::min({copy.y + s.h, target->h, rows.bottom});
    if (left >= right || top >= bottom) return;
    // Skips source pixels clipped away: with copy.x = -3, left is 0 and reading starts 3 columns
    // into the frame.
    const uint32_t* from = copy.pixels + size_t(s.y + top - copy.y) * copy.stride + (s.x + left - copy.x);
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(top) * target->pitch) + left;
    // The pitch counts bytes, but BlendBlock steps in 4-byte pixels.
    BlendBlock({to, target->pitch / 4, from, copy.stride, right - left, bottom - top}, copy.blend);
}

void FillRows(SDL_Surface* target, const SoftFill& fill, const RowRange& rows) {
    for (int y = std::max(rows.top, 0); y < std::min(rows.bottom, target->h); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch);
        std::fill(row, row + target->w, fill.colour);
    }
}
