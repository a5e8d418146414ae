// The drawing kit every image family shares: a cairo canvas that encodes to PNG,
// the game's palette, panel shapes, glows and shadows, and text in the game's font.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AssetSink;

struct Rgba {
    double r, g, b, a = 1.0;
    Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// One look for the whole game: gunmetal and slate, a teal accent, amber for
// warnings and reloads, red for hostiles and damage.
namespace palette {
inline constexpr Rgba kVoid{0.027, 0.035, 0.047};
inline constexpr Rgba kGunmetal{0.082, 0.098, 0.118};
inline constexpr Rgba kSlate{0.137, 0.161, 0.192};
inline constexpr Rgba kSlateLight{0.220, 0.255, 0.298};
inline constexpr Rgba kSteel{0.400, 0.451, 0.506};
inline constexpr Rgba kText{0.855, 0.898, 0.925};
inline constexpr Rgba kTextMuted{0.545, 0.600, 0.651};
inline constexpr Rgba kTeal{0.169, 0.847, 0.776};
inline constexpr Rgba kTealDim{0.078, 0.420, 0.400};
inline constexpr Rgba kAmber{1.000, 0.702, 0.251};
inline constexpr Rgba kRed{0.925, 0.231, 0.231};
inline constexpr Rgba kRedDark{0.420, 0.055, 0.063};
inline constexpr Rgba kWhite{1.0, 1.0, 1.0};
}  // namespace palette

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Straight-alpha RGBA PNG with fixed settings and no timestamp, so output repeats byte for byte.
std::vector<uint8_t> EncodePng(cairo_surface_t* surface);

void AddImage(AssetSink& sink, const std::string& path, const Canvas& canvas);
// A grid image: also noted for the contact sheet's frame lines.
void AddGridImage(AssetSink& sink, const std::string& path, const Canvas& canvas, int columns, int rows);
// A hit box is only measured, never drawn; a faint outline helps when it is viewed alone.
void AddHitBox(AssetSink& sink, const std::string& path, int width, int height);

// Calls draw once per frame with the context translated and clipped to that frame.
void ForEachFrame(cairo_t* cr, int columns, int rows, double frameWidth, double frameHeight,
                  const std::function<void(int frame)>& draw);

// Draws each frame on its own canvas (so glows and shadows stay inside it) and pastes it into the sheet.
void ComposeGrid(Canvas& sheet, int columns, int rows, int frameWidth, int frameHeight,
                 const std::function<void(Canvas& frame, int index)>& draw);

void SetColour(cairo_t* cr, const Rgba& colour, double alphaScale = 1.0);
void ChamferPath(cairo_t* cr, double x, double y, double w, double h, double cut);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// An ellipse as a new sub-path, centred on (cx, cy).
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
void RadialGlowFill(cairo_t* cr, double cx, double cy, double radius, const Rgba& inner, const Rgba& outer);

// A gunmetal panel: chamfered, with a soft gradient, a hairline edge and an inner line.
void Panel(cairo_t* cr, double x, double y, double w, double h, double cut, const Rgba& edge, double opacity = 0.92);
// Corner brackets, the interface's framing motif.
void Brackets(cairo_t* cr, double x, double y, double w, double h, double arm, const Rgba& colour, double width = 2.0);

// Paints shape() blurred onto the canvas: call it first, then draw the sharp shape over it.
void SoftShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, const Rgba& colour, int radius,
                double dx = 0, double dy = 0);
void BoxBlur(cairo_surface_t* surface, int radius);

enum class Align { Left, Centre, Right };

struct TextStyle {
    double size = 16;
    Rgba colour = palette::kText;
    bool bold = false;
    double tracking = 0;  // extra space between characters, px
    Align align = Align::Left;
    // English sentences take the proportional cut of the face: in the fixed-width
    // cut a full stop or comma stands alone in its cell and reads as "。" or "、".
    bool prose = false;
};

// Draws text with its baseline at y; returns its width.
double DrawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);
double TextWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);
// Text with a soft glow of its own colour behind it.
void GlowText(Canvas& canvas, const std::string& utf8, double x, double y, const TextStyle& style, int radius,
              double glowAlpha = 0.6);

// A key cap followed by what the key does, right-aligned at x, with the Japanese under it:
// "[SPACE] NEXT".
void KeyPrompt(cairo_t* cr, const char* key, double x, double y, const char* english, const char* japanese);

// Deterministic noise for textures; the same seed gives the same picture everywhere.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t state_;
};

// Faint diagonal hatching and a fine grid: the floor and panel texture.
void TechGrid(cairo_t* cr, double x, double y, double w, double h, double step, const Rgba& colour);
