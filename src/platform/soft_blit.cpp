#include "platform/soft_blit.h"

#include <algorithm>
#include <cmath>

#include "platform/soft_blend.h"

namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

uint32_t Lerp(uint32_t from, uint32_t to, uint32_t weight256) { return (from * (256 - weight256) + to * weight256) >> 8; }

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

// The steps t = 0, 1, ... of start + step * t that lie in [0, limit), as a
// range [first, last) within [0, count). Widened by one step each way: the
// exact test per pixel (or per row, ClipWalk) still decides, this only skips
// what is surely outside.
void InsideSteps(float start, float step, float limit, int count, int& first, int& last) {
    if (step == 0.0f) {
        if (start < 0 || start >= limit) first = last = 0;
        return;
    }
    float enter = (0.0f - start) / step, leave = (limit - start) / step;
    if (enter > leave) std::swap(enter, leave);
    first = std::max(first, int(std::max(0.0f, std::floor(enter) - 1)));
    last = std::min(last, int(std::min(float(count), std::ceil(leave) + 1)));
}

// value / scale; unscaled draws (most) skip the division, which changes nothing.
float Unscale(float value, float scale) { return scale == 1.0f ? value : value / scale; }

// A screen row's walk through the source in 16.16 fixed point.
struct FixedWalk {
    int32_t u, v, stepU, stepV;
};

// Narrows the steps [begin, end) to those j with low <= start + step * j < high.
// The quotients are ratios of integers below 2^40, so in double they are
// exact where it matters: a fraction is at least 1 / |step| from a whole
// number, far more than the rounding of quotients below the 2^20 steps a
// row can have; larger ones are clamped anyway.
void ClipWalk(int64_t start, int64_t step, int64_t low, int64_t high, int& begin, int& end) {
    if (step == 0) {
        if (start < low || start >= high) end = begin;
        return;
    }
    const double first = step > 0 ? std::ceil(double(low - start) / double(step))
                                   : std::floor(double(start - high) / double(-step)) + 1;
    const double last = step > 0 ? std::ceil(double(high - start) / double(step))
                                 : std::floor(double(start - low) / double(-step)) + 1;
    begin = int(std::clamp(first, double(begin), double(end)));
    end = int(std::clamp(last, double(begin), double(end)));
}

using Ints = int32_t __attribute__((vector_size(16)));

// The next `count` source pixels of the walk (all inside the frame), the
// addresses worked out four at a time.
void Gather(uint32_t* out, int count, const uint32_t* frame, int stride, FixedWalk& walk) {
    constexpr Ints kLanes{0, 1, 2, 3};
    Ints u = walk.u + kLanes * walk.stepU, v = walk.v + kLanes * walk.stepV;
    int i = 0;
    for (; i + 4 <= count; i += 4, u += walk.stepU * 4, v += walk.stepV * 4) {
        const Ints index = (v >> 16) * stride + (u >> 16);
        for (int lane = 0; lane < 4; ++lane) out[i + lane] = frame[index[lane]];
    }
    walk.u += walk.stepU * i;
    walk.v += walk.stepV * i;
    for (; i < count; ++i, walk.u += walk.stepU, walk.v += walk.stepV) {
        out[i] = frame[size_t(walk.v >> 16) * stride + (walk.u >> 16)];
    }
}

// `count` screen pixels from `out` on, every one inside the frame: gathered
// a run at a time, then mixed as one row. An unturned, unscaled walk is a
// straight run through one source row and needs no gathering.
void DrawNearestRow(uint32_t* out, int count, const SoftBlit& blit, FixedWalk walk) {
    const uint32_t* frame = blit.pixels + size_t(blit.source.y) * blit.stride + blit.source.x;
    const RowBlend blend{BlendRule::Exact, blit.alpha, blit.useAlpha};
    if (walk.stepU == 0x10000 && walk.stepV == 0) {
        BlendRow(out, frame + size_t(walk.v >> 16) * blit.stride + (walk.u >> 16), count, blend);
        return;
    }
    constexpr int kRun = 64;
    uint32_t gathered[kRun];
    for (int done = 0; done < count; done += kRun) {
        const int run = std::min(kRun, count - done);
        Gather(gathered, run, frame, blit.stride, walk);
        BlendRow(out + done, gathered, run, blend);
    }
}

}  // namespace

