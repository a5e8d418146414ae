// A square ARGB picture with an SDL surface over it: a target for the
// headless renderer's own draws in tests.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

struct SoftScreen {
    SoftScreen(int side, uint32_t colour)
        : pixels(size_t(side) * side, colour),
          surface(
              SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_ARGB8888)) {}
    SoftScreen(const SoftScreen&) = delete;
    SoftScreen& operator=(const SoftScreen&) = delete;
    ~SoftScreen() { SDL_FreeSurface(surface); }

    std::vector<uint32_t> pixels;
    SDL_Surface* surface;
};
