#include "platform/soft_copy.h"

#include <algorithm>

void BlitStraight(SDL_Surface* target, const SoftCopy& copy, const RowBand& band) {
    const SDL_Rect& s = copy.source;
    const int left = std::max(copy.x, 0), right = std::min(copy.x + s.w, target->w);
    const int top = std::max(copy.y, 0), bottom = std::min(copy.y + s.h, target->h);
    if (left >= right || top >= bottom) return;
    for (int y = band.First(top); y < bottom;) {
        const int end = std::min(bottom, band.RunEnd(y));
        const uint32_t* from = copy.pixels + size_t(s.y + y - copy.y) * copy.stride + (s.x + left - copy.x);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch) + left;
        BlendBlock({to, target->pitch / 4, from, copy.stride, right - left, end - y}, copy.blend);
        y = band.First(end);
    }
}

void FillRows(SDL_Surface* target, const SoftFill& fill, const RowBand& band) {
    for (int y = band.First(0); y < target->h; y = band.Next(y)) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch);
        std::fill(row, row + target->w, fill.colour);
    }
}