void BlitTransformed(SDL_Surface* target, const SoftBlit& blit) {
    const SDL_Rect& s = blit.source;
    const SDL_FRect& d = blit.destination;
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0 || blit.alpha == 0) return;
    const float scaleX = d.w / s.w, scaleY = d.h / s.h;
    const float c = float(std::cos(blit.angle)), sn = float(std::sin(blit.angle));
    const float pivotX = d.x + blit.centre.x, pivotY = d.y + blit.centre.y;

    // Screen bounds of the turned rectangle, clipped to the target.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const SDL_FPoint corner : {SDL_FPoint{0, 0}, SDL_FPoint{d.w, 0}, SDL_FPoint{0, d.h}, SDL_FPoint{d.w, d.h}}) {
        const float dx = corner.x - blit.centre.x, dy = corner.y - blit.centre.y;
        const float x = pivotX + c * dx - sn * dy, y = pivotY + sn * dx + c * dy;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (!(maxX > 0 && maxY > 0 && minX < target->w && minY < target->h)) return;
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(target->w, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(target->h, int(std::ceil(maxY)));

    // Source position per screen pixel centre: the inverse turn, then the scale.
    const float mirrorSign = blit.mirror ? -1.0f : 1.0f;
    const float duDx = c / scaleX * mirrorSign, dvDx = -sn / scaleY;
    const int32_t stepU = int32_t(duDx * 65536.0f), stepV = int32_t(dvDx * 65536.0f);
    // The frame, or just its visible part when alpha counts, in 16.16 fixed point.
    const SDL_Rect area = blit.useAlpha ? blit.visible : s;
    const int64_t lowU = int64_t(area.x - s.x) << 16, highU = int64_t(area.x - s.x + area.w) << 16;
    const int64_t lowV = int64_t(area.y - s.y) << 16, highV = int64_t(area.y - s.y + area.h) << 16;
    for (int y = y0; y < y1; ++y) {
        const float dx = x0 + 0.5f - pivotX, dy = y + 0.5f - pivotY;
        const float localX = blit.centre.x + c * dx + sn * dy, localY = blit.centre.y - sn * dx + c * dy;
        float u = blit.mirror ? s.w - Unscale(localX, scaleX) : Unscale(localX, scaleX);
        float v = Unscale(localY, scaleY);
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch);
        int first = 0, last = x1 - x0;
        InsideSteps(u, duDx, float(s.w), x1 - x0, first, last);
        InsideSteps(v, dvDx, float(s.h), x1 - x0, first, last);
        if (first >= last) continue;
        u += duDx * first;
        v += dvDx * first;
        if (blit.bilinear) {
            for (int x = x0 + first; x < x0 + last; ++x, u += duDx, v += dvDx) {
                if (u < 0 || v < 0 || u >= s.w || v >= s.h) continue;
                const uint32_t pixel = SampleBilinear(blit, u, v);
                BlendExact(row[x], pixel, ((blit.useAlpha ? pixel >> 24 : 255) * blit.alpha + 127) / 255);
            }
            continue;
        }
        FixedWalk walk{int32_t(std::floor(u * 65536.0f)), int32_t(std::floor(v * 65536.0f)), stepU, stepV};
        int begin = 0, end = last - first;
        ClipWalk(walk.u, stepU, lowU, highU, begin, end);
        ClipWalk(walk.v, stepV, lowV, highV, begin, end);
        if (begin >= end) continue;
        walk.u += stepU * begin;
        walk.v += stepV * begin;
        DrawNearestRow(row + x0 + first + begin, end - begin, blit, walk);
    }
}
