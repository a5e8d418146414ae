/*
 * Clips straight copies and solid fills to the target and the rows asked for, then writes 32-bit
 * pixels. Copies of a single column are first widened into a scratch picture, which goes layer by
 * layer through the ordinary straight copy. The scratch vectors are per thread, so threads drawing
 * different rows of one surface do not disturb each other.
 */
#include "platform/renderer/soft_copy.h"

#include <algorithm>
#include <vector>

void BlitStraight(SDL_Surface* target, const SoftCopy& copy, const RowRange& rows) {
    const SDL_Rect& s = copy.source;
    const int left = std::max(copy.x, 0), right = std::min(copy.x + s.w, target->w);
    const int top = std::max({copy.y, 0, rows.top}), bottom = std::min({copy.y + s.h, target->h, rows.bottom});
    if (left >= right || top >= bottom) return;
    // What is clipped off the top and left is skipped in the source too: with copy.y = -3 and top
    // = 0, reading starts three rows down. Strides count pixels, the surface's pitch bytes.
    const uint32_t* from = copy.pixels + size_t(s.y + top - copy.y) * copy.stride + (s.x + left - copy.x);
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(top) * target->pitch) + left;
    BlendBlock({to, target->pitch / 4, from, copy.stride, right - left, bottom - top}, copy.blend);
}

void BlitColumnCopies(SDL_Surface* target, const SoftCopy& copy, const int* xs, int count, const RowRange& rows) {
    // How many copies each column of the target still has to take (those
    // off it draw nothing); all back to 0 by the end.
    thread_local std::vector<int> times;
    // Only a wider target refills this; otherwise the zeros left by the previous call are relied
    // on.
    if (times.size() < size_t(target->w)) times.assign(size_t(target->w), 0);
    int low = target->w, high = -1;
    for (int i = 0; i < count; ++i) {
        if (xs[i] < 0 || xs[i] >= target->w) continue;
        ++times[size_t(xs[i])];
        low = std::min(low, xs[i]);
        high = std::max(high, xs[i]);
    }
    // No place was on the target; width would come out negative below.
    if (high < low) return;
    const int width = high - low + 1, height = copy.source.h;
    // The frame's column repeated across every place.
    thread_local std::vector<uint32_t> block;
    block.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t pixel = copy.pixels[size_t(copy.source.y + y) * copy.stride + copy.source.x];
        std::fill_n(block.begin() + ptrdiff_t(y) * width, width, pixel);
    }
    SoftCopy stretch = copy;
    stretch.pixels = block.data();
    stretch.stride = width;
    // A layer at a time: each stretch of neighbouring columns with a copy left takes one.
    for (bool left = true; left;) {
        left = false;
        for (int x = low; x <= high;) {
            if (times[size_t(x)] == 0) {
                ++x;
                continue;
            }
            const int first = x;
            // Each pass takes one copy from every waiting column: counts 2, 1, 0, 1 give runs of
            // two and one, then a last run of one.
            for (; x <= high && times[size_t(x)] > 0; ++x) left |= --times[size_t(x)] > 0;
            stretch.source = SDL_Rect{first - low, 0, x - first, height};
            stretch.x = first;
            BlitStraight(target, stretch, rows);
        }
    }
}

void FillRows(SDL_Surface* target, const SoftFill& fill, const RowRange& rows) {
    for (int y = std::max(rows.top, 0); y < std::min(rows.bottom, target->h); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch);
        std::fill(row, row + target->w, fill.colour);
    }
}
