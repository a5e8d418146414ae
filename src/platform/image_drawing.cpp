// Drawing images: at a corner, about their centre or a pivot (turned and
// scaled), and a part of a frame. An image's pixels come from the picture
// cache; the draw itself goes the way render.cpp gives every picture.
#include "platform/images.h"
#include "platform/pad_forms.h"
#include "platform/picture_cache.h"
#include "platform/platform.h"
#include "platform/render_internal.h"

namespace {

// Every draw in these functions ends here. The source rectangle is in the coordinates of the whole
// picture, not of the frame, and the stride is the picture's width, so a frame of a grid is read
// in place without being cut out.
void DrawFrame(const DrawableImage& image, const SDL_Rect& source, const SDL_FRect& destination, double angle,
               SDL_FPoint centre, int transparent, int mirror) {
    // Comes before the pixels are asked for, so a draw that shows nothing costs no decoding. The
    // callers have logged it by then.
    if (DrawingShowsNothing()) return;
    // The prompts may want another form of the picture. Pixels, alpha and visible parts are read
    // from that form, while source, stride and frame number still come from the image, so all
    // forms must share one size and layout.
    Picture& picture = PictureForPrompts(*image.picture);
    const uint32_t* pixels = PixelsForDrawing(picture);
    // Without pixels the draw is dropped for this frame; nothing is queued for later.
    if (!pixels) return;
    // A picture whose pixels are all opaque looks the same with its alpha ignored, even when the
    // caller asked for transparency.
    const bool ignoreAlpha = transparent == 0 || !picture.hasAlpha;
    DrawTexture({nullptr, ignoreAlpha, source, destination, angle, centre, mirror != 0, pixels, image.stride,
                 picture.visible[image.frame]});
}

// Centre and pivot draws: the pivot (in image pixels) lands on (x, y) and the
// image turns and scales about it.
void DrawAboutPivot(DrawRecord::Kind kind, float x, float y, float pivotX, float pivotY, double scale, double angle,
                    int image, int transparent, int mirror) {
    const DrawableImage* drawable = FindDrawableImage(image);
    // Logged before the handle is judged, so the log also holds calls whose image is not ready or
    // no longer exists.
    if (DrawLogOn()) {
        LogDraw({.kind = kind,
                 .image = image,
                 .x = x,
                 .y = y,
                 .pivotX = pivotX,
                 .pivotY = pivotY,
                 .scale = scale,
                 .angle = angle,
                 .transparent = transparent,
                 .mirror = mirror});
    }
    if (!drawable) return;
    const SDL_Rect& source = drawable->source;
    const float scaleF = static_cast<float>(scale);
    // The destination is the unturned rectangle, placed so that the scaled pivot falls on (x, y).
    // A 100 x 60 image at (200, 150) with scale 2 and pivot (50, 30) gets centre (100, 60) and a
    // 200 x 120 destination at (100, 90).
    const SDL_FPoint centre{pivotX * scaleF, pivotY * scaleF};
    const SDL_FRect destination{x - centre.x, y - centre.y, source.w * scaleF, source.h * scaleF};
    DrawFrame(*drawable, source, destination, angle, centre, transparent, mirror);
}

void DrawAtCorner(float x, float y, int image, int transparent) {
    const DrawableImage* drawable = FindDrawableImage(image);
    if (DrawLogOn()) {
        LogDraw({.image = image, .x = x, .y = y, .transparent = transparent});
    }
    // Null for an image still loading or failed as well as for a bad handle; either way nothing is
    // drawn.
    if (!drawable) return;
    const SDL_Rect& source = drawable->source;
    DrawFrame(*drawable, source, SDL_FRect{x, y, float(source.w), float(source.h)}, 0, SDL_FPoint{0, 0}, transparent,
              0);
}

// Half the frame's own width, not the grid picture's, and kept fractional: 15 gives 7.5. An image
// that is not ready gives 0, which reaches only the log, since the draw then stops.
float HalfWidth(int image) {
    const DrawableImage* drawable = FindDrawableImage(image);
    return drawable ? drawable->source.w * 0.5f : 0.0f;
}

float HalfHeight(int image) {
    const DrawableImage* drawable = FindDrawableImage(image);
    return drawable ? drawable->source.h * 0.5f : 0.0f;
}

}  // namespace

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

// The pivot is counted in unscaled pixels from the frame's top left corner, whatever the scale.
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
        LogDraw({.kind = DrawRecord::Rect,
                 .image = image,
                 .x = float(x),
                 .y = float(y),
                 .srcX = srcX,
                 .srcY = srcY,
                 .width = width,
                 .height = height,
                 .transparent = transparent,
                 .mirror = mirror});
    }
    if (!drawable) return;
    const SDL_Rect frame = drawable->source;
    // Moved from frame to picture coordinates, so that it can be compared with the frame's place
    // in the grid.
    const SDL_Rect wanted{frame.x + srcX, frame.y + srcY, width, height};
    SDL_Rect part;
    // False when nothing overlaps, which includes a width or height of zero or less.
    if (!SDL_IntersectRect(&wanted, &frame, &part)) return;
    // What is clipped off the left or top shifts the destination by as much, so the rest stays in
    // place. With a 64-wide frame at 64, x 100, srcX -10 and width 30, the wanted part starts at
    // 54, and 20 pixels are drawn at 110.
    const SDL_FRect destination{float(x + part.x - wanted.x), float(y + part.y - wanted.y), float(part.w),
                                float(part.h)};
    DrawFrame(*drawable, part, destination, 0, SDL_FPoint{part.w * 0.5f, part.h * 0.5f}, transparent, mirror);
}
