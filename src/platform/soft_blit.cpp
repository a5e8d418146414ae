#include "platform/soft_blit.h"

#include <algorithm>
#include <cmath>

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

// Two channels per multiply; (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255
// rounded, exactly, for every product that can occur here.
void BlendInto(uint32_t& target, uint32_t source, uint32_t alpha) {
    if (alpha == 0) return;
    if (alpha == 255) {
        target = source | 0xFF000000u;
        return;
    }
    const uint32_t keep = 255 - alpha;
    uint32_t redBlue = (source & 0xFF00FFu) * alpha + (target & 0xFF00FFu) * keep + 0x800080u;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t green = (source & 0xFF00u) * alpha + (target & 0xFF00u) * keep + 0x8000u;
    green = ((green + ((green >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    target = 0xFF000000u | redBlue | green;
}

// The steps t = 0, 1, ... of start + step * t that lie in [0, limit), as a
// range [first, last) within [0, count). Widened by one step each way: the
// per-pixel test still decides, this only skips what is surely outside.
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
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(target->w, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(target->h, int(std::ceil(maxY)));

    // Source position per screen pixel centre: the inverse turn, then the scale.
    const float mirrorSign = blit.mirror ? -1.0f : 1.0f;
    const float duDx = c / scaleX * mirrorSign, dvDx = -sn / scaleY;
    for (int y = y0; y < y1; ++y) {
        const float dx = x0 + 0.5f - pivotX, dy = y + 0.5f - pivotY;
        const float localX = blit.centre.x + c * dx + sn * dy, localY = blit.centre.y - sn * dx + c * dy;
        float u = blit.mirror ? s.w - localX / scaleX : localX / scaleX;
        float v = localY / scaleY;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch);
        int first = 0, last = x1 - x0;
        InsideSteps(u, duDx, float(s.w), x1 - x0, first, last);
        InsideSteps(v, dvDx, float(s.h), x1 - x0, first, last);
        u += duDx * first;
        v += dvDx * first;
        if (blit.bilinear) {
            for (int x = x0 + first; x < x0 + last; ++x, u += duDx, v += dvDx) {
                if (u < 0 || v < 0 || u >= s.w || v >= s.h) continue;
                const uint32_t pixel = SampleBilinear(blit, u, v);
                BlendInto(row[x], pixel, ((blit.useAlpha ? pixel >> 24 : 255) * blit.alpha + 127) / 255);
            }
            continue;
        }
        // Nearest: 16.16 fixed point steps; one unsigned compare per axis.
        int32_t fu = int32_t(std::floor(u * 65536.0f)), fv = int32_t(std::floor(v * 65536.0f));
        const int32_t stepU = int32_t(duDx * 65536.0f), stepV = int32_t(dvDx * 65536.0f);
        const uint32_t limitU = uint32_t(s.w) << 16, limitV = uint32_t(s.h) << 16;
        const uint32_t* frame = blit.pixels + size_t(s.y) * blit.stride + s.x;
        for (int x = x0 + first; x < x0 + last; ++x, fu += stepU, fv += stepV) {
            if (uint32_t(fu) >= limitU || uint32_t(fv) >= limitV) continue;
            const uint32_t pixel = frame[size_t(fv >> 16) * blit.stride + (fu >> 16)];
            BlendInto(row[x], pixel, ((blit.useAlpha ? pixel >> 24 : 255) * blit.alpha + 127) / 255);
        }
    }
}
