#include "platform/renderer/soft_blit.h"

#include <algorithm>
#include <cmath>

#include "platform/renderer/soft_blend.h"
#include "platform/renderer/walk_clip.h"

namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

uint32_t Lerp(uint32_t from, uint32_t to, uint32_t weight256) {
    return (from * (256 - weight256) + to * weight256) >> 8;
}

// Bilinear sample at (u, v) in source pixels (texel centres at +0.5), clamped
// to the frame so that neighbouring frames of a sheet never bleed in.
uint32_t SampleBilinear(const SoftBlit& blit, float u, float v) {
    const SDL_Rect& s = blit.source;
    const float fu = std::clamp(u - 0.5f, 0.0f, float(s.w - 1)), fv = std::clamp(v - 0.5f, 0.0f, float(s.h - 1));
    const int x0 = int(fu), y0 = int(fv);
    const int x1 = std::min(x0 + 1, s.w - 1), y1 = std::min(y0 + 1, s.h - 1);
    const uint32_t wx = uint32_t((fu - x0) * 256), wy = uint32_t((fv - y0) * 256);
    const uint32_t* row0 = blit.pixels + size_t(s.y + y0) * blit.stride + s.x;
    const uint32_t* row1 = blit.pixels + size_t(s.y + y1) * blit.stride + s.x;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t top = Lerp(Channel(row0[x0], shift), Channel(row0[x1], shift), wx);
        const uint32_t bottom = Lerp(Channel(row1[x0], shift), Channel(row1[x1], shift), wx);
        result |= Lerp(top, bottom, wy) << shift;
    }
    return result;
}

// value / scale; unscaled draws (most) skip the division, which changes nothing.
float Unscale(float value, float scale) { return scale == 1.0f ? value : value / scale; }

// `count` screen pixels from `out` on, every one inside the frame. An
// unturned, unscaled walk is a straight run through one source row.
void DrawNearestRow(uint32_t* out, int count, const SoftBlit& blit, FixedWalk walk) {
    const uint32_t* frame = blit.pixels + size_t(blit.source.y) * blit.stride + blit.source.x;
    const RowBlend blend{BlendRule::Exact, blit.alpha, blit.useAlpha};
    if (walk.stepU == 0x10000 && walk.stepV == 0) {
        BlendRow(out, frame + size_t(walk.v >> 16) * blit.stride + (walk.u >> 16), count, blend);
        return;
    }
    BlendWalk(out, count, frame, blit.stride, walk, blend);
}

// The draw's turn: about `centre` (relative to the destination corner),
// which lands on the pivot.
struct Turn {
    float c, sn, pivotX, pivotY;
    SDL_FPoint centre;
};

struct TurnedBox {
    float minX, minY, maxX, maxY;
};

// Screen bounds of a rectangle given in the unturned destination.
TurnedBox TurnedBounds(const Turn& turn, const SDL_FRect& r) {
    TurnedBox box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const SDL_FPoint corner : {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.w, r.y}, SDL_FPoint{r.x, r.y + r.h},
                                    SDL_FPoint{r.x + r.w, r.y + r.h}}) {
        const float dx = corner.x - turn.centre.x, dy = corner.y - turn.centre.y;
        const float x = turn.pivotX + turn.c * dx - turn.sn * dy, y = turn.pivotY + turn.sn * dx + turn.c * dy;
        box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x), std::max(box.maxY, y)};
    }
    return box;
}

// Far more than the rounding of the turned corners or of a row's fixed-point walk.
constexpr int kRowMargin = 2;

// The frame's visible part in the unturned destination.
SDL_FRect VisibleInDestination(const SoftBlit& blit, float scaleX, float scaleY) {
    const SDL_Rect& s = blit.source;
    const int left = blit.mirror ? s.x + s.w - (blit.visible.x + blit.visible.w) : blit.visible.x - s.x;
    return SDL_FRect{left * scaleX, (blit.visible.y - s.y) * scaleY, blit.visible.w * scaleX, blit.visible.h * scaleY};
}

// A turned draw's constants for walking its rows in fixed point.
struct TurnedWalk {
    float duDx, dvDx;  // source steps per screen pixel
    int32_t stepU, stepV;
    FixedSteps insideU, insideV;  // the frame, or its visible part when alpha counts
};

// The steps [begin, end) of a row's fixed-point walk from (u, v) that land
// inside the frame, and the walk from `begin` on; false when none do.
WALK_CLIP_INLINE bool InsideStretch(const TurnedWalk& w, float u, float v, int count, int& begin, int& end,
                                    FixedWalk& walk) {
    walk = FixedWalk{int32_t(std::floor(u * 65536.0f)), int32_t(std::floor(v * 65536.0f)), w.stepU, w.stepV};
    int beginU = 0, endU = count, beginV = 0, endV = count;
    w.insideU.Narrow(walk.u, beginU, endU);
    w.insideV.Narrow(walk.v, beginV, endV);
    begin = std::max(beginU, beginV);
    end = std::min(endU, endV);
    walk.u += w.stepU * begin;
    walk.v += w.stepV * begin;
    return begin < end;
}

