/*
 * Wraps a cairo image surface and its context, and builds on them: paths, gradients, framed
 * panels, blurred shadows and tracked text, with finished pictures encoded to PNG and handed to a
 * sink. The functions ending in Path only add to the current path, and the two gradient functions
 * only set the source, so the caller still has to fill or stroke. Shadows and glows take a Canvas
 * rather than a bare context, because they draw on a separate layer of the same size, blur its
 * bytes and paint it back in device pixels. Code that touches pixels directly flushes the surface
 * first and marks it dirty afterwards.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "asset_sink.h"
#include "contact_sheet.h"

// The context is created from the surface, so surface_ has to stay declared before cr_ in the
// class: members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void AddImage(AssetSink& sink, const std::string& path, const Canvas& canvas) {
    // Cairo may hold back drawing, so it must be flushed before the encoder reads the pixels.
    cairo_surface_flush(canvas.surface());
    sink.Add(path, EncodePng(canvas.surface()));
}

void AddGridImage(AssetSink& sink, const std::string& path, const Canvas& canvas, int columns, int rows) {
    // The grid is stored under the same path the sink gets, because the contact sheet looks it up
    // by a file's path.
    NoteGrid(path, columns, rows);
    AddImage(sink, path, canvas);
}

void AddHitBox(AssetSink& sink, const std::string& path, int width, int height) {
    Canvas canvas(width, height);
    // Half-pixel insets centre the 1 px line on whole pixels: at width 10 it runs from 0.5 to 9.5
    // and covers columns 0 to 9 without smearing.
    cairo_rectangle(canvas.cr(), 0.5, 0.5, width - 1, height - 1);
    SetColour(canvas.cr(), palette::kRed, 0.5);
    cairo_set_line_width(canvas.cr(), 1);
    cairo_stroke(canvas.cr());
    AddImage(sink, path, canvas);
}

// Frames count along each row first: with 4 columns, row 1 column 2 is frame 6. draw must use up
// any path it builds, since cairo_save does not cover the path and a leftover would join the next
// frame's clip rectangle.
void ForEachFrame(cairo_t* cr, int columns, int rows, double frameWidth, double frameHeight,
                  const std::function<void(int frame)>& draw) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            cairo_save(cr);
            cairo_translate(cr, column * frameWidth, row * frameHeight);
            cairo_rectangle(cr, 0, 0, frameWidth, frameHeight);
            cairo_clip(cr);
            cairo_new_path(cr);
            draw(row * columns + column);
            cairo_restore(cr);
        }
    }
}

// Use this rather than ForEachFrame when draw calls SoftShadow, which drops the clip; here the
// frame's own surface is the limit. Sizes are whole numbers, so frames are pasted without
// resampling: with 4 columns, index 5 lands at (frameWidth, frameHeight).
void ComposeGrid(Canvas& sheet, int columns, int rows, int frameWidth, int frameHeight,
                 const std::function<void(Canvas& frame, int index)>& draw) {
    for (int index = 0; index < columns * rows; ++index) {
        Canvas frame(frameWidth, frameHeight);
        draw(frame, index);
        cairo_surface_flush(frame.surface());
        cairo_set_source_surface(sheet.cr(), frame.surface(), (index % columns) * frameWidth,
                                 (index / columns) * frameHeight);
        // Outside the frame's surface the source is transparent, so painting the whole sheet
        // leaves the other frames as they were.
        cairo_paint(sheet.cr());
    }
}

// alphaScale multiplies the colour's own alpha rather than replacing it, unlike WithAlpha.
void SetColour(cairo_t* cr, const Rgba& colour, double alphaScale) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a * alphaScale);
}

// Cuts only the top-left and bottom-right corners; the other two stay square. A cut of 0 gives a
// plain rectangle.
void ChamferPath(cairo_t* cr, double x, double y, double w, double h, double cut) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + cut, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h - cut);
    cairo_line_to(cr, x + w - cut, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x, y + cut);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The path keeps its shape after the restore, while a later stroke uses the caller's scale, so
    // the pen is not stretched with the ellipse. Neither radius may be 0: cairo rejects such a
    // scale and leaves the context in an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Keeps opposite corners from overlapping: a 40 x 10 box with radius 8 gets 5, which makes its
    // ends half circles.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // With y pointing down, growing angles run clockwise. The arcs go top right, bottom right,
    // bottom left, top left, and cairo joins each to the next with the straight side.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// y0 and y1 are in the user space current at this call. Beyond them the end colours carry on.
void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(gradient);
}

// Past radius the outer colour carries on, so a glow that should fade to nothing needs an outer
// alpha of 0.
void RadialGlowFill(cairo_t* cr, double cx, double cy, double radius, const Rgba& inner, const Rgba& outer) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double cut, const Rgba& edge, double opacity) {
    cairo_save(cr);
    ChamferPath(cr, x, y, w, h, cut);
    VerticalGradient(cr, y, y + h, palette::kSlate.WithAlpha(opacity), palette::kGunmetal.WithAlpha(opacity));
    // Keeps the path so that the edge stroke below follows the same outline.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, edge, 0.9);
    cairo_stroke(cr);
    // The smaller cut keeps the two lines nearly parallel at the chamfer: 4 px in with the cut 2
    // less, the diagonals are 6 / sqrt(2), about 4.2 px, apart. The max stops a cut under 2 from
    // turning negative.
    ChamferPath(cr, x + 4, y + 4, w - 8, h - 8, std::max(0.0, cut - 2));
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, palette::kSlateLight, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Brackets(cairo_t* cr, double x, double y, double w, double h, double arm, const Rgba& colour, double width) {
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    SetColour(cr, colour);
    // Each row is a corner and the x and y directions in which its arms run, always inwards.
    const double corners[4][4] = {{x, y, 1, 1}, {x + w, y, -1, 1}, {x, y + h, 1, -1}, {x + w, y + h, -1, -1}};
    for (const auto& c : corners) {
        cairo_move_to(cr, c[0] + c[2] * arm, c[1]);
        cairo_line_to(cr, c[0], c[1]);
        cairo_line_to(cr, c[0], c[1] + c[3] * arm);
    }
    // One stroke for all the corners, so a translucent colour is not laid twice where arms meet or
    // overlap.
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// One horizontal and one vertical running-sum pass over premultiplied ARGB.
void BlurPass(uint8_t* data, int width, int height, int stride, int radius, bool horizontal) {
    // Each call blurs along one axis only, chosen by horizontal; BlurRect pairs the two calls.
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // The results overwrite the image in place, so the sum must take its values from this copy of
    // the unblurred line.
    std::vector<uint32_t> line(static_cast<size_t>(length) * 4);
    // The divisor stays the full window even at the ends, so pixels beyond the line count as
    // clear. With radius 1, a lone 255 at index 0 becomes 85 at indexes 0 and 1.
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto pixel = [&](int i) -> uint8_t* {
            return horizontal ? data + l * stride + i * 4 : data + i * stride + l * 4;
        };
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 4; ++c) line[i * 4 + c] = pixel(i)[c];
        uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length)
                for (int c = 0; c < 4; ++c) sum[c] += line[i * 4 + c];
        for (int i = 0; i < length; ++i) {
            // All four channels share one divisor, so a premultiplied colour never ends up above
            // its alpha.
            for (int c = 0; c < 4; ++c) pixel(i)[c] = static_cast<uint8_t>(sum[c] / window);
            // Moves the window one pixel on by dropping its first value and adding the next, so
            // the cost per pixel does not grow with the radius.
            const int out = i - radius, in = i + radius + 1;
            for (int c = 0; c < 4; ++c) {
                if (out >= 0) sum[c] -= line[out * 4 + c];
                if (in < length) sum[c] += line[in * 4 + c];
            }
        }
    }
}

// Three box passes approximate a gaussian; each spreads a pixel by `step` either way.
int BlurStep(int radius) { return std::max(1, radius / 3); }

// In surface pixels. A w of 0 is how BlurReach reports that nothing is painted.
struct PixelRect {
    int x, y, w, h;
};

void BlurRect(cairo_surface_t* surface, const PixelRect& rect, int radius) {
    const int stride = cairo_image_surface_get_stride(surface);
    // Moves the start to the rectangle's corner but keeps the full stride, so rows still line up.
    // Pixels outside the rectangle are neither read nor written.
    uint8_t* data = cairo_image_surface_get_data(surface) + rect.y * stride + rect.x * 4;
    const int step = BlurStep(radius);
    for (int pass = 0; pass < 3; ++pass) {
        BlurPass(data, rect.w, rect.h, stride, step, true);
        BlurPass(data, rect.w, rect.h, stride, step, false);
    }
}

// The painted pixels grown by how far the blur can carry them, within the surface;
// beyond it everything stays clear, so blurring only this part gives the same picture.
PixelRect BlurReach(cairo_surface_t* surface, int radius) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    // The limits start inside out, so the first painted pixel sets them all, and right stays -1 on
    // an empty surface.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // In premultiplied ARGB a fully clear pixel is 0 in every channel, so one compare
            // covers all four.
            if (row[x] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {0, 0, 0, 0};
    // Three passes of one step each: radius 10 gives step 3 and reach 9, while radius 1 still
    // gives step 1 and reach 3.
    const int reach = 3 * BlurStep(radius);
    left = std::max(0, left - reach);
    top = std::max(0, top - reach);
    right = std::min(width - 1, right + reach);
    bottom = std::min(height - 1, bottom + reach);
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

void BoxBlur(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    BlurRect(surface, {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)}, radius);
    cairo_surface_mark_dirty(surface);
}

// The layer has its own context, so the canvas's transform and clip do not apply to shape, which
// draws in device pixels moved by (dx, dy). The colour is only the starting source; shape may set
// another.
void SoftShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, const Rgba& colour, int radius, double dx,
                double dy) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas.Width(), canvas.Height());
    cairo_t* lc = cairo_create(layer);
    cairo_translate(lc, dx, dy);
    SetColour(lc, colour);
    shape(lc);
    cairo_destroy(lc);
    cairo_surface_flush(layer);
    const PixelRect reach = BlurReach(layer, radius);
    // With radius 0 the shape is pasted unblurred. With nothing painted the clip below is empty
    // and the paint does nothing.
    if (radius > 0 && reach.w > 0) BlurRect(layer, reach, radius);
    cairo_surface_mark_dirty(layer);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The layer matches the canvas pixel for pixel, so it goes back without the canvas's
    // transform. The clip is dropped too, which lets the blur spread past it.
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_rectangle(cr, reach.x, reach.y, reach.w, reach.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

namespace {

// Changes the context's font, so callers wrap it in save and restore.
void SelectFont(cairo_t* cr, const TextStyle& style) {
    cairo_select_font_face(cr, style.prose ? "IPAPGothic" : "IPAGothic", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
}

// Splits UTF-8 into characters so tracking can be applied between them.
std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length: E3, which starts "あ", is below F0 and so means 3 bytes.
        // The input has to be valid UTF-8, as continuation bytes are not checked.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(utf8.substr(i, length));
        i += length;
    }
    return out;
}

double Advance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The advance, unlike the ink width, counts spaces and side gaps.
    return extents.x_advance;
}

double MeasureSelected(cairo_t* cr, const std::string& utf8, double tracking) {
    if (tracking == 0) return Advance(cr, utf8);
    const auto chars = Characters(utf8);
    double width = 0;
    for (const auto& c : chars) width += Advance(cr, c);
    // Tracking goes between characters only: three of advance 10 with tracking 2 measure 34. The
    // empty test keeps size() - 1 from wrapping round.
    return width + tracking * (chars.empty() ? 0 : chars.size() - 1);
}

}  // namespace

double TextWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    cairo_save(cr);
    SelectFont(cr, style);
    const double width = MeasureSelected(cr, utf8, style.tracking);
    cairo_restore(cr);
    return width;
}

double DrawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    cairo_save(cr);
    SelectFont(cr, style);
    const double width = MeasureSelected(cr, utf8, style.tracking);
    // From here on x is the left edge: right-aligned text 34 wide at x = 100 starts at 66.
    if (style.align == Align::Centre) x -= width / 2;
    if (style.align == Align::Right) x -= width;
    SetColour(cr, style.colour);
    // Splits on the same test as MeasureSelected, so the width used for alignment matches what is
    // drawn.
    if (style.tracking == 0) {
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, utf8.c_str());
    } else {
        for (const auto& c : Characters(utf8)) {
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, c.c_str());
            x += Advance(cr, c) + style.tracking;
        }
    }
    cairo_restore(cr);
    return width;
}

void GlowText(Canvas& canvas, const std::string& utf8, double x, double y, const TextStyle& style, int radius,
              double glowAlpha) {
    cairo_matrix_t matrix;
    // SoftShadow's layer starts without the canvas's transform, so it is saved here and set inside
    // the callback to put the glow exactly behind the text.
    cairo_get_matrix(canvas.cr(), &matrix);
    SoftShadow(
        canvas,
        [&](cairo_t* lc) {
            cairo_set_matrix(lc, &matrix);
            TextStyle glow = style;
            glow.colour = style.colour.WithAlpha(glowAlpha);
            DrawText(lc, utf8, x, y, glow);
        },
        style.colour, radius);
    DrawText(canvas.cr(), utf8, x, y, style);
}

void KeyPrompt(cairo_t* cr, const char* key, double x, double y, const char* english, const char* japanese) {
    const TextStyle cap{14, palette::kVoid, true, 2, Align::Left};
    const double capW = TextWidth(cr, key, cap) + 24;
    // Size, weight and tracking must match the English label drawn below, or the gap to the cap
    // changes.
    const double labelW = TextWidth(cr, english, {14, palette::kText, true, 3});
    // Laid out from the right edge x: a 60 px label and a 50 px cap put the cap from x - 122 to x
    // - 72, then a 12 px gap.
    const double left = x - labelW - capW - 12;
    ChamferPath(cr, left, y - 19, capW, 26, 5);
    SetColour(cr, palette::kTeal);
    cairo_fill(cr);
    DrawText(cr, key, left + 12, y - 1, cap);
    DrawText(cr, english, x, y - 1, {14, palette::kText, true, 3, Align::Right});
    DrawText(cr, japanese, x, y + 19, {11, palette::kTextMuted, false, 2, Align::Right});
}

void TechGrid(cairo_t* cr, double x, double y, double w, double h, double step, const Rgba& colour) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, colour);
    // step must be above 0 or the loop never ends. The 0.5 puts 1 px lines on whole pixels when x
    // is a whole number.
    for (double gx = x + 0.5; gx < x + w; gx += step) {
        cairo_move_to(cr, gx, y);
        cairo_line_to(cr, gx, y + h);
    }
    for (double gy = y + 0.5; gy < y + h; gy += step) {
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x + w, gy);
    }
    // A single stroke keeps translucent lines from getting stronger where they cross.
    cairo_stroke(cr);
    cairo_restore(cr);
}
