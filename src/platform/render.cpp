// Drawing on the back buffer: the blend state, the filter, the draw log, the
// way a picture or a texture reaches the back buffer, and lines. Costs nothing
// per call beyond the draw itself (the log is kept only when asked for).
// Images are drawn by the platform's own blits into the 1280 x 720 back
// buffer (queued, see soft_queue.h); SDL's software renderer draws lines and
// text into the same surface. The window, when there is one, only presents
// the finished picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/render_internal.h"
#include "platform/renderer/soft_blit.h"
#include "platform/renderer/soft_copy.h"
#include "platform/renderer/soft_queue.h"
#include "platform/renderer/turned_cache.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Images placed beyond this cannot touch the screen (and the place would not fit an int).
constexpr float kFarAway = 1e8f;

struct RenderState {
    int blendMode = BLEND_NONE;
    int blendValue = 255;
    int filter = FILTER_NEAREST;
    bool logOn = false;
    bool pixelWork = true;
    bool sdlDrawn = false;  // SDL may hold drawing not yet in the offscreen surface
};

RenderState state_;
std::vector<DrawRecord> log_;

Uint8 AlphaInForce() { return state_.blendMode == BLEND_ALPHA ? static_cast<Uint8>(state_.blendValue) : 255; }

bool Unscaled(const TextureDraw& draw) {
    return draw.destination.w == draw.source.w && draw.destination.h == draw.source.h;
}

// What SDL's software renderer did with a whole-pixel, unturned copy.
RowBlend SdlCopyBlend(bool opaque, Uint8 alpha) {
    if (opaque) return {alpha == 255 ? BlendRule::Copy : BlendRule::FadedOpaque, alpha, false};
    return {alpha == 255 ? BlendRule::PixelAlpha : BlendRule::FadedPixelAlpha, alpha, true};
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& both) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    both = SDL_Rect{left, top, right - left, bottom - top};
    return left < right && top < bottom;
}

// SDL draws over whatever the platform's blits have queued, so that goes first.
void SdlWillDraw() {
    RunSoftQueue();
    state_.sdlDrawn = true;
}

// Draws of images are queued for the back buffer, after whatever SDL still
// has to draw. Draws that honour alpha visit only the
// frame's visible part: fully transparent pixels change nothing.
void DrawInSoftware(const TextureDraw& draw) {
    if (!Platform().offscreen) return;
    FlushSdlDrawing();
    const SDL_FRect& d = draw.destination;
    if (!(std::fabs(d.x) <= kFarAway && std::fabs(d.y) <= kFarAway)) return;
    SDL_Rect visible = draw.source;
    if (!draw.opaque && !Intersect(draw.source, draw.visible, visible)) return;
    const Uint8 alpha = AlphaInForce();
    const bool wholePixels = d.x == float(int(d.x)) && d.y == float(int(d.y));
    if (draw.angle == 0.0 && !draw.mirror && Unscaled(draw) && wholePixels) {
        const int x = int(d.x) + visible.x - draw.source.x, y = int(d.y) + visible.y - draw.source.y;
        QueueSoftDraw(SoftCopy{draw.pixels, draw.stride, visible, x, y, SdlCopyBlend(draw.opaque, alpha)});
        return;
    }
    QueueSoftDraw(SoftBlit{draw.pixels, draw.stride, draw.source, d, draw.angle, draw.centre, draw.mirror, !draw.opaque,
                           alpha, state_.filter == FILTER_BILINEAR, visible});
}

void SetDrawColour(unsigned colour) {
    SDL_SetRenderDrawBlendMode(Platform().renderer,
                               state_.blendMode == BLEND_ALPHA ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Platform().renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                           AlphaInForce());
}