// Calls row(y, x, count, u, v, walk) for each screen row of the draw on a
// width x height target within `rows`: the `count` pixels from (x, y) on
// may meet the frame, (u, v) is the source position of the first one's centre.
template <typename Row>
WALK_CLIP_INLINE void ForEachTurnedRow(int width, int height, const SoftBlit& blit, const RowRange& rows, Row&& row) {
    const SDL_Rect& s = blit.source;
    const SDL_FRect& d = blit.destination;
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0 || blit.alpha == 0) return;
    const float scaleX = d.w / s.w, scaleY = d.h / s.h;
    const float c = float(std::cos(blit.angle)), sn = float(std::sin(blit.angle));
    const Turn turn{c, sn, d.x + blit.centre.x, d.y + blit.centre.y, blit.centre};
    const float pivotX = turn.pivotX, pivotY = turn.pivotY;

    // Screen bounds of the turned rectangle, clipped to the target.
    const TurnedBox box = TurnedBounds(turn, SDL_FRect{0, 0, d.w, d.h});
    if (!(box.maxX > 0 && box.maxY > 0 && box.minX < width && box.minY < height)) return;
    const int x0 = std::max(0, int(std::floor(box.minX))), x1 = std::min(width, int(std::ceil(box.maxX)));
    int y0 = std::max({0, rows.top, int(std::floor(box.minY))});
    int y1 = std::min({height, rows.bottom, int(std::ceil(box.maxY))});
    // Rows beyond the visible part's own bounds (and a margin) draw nothing.
    if (blit.useAlpha) {
        const TurnedBox seen = TurnedBounds(turn, VisibleInDestination(blit, scaleX, scaleY));
        y0 = std::max(y0, int(std::floor(seen.minY)) - kRowMargin);
        y1 = std::min(y1, int(std::ceil(seen.maxY)) + kRowMargin);
    }

    // Source position per screen pixel centre: the inverse turn, then the scale.
    const float mirrorSign = blit.mirror ? -1.0f : 1.0f;
    const float duDx = c / scaleX * mirrorSign, dvDx = -sn / scaleY;
    const int32_t stepU = int32_t(duDx * 65536.0f), stepV = int32_t(dvDx * 65536.0f);
    // The frame, or just its visible part when alpha counts, in 16.16 fixed point.
    const SDL_Rect area = blit.useAlpha ? blit.visible : s;
    const int64_t lowU = int64_t(area.x - s.x) << 16, highU = int64_t(area.x - s.x + area.w) << 16;
    const int64_t lowV = int64_t(area.y - s.y) << 16, highV = int64_t(area.y - s.y + area.h) << 16;
    const FloatSteps acrossU(duDx, float(s.w)), acrossV(dvDx, float(s.h));
    const TurnedWalk walk{duDx, dvDx, stepU, stepV, FixedSteps(stepU, lowU, highU), FixedSteps(stepV, lowV, highV)};
    for (int y = y0; y < y1; ++y) {
        const float dx = x0 + 0.5f - pivotX, dy = y + 0.5f - pivotY;
        const float localX = blit.centre.x + c * dx + sn * dy, localY = blit.centre.y - sn * dx + c * dy;
        float u = blit.mirror ? s.w - Unscale(localX, scaleX) : Unscale(localX, scaleX);
        float v = Unscale(localY, scaleY);
        int first = 0, last = x1 - x0;
        acrossU.Narrow(u, x1 - x0, first, last);
        acrossV.Narrow(v, x1 - x0, first, last);
        if (first >= last) continue;
        row(y, x0 + first, last - first, u + duDx * first, v + dvDx * first, walk);
    }
}

}  // namespace

// Where the CPU has AVX2 (and so SSE4.1), a second copy of the row set-up
// rounds and converts in single instructions. No FMA: the floats come out the same.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void BlitTransformed(SDL_Surface* target, const SoftBlit& blit, const RowRange& rows) {
    const SDL_Rect& s = blit.source;
    // Inlined, so that the row's work is part of each CPU-specific copy.
    ForEachTurnedRow(
        target->w, target->h, blit, rows,
        [&](int y, int x, int count, float u, float v, const TurnedWalk& w) WALK_CLIP_LAMBDA {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch);
            if (blit.bilinear) {
                for (int end = x + count; x < end; ++x, u += w.duDx, v += w.dvDx) {
                    if (u < 0 || v < 0 || u >= s.w || v >= s.h) continue;
                    const uint32_t pixel = SampleBilinear(blit, u, v);
                    BlendExact(row[x], pixel, ((blit.useAlpha ? pixel >> 24 : 255) * blit.alpha + 127) / 255);
                }
                return;
            }
            int begin = 0, end = 0;
            FixedWalk walk{};
            if (InsideStretch(w, u, v, count, begin, end, walk))
                DrawNearestRow(row + x + begin, end - begin, blit, walk);
        });
}

void ListTurnedRows(int width, int height, const SoftBlit& blit, std::vector<TurnedRow>& rows) {
    ForEachTurnedRow(width, height, blit, RowRange{},
                     [&](int y, int x, int count, float u, float v, const TurnedWalk& w) {
                         int begin = 0, end = 0;
                         FixedWalk walk{};
                         if (InsideStretch(w, u, v, count, begin, end, walk))
                             rows.push_back({y, x + begin, end - begin, walk});
                     });
}
