/*
 * Keeps a copy of the offscreen picture and hands it out as pixels or as a PNG file. The copy is
 * one block of rows without padding, filled by several threads at once. Reader and capture get it
 * from the same function, so before the first capture a reader sees a full-size, opaque black
 * picture. The frame hook is called separately and does not depend on the copy.
 */
#include "platform/captured_frame.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>

#include "platform/platform_state.h"
#include "platform/renderer/parallel_parts.h"
#include "platform/renderer/soft_queue.h"

namespace {

// The presented copy is made on first use: a real window never needs it.
struct CapturedFrame {
    std::vector<uint32_t> pixels;
    std::function<void(int)> frameHook;
};

CapturedFrame captured_;

std::vector<uint32_t>& PresentedCopy() {
    if (captured_.pixels.empty()) captured_.pixels.assign(size_t(GAME_WIDTH) * GAME_HEIGHT, 0xFF000000u);
    return captured_.pixels;
}

}  // namespace

void SetFrameHook(std::function<void(int frame)> hook) { captured_.frameHook = std::move(hook); }

void RunFrameHook() {
    if (captured_.frameHook) captured_.frameHook(PresentedFrames());
}

// The offscreen picture as presented, always opaque.
void CapturePresentedFrame() {
    const SDL_Surface* surface = Platform().offscreen;
    if (!surface) return;
    // Allocated before the work is split, so the parts never race to create it; each part then
    // writes only its own rows.
    std::vector<uint32_t>& pixels = PresentedCopy();
    const int parts = SoftDrawThreads();
    RunInParts(parts, [&](int part) {
        // One part's end is the next one's start, so no row is missed or done twice: 720 rows in 7
        // parts give 0 to 101, then 102 to 204.
        for (int y = GAME_HEIGHT * part / parts; y < GAME_HEIGHT * (part + 1) / parts; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            uint32_t* out = &pixels[size_t(y) * GAME_WIDTH];
            for (int x = 0; x < GAME_WIDTH; ++x) out[x] = row[x] | 0xFF000000u;
        }
    });
}

const std::vector<uint32_t>& PresentedPixels() { return PresentedCopy(); }

size_t PresentedCopyBytes() { return captured_.pixels.capacity() * sizeof(uint32_t); }

bool WritePresentedPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = GAME_WIDTH;
    image.height = GAME_HEIGHT;
    image.format = PNG_FORMAT_BGRA;
    if (png_image_write_to_file(&image, path.c_str(), 0, PresentedCopy().data(), 0, nullptr)) return true;
    std::fprintf(stderr, "screenshot %s: %s\n", path.c_str(), image.message);
    return false;
}

void ResetCapturedFrame() { captured_ = CapturedFrame{}; }
