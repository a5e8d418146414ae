/*
 * Sizes the back buffer and fits it, proportions kept, into an outer area.
 */
#include "platform/letterbox.h"

#include <algorithm>

#include "platform/platform_state.h"

void BackBufferSize(int* width, int* height) {
    *width = std::min(Platform().asked.width, GAME_WIDTH);
    *height = std::min(Platform().asked.height, GAME_HEIGHT);
}

SDL_FRect PictureRect(int outerWidth, int outerHeight) {
    int width = 0, height = 0;
    BackBufferSize(&width, &height);
    // The smaller ratio fits both sides: 1280 x 720 in 1600 x 720 gives min(1.25, 1) = 1, with
    // bars of 160 left and right.
    const float scale = std::min(float(outerWidth) / float(width), float(outerHeight) / float(height));
    const float shownWidth = width * scale, shownHeight = height * scale;
    return SDL_FRect{(outerWidth - shownWidth) * 0.5f, (outerHeight - shownHeight) * 0.5f, shownWidth, shownHeight};
}
