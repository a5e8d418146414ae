// The loading screen: background with the bar trough and lamp labels, the
// one-pixel bar column, the lamps and the percentage digits.
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"
#include "picture_words.h"

// Declared outside the unnamed namespace on purpose: inside it, the name would mean a separate
// internal function and the call in GenerateLoadingImages would not link.
void MakeLoadingDigits(AssetSink& sink);  // art_digits.cpp

namespace {

// Where the game draws the bar, digits and lamps.
constexpr int kBarX = 143, kBarY = 440, kBarWidth = 600, kBarHeight = 10;
constexpr int kDigitsRight = 309, kDigitsY = 336;
// Lamp i has its top at kLampY + i * kLampStep, so the six start at y 120, 220 and so on to 620.
// At 50 px high they leave 50 px between them for the labels.
constexpr int kLampX = 840, kLampY = 120, kLampStep = 100, kLampWidth = 420, kLampHeight = 50;

// The row index is the lamp's place from the top, so reordering rows moves a label to another
// lamp. LampColumn loops to a literal 6, which has to match the row count.
const char* const kLampLabels[6][2] = {
    {"GRAPHICS", "画像データ"}, {"AUDIO", "音声データ"}, {"ARMAMENT", "武装データ"},
    {"HOSTILES", "敵性データ"}, {"INTERFACE", "操作系"}, {"ALL SYSTEMS", "全システム"},
};

// The gradient and glow helpers set the source, and the cairo_paint after each one lays it down.
// The first paint is opaque and covers the canvas, so this has to run before the other drawing
// steps.
void Backdrop(cairo_t* cr, int w, int h) {
    VerticalGradient(cr, 0, h, {0.035, 0.047, 0.063}, {0.012, 0.016, 0.024});
    cairo_paint(cr);
    TechGrid(cr, 0, 0, w, h, 40, palette::kTeal.WithAlpha(0.035));
    RadialGlowFill(cr, 420, 400, 520, palette::kTeal.WithAlpha(0.08), palette::kTeal.WithAlpha(0));
    cairo_paint(cr);
}

void BarTrough(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    SoftShadow(
        canvas,
        [](cairo_t* lc) {
            cairo_rectangle(lc, kBarX - 6, kBarY - 6, kBarWidth + 12, kBarHeight + 12);
            cairo_fill(lc);
        },
        palette::kTeal.WithAlpha(0.25), 10);
    // The trough is 4 px larger than the bar on each side: x 139 to 747, y 436 to 454.
    cairo_rectangle(cr, kBarX - 4, kBarY - 4, kBarWidth + 8, kBarHeight + 8);
    SetColour(cr, palette::kVoid);
    // Preserving the path lets the stroke below outline the same rectangle; a plain fill would
    // clear it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kTealDim);
    cairo_stroke(cr);
    // Tick marks every 10 percent.
    for (int i = 0; i <= 10; ++i) {
        // Half a pixel centres the 1 px line on a pixel column, which keeps it sharp. Tick 5 falls
        // at 143 + 300 + 0.5 = 443.5.
        const double x = kBarX + i * kBarWidth / 10.0 + 0.5;
        cairo_move_to(cr, x, kBarY + kBarHeight + 6);
        // Ticks 0, 5 and 10 are 10 px long and the rest 5 px, so the long ones stand over the 0,
        // 50 and 100 labels.
        cairo_line_to(cr, x, kBarY + kBarHeight + (i % 5 == 0 ? 16 : 11));
    }
    cairo_stroke(cr);
    for (int i = 0; i <= 100; i += 50)
        DrawText(cr, std::to_string(i), kBarX + i * kBarWidth / 100.0, kBarY + kBarHeight + 30,
                 {11, palette::kTextMuted, false, 0, Align::Centre});
}

void Titles(Canvas& canvas, const PictureLanguage& language) {
    cairo_t* cr = canvas.cr();
    GlowText(canvas, "NOW LOADING", kBarX, 250, {44, palette::kText, true, 6}, 8, 0.35);
    DrawWords(cr, language, "ロード中 ― 作戦データを展開しています", kBarX + 2, 282, {16, palette::kTextMuted},
              kBarWidth);
    Brackets(cr, kBarX - 30, 190, 660, 300, 18, palette::kTealDim, 2);
    // The percent sign is part of the background, 8 px right of kDigitsRight, so digits ending at
    // that edge never need to carry it.
    GlowText(canvas, "%", kDigitsRight + 8, kDigitsY + 48, {34, palette::kTeal, true}, 6);
    DrawText(cr, "KRVD -Osterwyn-  TRIAL EDITION", kBarX, 640, {14, palette::kTextMuted, false, 2});
    DrawText(cr, "体験版", kBarX, 662, {14, palette::kTealDim});
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kTealDim);
    cairo_move_to(cr, kBarX, 620.5);
    // This rule matches the bar's width through a literal 600; a change to kBarWidth has to be
    // repeated here.
    cairo_line_to(cr, kBarX + 600, 620.5);
    cairo_stroke(cr);
}

