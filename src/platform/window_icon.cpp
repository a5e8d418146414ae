/*
 * Paints the emblem into a new SDL surface by working out each pixel's colour from its distance to
 * the centre.
 */
#include "platform/window_icon.h"

#include <cmath>

#include "platform/emblem.h"

namespace {

constexpr int kSize = static_cast<int>(emblem::kSize);

// The emblem at task-bar size, one sample per pixel centre.
Uint32 IconPixel(int x, int y) {
    // Half a pixel is added to measure from pixel centres: at size 32, x = 0 gives -15.5 and x =
    // 31 gives 15.5, so the icon is symmetric.
    const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Zero alpha: the corners outside the disc stay transparent.
    if (distance > emblem::kDiscRadius) return 0;
    const bool ring = distance > emblem::kRingInner && distance < emblem::kRingOuter;
    const bool onAxis = std::fabs(dx) < emblem::kCrossHalfWidth || std::fabs(dy) < emblem::kCrossHalfWidth;
    const bool crossHair = onAxis && distance > emblem::kCrossInner && distance < emblem::kCrossOuter;
    if (ring || crossHair) return emblem::kTeal;
    return distance > emblem::kRimRadius ? emblem::kSlate : emblem::kGunmetal;
}

}  // namespace

SDL_Surface* MakeWindowIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        // The pitch counts bytes, hence the step in Uint8.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < kSize; ++x) row[x] = IconPixel(x, y);
    }
    return icon;
}
