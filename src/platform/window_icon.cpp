#include "platform/window_icon.h"

#include <cmath>

namespace {

constexpr int kSize = 32;
constexpr Uint32 kGunmetal = 0xFF2B3138;
constexpr Uint32 kSlate = 0xFF46505C;
constexpr Uint32 kTeal = 0xFF2EC4B6;

// A teal sight on a gunmetal disc: reads as the game at task-bar size.
Uint32 IconPixel(int x, int y) {
    const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 15.5f) return 0;
    const bool ring = distance > 9.0f && distance < 11.5f;
    const bool crossHair = (std::fabs(dx) < 1.0f || std::fabs(dy) < 1.0f) && distance > 4.0f && distance < 14.0f;
    if (ring || crossHair) return kTeal;
    return distance > 14.0f ? kSlate : kGunmetal;
}

}  // namespace

SDL_Surface* MakeWindowIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < kSize; ++x) row[x] = IconPixel(x, y);
    }
    return icon;
}
