// Image and line drawing on the back buffer: placement, rotation, blending,
// filtering and the draw log. Costs nothing per call beyond the draw itself
// (the log is kept only when asked for). Images are drawn by the platform's
// own blits into the 1280 x 720 back buffer (queued, see soft_queue.h); SDL's
// software renderer draws lines and text into the same surface. The window,
// when there is one, only presents the finished picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/images.h"
#include "platform/picture_cache.h"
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

bool NothingShows() {
    return (state_.blendMode == BLEND_ALPHA && state_.blendValue == 0) || !state_.pixelWork || !Platform().renderer;
}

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
    QueueSoftDraw(SoftBlit{draw.pixels, draw.stride, draw.source, d, draw.angle, draw.centre, draw.mirror,
                           !draw.opaque, alpha, state_.filter == FILTER_BILINEAR, visible});
}

void DrawFrame(const DrawableImage& image, const SDL_Rect& source, const SDL_FRect& destination, double angle,
               SDL_FPoint centre, int transparent, int mirror) {
    if (NothingShows()) return;
    const uint32_t* pixels = PixelsForDrawing(*image.picture);
    if (!pixels) return;
    const Picture& picture = *image.picture;
    const bool ignoreAlpha = transparent == 0 || !picture.hasAlpha;
    DrawTexture({nullptr, ignoreAlpha, source, destination, angle, centre, mirror != 0, pixels, image.stride,
                 picture.visible[image.frame]});
}

// Centre and pivot draws: the pivot (in image pixels) lands on (x, y) and the
// image turns and scales about it.
void DrawAboutPivot(DrawRecord::Kind kind, float x, float y, float pivotX, float pivotY, double scale, double angle,
                    int image, int transparent, int mirror) {
    const DrawableImage* drawable = FindDrawableImage(image);
    if (DrawLogOn()) {
        LogDraw({.kind = kind, .image = image, .x = x, .y = y, .pivotX = pivotX, .pivotY = pivotY, .scale = scale,
                 .angle = angle, .transparent = transparent, .mirror = mirror});
    }
    if (!drawable) return;
    const SDL_Rect& source = drawable->source;
    const float scaleF = static_cast<float>(scale);
    const SDL_FPoint centre{pivotX * scaleF, pivotY * scaleF};
    const SDL_FRect destination{x - centre.x, y - centre.y, source.w * scaleF, source.h * scaleF};
    DrawFrame(*drawable, source, destination, angle, centre, transparent, mirror);
}

void DrawAtCorner(float x, float y, int image, int transparent) {
    const DrawableImage* drawable = FindDrawableImage(image);
    if (DrawLogOn()) {
        LogDraw({.image = image, .x = x, .y = y, .transparent = transparent});
    }
    if (!drawable) return;
    const SDL_Rect& source = drawable->source;
    DrawFrame(*drawable, source, SDL_FRect{x, y, float(source.w), float(source.h)}, 0, SDL_FPoint{0, 0},
              transparent, 0);
}

float HalfWidth(int image) {
    const DrawableImage* drawable = FindDrawableImage(image);
    return drawable ? drawable->source.w * 0.5f : 0.0f;
}

float HalfHeight(int image) {
    const DrawableImage* drawable = FindDrawableImage(image);
    return drawable ? drawable->source.h * 0.5f : 0.0f;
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
    if (NothingShows()) return;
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

void DrawImage(int x, int y, int image, int transparent) { DrawAtCorner(float(x), float(y), image, transparent); }

void DrawImageF(float x, float y, int image, int transparent) { DrawAtCorner(x, y, image, transparent); }

void DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent, int mirror) {
    DrawAboutPivot(DrawRecord::Rotated, float(x), float(y), HalfWidth(image), HalfHeight(image), scale, angle, image,
                   transparent, mirror);
}

void DrawImageRotatedF(float x, float y, double scale, double angle, int image, int transparent, int mirror) {
    DrawAboutPivot(DrawRecord::Rotated, x, y, HalfWidth(image), HalfHeight(image), scale, angle, image, transparent,
                   mirror);
}

void DrawImagePivot(int x, int y, int pivotX, int pivotY, double scale, double angle, int image, int transparent,
                    int mirror) {
    DrawAboutPivot(DrawRecord::Pivot, float(x), float(y), float(pivotX), float(pivotY), scale, angle, image,
                   transparent, mirror);
}

void DrawImagePivotF(float x, float y, float pivotX, float pivotY, double scale, double angle, int image,
                     int transparent, int mirror) {
    DrawAboutPivot(DrawRecord::Pivot, x, y, pivotX, pivotY, scale, angle, image, transparent, mirror);
}

// Draws part of a frame; the part is clipped to the frame so that it never
// shows a neighbouring frame of the same grid.
void DrawImageRect(int x, int y, int srcX, int srcY, int width, int height, int image, int transparent, int mirror) {
    const DrawableImage* drawable = FindDrawableImage(image);
    if (DrawLogOn()) {
        LogDraw({.kind = DrawRecord::Rect, .image = image, .x = float(x), .y = float(y), .srcX = srcX, .srcY = srcY,
                 .width = width, .height = height, .transparent = transparent, .mirror = mirror});
    }
    if (!drawable) return;
    const SDL_Rect frame = drawable->source;
    const SDL_Rect wanted{frame.x + srcX, frame.y + srcY, width, height};
    SDL_Rect part;
    if (!SDL_IntersectRect(&wanted, &frame, &part)) return;
    const SDL_FRect destination{float(x + part.x - wanted.x), float(y + part.y - wanted.y), float(part.w),
                                float(part.h)};
    DrawFrame(*drawable, part, destination, 0, SDL_FPoint{part.w * 0.5f, part.h * 0.5f}, transparent, mirror);
}

void DrawLine(int x1, int y1, int x2, int y2, unsigned colour, int thickness) {
    if (DrawLogOn()) {
        LogDraw({.kind = DrawRecord::Line, .x = float(x1), .y = float(y1), .width = thickness, .x2 = float(x2),
                 .y2 = float(y2), .colour = colour});
    }
    if (NothingShows()) return;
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