// A thick line is a quad of the given width centred on the segment.
void DrawThickLine(float x1, float y1, float x2, float y2, unsigned colour, int thickness) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) return;
    const float nx = -dy / length * thickness * 0.5f, ny = dx / length * thickness * 0.5f;
    const SDL_Color tint{Uint8((colour >> 16) & 0xFF), Uint8((colour >> 8) & 0xFF), Uint8(colour & 0xFF),
                         AlphaInForce()};
    const SDL_Vertex corners[4] = {{{x1 + nx, y1 + ny}, tint, {0, 0}},
                                   {{x2 + nx, y2 + ny}, tint, {0, 0}},
                                   {{x2 - nx, y2 - ny}, tint, {0, 0}},
                                   {{x1 - nx, y1 - ny}, tint, {0, 0}}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(Platform().renderer, nullptr, corners, 4, order, 6);
}

}  // namespace

void DrawTexture(const TextureDraw& draw) {
    if (DrawingShowsNothing()) return;
    if (draw.pixels) {
        DrawInSoftware(draw);
        return;
    }
    const Uint8 alpha = AlphaInForce();
    const bool plain = draw.angle == 0.0 && !draw.mirror;
    SDL_Texture* texture = draw.texture;
    SDL_SetTextureBlendMode(texture, draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureScaleMode(texture, state_.filter == FILTER_BILINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SdlWillDraw();
    if (plain) {
        SDL_RenderCopyF(Platform().renderer, texture, &draw.source, &draw.destination);
        return;
    }
    SDL_RenderCopyExF(Platform().renderer, texture, &draw.source, &draw.destination, draw.angle * kDegreesPerRadian,
                      &draw.centre, draw.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

bool DrawingShowsNothing() {
    return (state_.blendMode == BLEND_ALPHA && state_.blendValue == 0) || !state_.pixelWork || !Platform().renderer;
}

void FlushSdlDrawing() {
    if (!state_.sdlDrawn) return;
    SDL_RenderFlush(Platform().renderer);
    state_.sdlDrawn = false;
}

void FinishDrawing() {
    RunSoftQueue();
    FlushSdlDrawing();
}

bool PixelWorkOn() { return state_.pixelWork; }

void SetPixelWork(bool on) { state_.pixelWork = on; }

bool DrawLogOn() { return state_.logOn; }

void LogDraw(DrawRecord record) {
    record.blendMode = state_.blendMode;
    record.blendValue = state_.blendValue;
    log_.push_back(std::move(record));
}

void ClearDrawLog() { log_.clear(); }

void EnableDrawLog(bool on) {
    state_.logOn = on;
    if (on) log_.reserve(4096);
}

const std::vector<DrawRecord>& DrawLog() { return log_; }

void ResetRenderState() {
    DiscardSoftQueue();
    ForgetResampled();
    state_ = RenderState{};
    log_.clear();
}

void DrawLine(int x1, int y1, int x2, int y2, unsigned colour, int thickness) {
    if (DrawLogOn()) {
        LogDraw({.kind = DrawRecord::Line,
                 .x = float(x1),
                 .y = float(y1),
                 .width = thickness,
                 .x2 = float(x2),
                 .y2 = float(y2),
                 .colour = colour});
    }
    if (DrawingShowsNothing()) return;
    SetDrawColour(colour);
    SdlWillDraw();
    if (thickness <= 1) {
        SDL_RenderDrawLine(Platform().renderer, x1, y1, x2, y2);
        return;
    }
    DrawThickLine(float(x1), float(y1), float(x2), float(y2), colour, thickness);
}

void SetBlendMode(int mode, int value) {
    state_.blendMode = mode == BLEND_ALPHA ? BLEND_ALPHA : BLEND_NONE;
    state_.blendValue = std::clamp(value, 0, 255);
}

void SetDrawFilter(int filter) { state_.filter = filter == FILTER_BILINEAR ? FILTER_BILINEAR : FILTER_NEAREST; }

unsigned ColourOf(int red, int green, int blue) {
    return (unsigned(std::clamp(red, 0, 255)) << 16) | (unsigned(std::clamp(green, 0, 255)) << 8) |
           unsigned(std::clamp(blue, 0, 255));
}
