// Turned draws that stay put from frame to frame (stains and scorch marks:
// the same picture, place, turn and scale, only the blend value changing)
// are resampled once, keeping the source pixel each screen pixel takes, and
// from then on mixed as straight rows. The pixels are the ones walking the
// frame again would give; a draw seen for the first time is walked as usual.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/renderer/row_range.h"
#include "platform/renderer/soft_blit.h"

// A turned draw's source pixels, row by row, as they land on the screen.
struct Resampled {
    struct Row {
        int y, x, count;
        size_t first;  // in `pixels`
    };
    std::vector<Row> rows;  // top to bottom
    std::vector<uint32_t> pixels;
    bool useAlpha;
    RowRange Rows() const;
};

// The blit resampled for a width x height target when the same draw (bar
// its blend value) was made in the frame before this one: made now, the
// second time running, and kept while it goes on; null otherwise, or for
// bilinear draws. Stays valid until EndResampledFrame or ForgetResampled.
const Resampled* FindResampled(const SoftBlit& blit, int width, int height);

// Mixes the resampled draw's rows within `rows` with the blend value `alpha` (1..255).
void DrawResampled(SDL_Surface* target, const Resampled& picture, uint8_t alpha, const RowRange& rows = {});

// At the end of each presented frame: draws the frame did not make are dropped.
void EndResampledFrame();

// The most the resampled draws have held at once so far, in bytes.
size_t MostResampledBytes();

// Drops every resampled draw: images are going away, and their pixels'
// places may be taken by others.
void ForgetResampled();
