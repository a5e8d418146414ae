// Digit sheets: ten frames in a row, frame d showing digit d, each sheet tinted
// for the read-out it serves.
#include <algorithm>
#include <string>

#include "art.h"
#include "canvas.h"

namespace {

// One row per output sheet. Frame sizes are in pixels for a single digit, so 32 by 56 leads to a
// sheet of 320 by 56; colour paints the digit faces and glow the blurred halo behind them.
struct DigitSheet {
    const char* path;
    int frameWidth, frameHeight;
    Rgba colour;
    Rgba glow;
    bool bold;
};

// Sizes the font so a digit fills most of its frame, then centres each digit.
double DigitFontSize(cairo_t* cr, int frameWidth, int frameHeight, bool bold) {
    // Only the size is read from here: measuring at 100 lets the limits below scale by simple
    // proportion.
    TextStyle probe{100, palette::kText, bold};
    cairo_save(cr);
    cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, probe.size);
    cairo_text_extents_t extents;
    // One digit stands for all ten, so a narrow 1 is not blown up to fill its frame.
    cairo_text_extents(cr, "8", &extents);
    cairo_restore(cr);
    const double byHeight = 100 * (frameHeight * 0.78) / extents.height;
    const double byWidth = 100 * (frameWidth * 0.86) / extents.x_advance;
    // The tighter limit wins. If the 8 measured 75 high with an advance of 50, a 32x56 frame would
    // give 58.2 by height and 55.0 by width, so 55.0 is used.
    return std::min(byHeight, byWidth);
}

// Runs once each for glow, outline and face; the position depends only on sheet and size, so the
// three passes line up exactly.
void DrawDigits(cairo_t* cr, const DigitSheet& sheet, double size, const Rgba& colour) {
    for (int d = 0; d < 10; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        cairo_save(cr);
        // Face and weight must match those measured in DigitFontSize, or the size no longer fits
        // the frame.
        cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL,
                               sheet.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, digit.c_str(), &e);
        // Cairo places the text origin, not the ink, so the bearing is taken off. For d = 3, frame
        // width 32, ink 20 and bearing 2, x is 96 + 6 - 2 = 100 and the ink starts at 102.
        const double x = d * sheet.frameWidth + (sheet.frameWidth - e.width) / 2 - e.x_bearing;
        const double y = (sheet.frameHeight - e.height) / 2 - e.y_bearing;
        SetColour(cr, colour);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, digit.c_str());
        cairo_restore(cr);
    }
}

void MakeSheet(AssetSink& sink, const DigitSheet& sheet) {
    Canvas canvas(sheet.frameWidth * 10, sheet.frameHeight);
    cairo_t* cr = canvas.cr();
    const double size = DigitFontSize(cr, sheet.frameWidth, sheet.frameHeight, sheet.bold);
    // Integer division: 56 gives 5, while 17 gives 1 and is raised to 2.
    const int glowRadius = std::max(2, sheet.frameHeight / 10);
    SoftShadow(
        canvas, [&](cairo_t* lc) { DrawDigits(lc, sheet, size, sheet.glow); }, sheet.glow, glowRadius);
    // A dark outline keeps digits readable over bright floors and effects.
    SoftShadow(
        canvas,
        [&](cairo_t* lc) {
            DrawDigits(lc, sheet, size, {0, 0, 0, 0.9});
        },
        {0, 0, 0, 0.9}, 2, 1, 1);
    // Faces go on last so that glow and outline stay behind them.
    DrawDigits(cr, sheet, size, sheet.colour);
    AddGridImage(sink, sheet.path, canvas, 10, 1);
}

}  // namespace

void GenerateDigitImages(AssetSink& sink) {
    using namespace palette;
    const Rgba white{0.95, 0.98, 1.0};
    const DigitSheet sheets[] = {
        {"data\\Image\\sys\\Number_32x56.png", 32, 56, white, kTeal.WithAlpha(0.7), true},
        {"data\\Image\\sys\\Number_27x47.png", 27, 47, white, kTeal.WithAlpha(0.45), true},
        {"data\\Image\\sys\\Number_15x29.png", 15, 29, white, kTeal.WithAlpha(0.4), true},
        {"data\\Image\\sys\\Number_11x17.png", 11, 17, kTextMuted, kTeal.WithAlpha(0.25), false},
        {"data\\Image\\sys\\Number_20x42_0.png", 20, 42, white, kTeal.WithAlpha(0.3), true},
        {"data\\Image\\sys\\Number_20x42_1.png", 20, 42, kTeal, kTeal.WithAlpha(0.7), true},
        {"data\\Image\\sys\\Number_20x42_2.png", 20, 42, kAmber, kAmber.WithAlpha(0.7), true},
        {"data\\Image\\sys\\Number_20x42_3.png", 20, 42, {1.0, 0.42, 0.36}, kRed.WithAlpha(0.8), true},
        {"data\\Image\\sys\\Number_26x48.png", 26, 48, white, kTeal.WithAlpha(0.45), true},
        {"data\\Image\\sys\\Number_26x48_Sel.png", 26, 48, kTeal, kTeal.WithAlpha(0.8), true},
        {"data\\Image\\sys\\Number_50x150.png", 50, 150, white, kTeal.WithAlpha(0.55), false},
        {"data\\Image\\sys\\Number_10x16.png", 10, 16, kAmber, kAmber.WithAlpha(0.4), true},
    };
    for (const DigitSheet& sheet : sheets) MakeSheet(sink, sheet);
}

// The loading screen's own digits, kept with the other sheets so they share one look.
void MakeLoadingDigits(AssetSink& sink) {
    MakeSheet(sink,
              {"data\\LoadScreen\\LS_Number_32x56.png", 32, 56, palette::kTeal, palette::kTeal.WithAlpha(0.8), true});
}