void LampColumn(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    Panel(cr, kLampX - 20, kLampY - 72, kLampWidth + 36, 6 * kLampStep + 14, 16, palette::kTealDim, 0.55);
    DrawText(cr, "SYSTEM LINK STATUS", kLampX, kLampY - 46, {14, palette::kTeal, true, 3});
    for (int i = 0; i < 6; ++i) {
        // Labels sit 9 px above their lamp's top edge: the first at y 111, the last at 611.
        const double y = kLampY + i * kLampStep - 9;
        DrawText(cr, std::string("0") + std::to_string(i + 1) + "  " + kLampLabels[i][0], kLampX + 6, y,
                 {13, palette::kText, true, 2});
        DrawText(cr, kLampLabels[i][1], kLampX + kLampWidth - 6, y, {12, palette::kTextMuted, false, 0, Align::Right});
    }
}

void MakeBackground(AssetSink& sink) {
    // The drawing is passed as a callback that takes the language, so a form is built from an
    // empty canvas in one call and the four steps must paint the whole picture, back to front.
    AddPictureForms(sink, "data\\LoadScreen\\LS_BackGround.png", {1280, 720},
                    [](Canvas& canvas, const PictureLanguage& language) {
                        Backdrop(canvas.cr(), 1280, 720);
                        BarTrough(canvas);
                        Titles(canvas, language);
                        LampColumn(canvas);
                    });
}

void MakeBar(AssetSink& sink) {
    // The gradient varies with y alone, so one column holds the bar's full look and can be widened
    // to any length.
    Canvas canvas(1, kBarHeight);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, kBarHeight);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, 0.55, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgb(gradient, 0.45, 0.17, 0.85, 0.78);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, 0.05, 0.35, 0.33);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this releases just the one made by
    // the create call.
    cairo_pattern_destroy(gradient);
    AddImage(sink, "data\\LoadScreen\\LS_Bar.png", canvas);
}

void DrawLamp(Canvas& canvas, bool lit) {
    cairo_t* cr = canvas.cr();
    const Rgba accent = lit ? palette::kTeal : palette::kSlateLight;
    if (lit) {
        SoftShadow(
            canvas,
            [](cairo_t* lc) {
                ChamferPath(lc, 4, 4, kLampWidth - 8, kLampHeight - 8, 8);
                cairo_fill(lc);
            },
            palette::kTeal.WithAlpha(0.45), 6);
    }
    Panel(cr, 3, 3, kLampWidth - 6, kLampHeight - 6, 8, accent, 0.95);
    // The indicator light.
    const double cx = 28, cy = kLampHeight / 2.0;
    if (lit) {
        RadialGlowFill(cr, cx, cy, 18, palette::kTeal.WithAlpha(0.8), palette::kTeal.WithAlpha(0));
        cairo_arc(cr, cx, cy, 18, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    SetColour(cr, lit ? Rgba{0.75, 1.0, 0.97} : palette::kGunmetal);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, accent);
    cairo_stroke(cr);
    // Segment strip.
    for (int s = 0; s < 16; ++s) {
        // Segments are 9 px wide with 4 px gaps; the last runs from x 251 to 260, clear of the
        // right-aligned word.
        cairo_rectangle(cr, 56 + s * 13, cy - 5, 9, 10);
        SetColour(cr, accent, lit ? 0.85 : 0.35);
        cairo_fill(cr);
    }
    DrawText(cr, lit ? "ONLINE" : "STANDBY", kLampWidth - 22, cy + 6,
             {17, lit ? palette::kTeal : palette::kTextMuted, true, 3, Align::Right});
}

void MakeLamps(AssetSink& sink) {
    Canvas canvas(kLampWidth, kLampHeight * 2);
    // Row 0 is the standby lamp and row 1 the lit one, stacked in a 420 by 100 sheet.
    ComposeGrid(canvas, 1, 2, kLampWidth, kLampHeight, [](Canvas& lamp, int frame) { DrawLamp(lamp, frame == 1); });
    AddGridImage(sink, "data\\LoadScreen\\LS_connecter.png", canvas, 1, 2);
}

}  // namespace

// The steps share nothing but the sink; each picture made above is drawn on its own canvas and
// handed over when finished.
void GenerateLoadingImages(AssetSink& sink) {
    MakeBackground(sink);
    MakeBar(sink);
    MakeLamps(sink);
    MakeLoadingDigits(sink);
}
