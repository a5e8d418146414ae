// Front-end screens: the three start-up logos, the maker's emblem, the title,
// Config and Help screens and their buttons, cells and hit boxes.
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"
#include "pad_buttons.h"
#include "picture_words.h"

namespace {

constexpr int kW = 1280, kH = 720;
// Who made the game, as the first logo and the title's corner sign it.
constexpr const char* kMakerName = "TEAM OSTERWYN";

// Paints an opaque full-screen base: gradient, grid, one haze glow at the given point, then 40
// faint streaks. The seed drives the streaks, so screens with different seeds get different
// patterns. It covers whatever was on the canvas, so call it first.
void Backdrop(Canvas& canvas, uint32_t seed, const Rgba& haze, double hazeX, double hazeY) {
    cairo_t* cr = canvas.cr();
    VerticalGradient(cr, 0, kH, {0.04, 0.05, 0.065}, {0.01, 0.015, 0.02});
    cairo_paint(cr);
    TechGrid(cr, 0, 0, kW, kH, 48, palette::kTeal.WithAlpha(0.03));
    RadialGlowFill(cr, hazeX, hazeY, 700, haze, haze.WithAlpha(0));
    cairo_paint(cr);
    Rng rng(seed);
    cairo_set_line_width(cr, 1);
    for (int s = 0; s < 40; ++s) {
        // The declarators are evaluated left to right, so y, x and length draw from the generator
        // in a fixed order; swapping them changes the picture. Starting x as low as -200 lets
        // streaks enter from the left edge, and the half pixel keeps the 1 px line sharp.
        const double y = std::floor(rng.Range(0, kH)) + 0.5, x = rng.Range(-200, kW), l = rng.Range(60, 400);
        SetColour(cr, palette::kTeal, rng.Range(0.03, 0.1));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + l, y);
        // Stroked inside the loop because each streak has its own alpha; one stroke at the end
        // would give them all the last one.
        cairo_stroke(cr);
    }
}

// The maker's emblem: a ring of segments round a double chevron. Symmetric so it spins well.
void Emblem(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_width(cr, r * 0.06);
    SetColour(cr, palette::kTeal);
    for (int k = 0; k < 6; ++k) {
        // Without a new sub-path, cairo_arc would draw a straight line from the end of the
        // previous segment and close the gaps.
        cairo_new_sub_path(cr);
        // Each segment covers a sixth of the circle less 0.12 radians at both ends, which leaves a
        // gap of 0.24 radians, about 14 degrees, between neighbours.
        cairo_arc(cr, cx, cy, r * 0.9, k * M_PI / 3 + 0.12, (k + 1) * M_PI / 3 - 0.12);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.02);
    cairo_arc(cr, cx, cy, r * 0.75, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int k = 0; k < 2; ++k) {
        // The second chevron sits 0.28 r lower. The first one's tip ends 0.5 r below its top and
        // the second one's inner notch is at 0.28 + 0.32 = 0.6 r, so 0.1 r of space separates them
        // at the centre.
        const double top = cy - r * 0.42 + k * r * 0.28;
        cairo_move_to(cr, cx - r * 0.48, top);
        cairo_line_to(cr, cx, top + r * 0.5);
        cairo_line_to(cr, cx + r * 0.48, top);
        cairo_line_to(cr, cx + r * 0.34, top);
        cairo_line_to(cr, cx, top + r * 0.32);
        cairo_line_to(cr, cx - r * 0.34, top);
        cairo_close_path(cr);
        SetColour(cr, k == 0 ? palette::kText : palette::kTeal);
        cairo_fill(cr);
    }
}

void MakeEmblem(AssetSink& sink) {
    // With r = 116 the ring's outer edge is 104.4 + 3.5, or about 108 px from the centre, which
    // leaves some 20 px for the blur before the image edge.
    Canvas canvas(256, 256);
    SoftShadow(
        canvas, [](cairo_t* lc) { Emblem(lc, 128, 128, 116); }, palette::kTeal.WithAlpha(0.5), 8);
    // Drawn a second time, now sharp, over the blurred copy; in the other order the glow would lie
    // on top of the emblem.
    Emblem(canvas.cr(), 128, 128, 116);
    AddImage(sink, "data\\Image\\sys\\VELLOGO.png", canvas);
}

// Each logo has its own block and canvas, so nothing carries over from one to the next. All three
// start with a full black paint, which leaves no clear pixels behind the text.
void MakeLogos(AssetSink& sink) {
    {
        Canvas canvas(kW, kH);
        SetColour(canvas.cr(), {0, 0, 0});
        cairo_paint(canvas.cr());
        SoftShadow(
            canvas, [](cairo_t* lc) { Emblem(lc, 640, 300, 110); }, palette::kTeal.WithAlpha(0.5), 12);
        Emblem(canvas.cr(), 640, 300, 110);
        GlowText(canvas, kMakerName, 640, 480, {40, palette::kText, true, 16, Align::Centre}, 8, 0.3);
        DrawText(canvas.cr(), "presents", 640, 512, {14, palette::kTextMuted, false, 6, Align::Centre});
        AddImage(sink, "data\\Image\\bg\\Logo01.png", canvas);
    }
    {
        Canvas canvas(kW, kH);
        cairo_t* cr = canvas.cr();
        SetColour(cr, {0, 0, 0});
        cairo_paint(cr);
        DrawText(cr, "BUILT WITH", 640, 280, {14, palette::kTextMuted, true, 8, Align::Centre});
        const char* const libs[4] = {"SDL2", "libpng", "libvorbis", "cairo"};
        for (int i = 0; i < 4; ++i) {
            // Panel centres fall at 310, 530, 750 and 970. With 190 px panels the row runs from x
            // 215 to 1065, centred on 640; a fifth entry would need a new start and step.
            const double x = 310 + i * 220;
            Panel(cr, x - 95, 310, 190, 90, 10, palette::kTealDim, 0.9);
            DrawText(cr, libs[i], x, 365, {26, palette::kText, true, 2, Align::Centre});
        }
        DrawText(cr, "IPA Gothic font  ·  fonts by IPA", 640, 460, {13, palette::kTextMuted, false, 3, Align::Centre});
        AddImage(sink, "data\\Image\\bg\\Logo02.png", canvas);
    }
    {
        Canvas canvas(kW, kH);
        cairo_t* cr = canvas.cr();
        SetColour(cr, {0, 0, 0});
        cairo_paint(cr);
        GlowText(canvas, "TRIAL EDITION", 640, 300, {48, palette::kAmber, true, 14, Align::Centre}, 10, 0.4);
        DrawText(cr, "体験版", 640, 350, {28, palette::kText, false, 12, Align::Centre});
        // The last field picks the proportional cut, as HelpSection does for its sentences.
        const TextStyle prose{17, palette::kTextMuted, false, 0, Align::Centre, true};
        DrawText(cr, "The title leads to the tutorial operation. Free battles and the story start with", 640, 420,
                 prose);
        DrawText(cr, "osterwyn --free-battle and osterwyn --story.", 640, 444, prose);
        DrawText(cr, "タイトルからはチュートリアル作戦を、フリーバトルとストーリーは上記のオプションで起動できます。",
                 640, 476, {15, palette::kTextMuted, false, 0, Align::Centre});
        AddImage(sink, "data\\Image\\bg\\Logo03.png", canvas);
    }
}

void MakeTitleBackground(AssetSink& sink) {
    Canvas canvas(kW, kH);
    Backdrop(canvas, 11, palette::kTeal.WithAlpha(0.12), 450, 140);
    cairo_t* cr = canvas.cr();
    // A city skyline low on the horizon behind the menu.
    Rng rng(12);
    SetColour(cr, {0.06, 0.08, 0.1});
    // x advances by the building's own width, at least 30, so the loop ends; the last building may
    // run past the right edge, where it is clipped.
    for (double x = 0; x < kW;) {
        const double w = rng.Range(30, 90), h = rng.Range(60, 220);
        // The height h + 250 puts each foot at 470 + 250 = 720, the bottom of the screen, whatever
        // h is: h = 60 spans 410 to 720 and h = 220 spans 250 to 720. Taking 4 px off the width
        // leaves a gap to the next building.
        cairo_rectangle(cr, x, 470 - h, w - 4, h + 250);
        x += w;
    }
    cairo_fill(cr);
    SetColour(cr, palette::kAmber, 0.35);
    for (int l = 0; l < 120; ++l) {
        // Rounding down to whole pixels keeps each 2 by 2 light crisp instead of smeared over its
        // neighbours.
        cairo_rectangle(cr, std::floor(rng.Range(0, kW)), std::floor(rng.Range(270, 460)), 2, 2);
    }
    cairo_fill(cr);
    // Fades from clear at y 380 to 0.95 opaque at 720, dimming the lower buildings and lights
    // behind the menu. It has to come after both, or they would stand out over it.
    VerticalGradient(cr, 380, 720, {0.01, 0.015, 0.02, 0}, {0.01, 0.015, 0.02, 0.95});
    cairo_paint(cr);
    AddImage(sink, "data\\Image\\bg\\aa_aa_01.png", canvas);
}

// The title lettering over the title background; everything else is clear.
void MakeTitleOverlay(AssetSink& sink) {
    // No backdrop is painted, so that this picture can be laid over the title background and let
    // it show through.
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    GlowText(canvas, "KRVD", 580, 170, {110, palette::kText, true, 18}, 14, 0.35);
    GlowText(canvas, "-Osterwyn-", 586, 228, {44, palette::kTeal, true, 8}, 10, 0.5);
    // The badge spans x 590 to 776; its text is centred at 590 + 93 = 683.
    ChamferPath(cr, 590, 250, 186, 36, 8);
    SetColour(cr, palette::kAmber, 0.9);
    cairo_fill(cr);
    DrawText(cr, "体験版  TRIAL", 683, 275, {18, palette::kVoid, true, 3, Align::Centre});
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kTeal, 0.7);
    cairo_move_to(cr, 580, 300.5);
    cairo_line_to(cr, 1220, 300.5);
    cairo_stroke(cr);
    DrawText(cr, "TACTICAL ARENA OPERATIONS", 1220, 322, {12, palette::kTextMuted, true, 5, Align::Right});
    DrawText(cr, std::string("© ") + kMakerName, 1250, 705, {11, palette::kTextMuted, false, 2, Align::Right});
    AddImage(sink, "data\\Image\\bg\\aa_aa_02.png", canvas);
}

// The row index is also the frame number in the button sheet, so the order here fixes which frame
// shows which entry.
const char* const kTitleLabels[4][2] = {
    {"TUTORIAL", "チュートリアル"}, {"CONFIG", "設定"}, {"HELP", "ヘルプ"}, {"EXIT", "終了"}};

// Labels are drawn 25 px left of their place and slide in when hovered, so they start 25 px in.
void MakeTitleButtons(AssetSink& sink) {
    Canvas labels(325, 200);
    // Frame i becomes row i of a one-column sheet. Coordinates in the callback are relative to the
    // 325 by 50 frame, not to the sheet.
    ComposeGrid(labels, 1, 4, 325, 50, [](Canvas& frame, int i) {
        cairo_t* cr = frame.cr();
        cairo_move_to(cr, 62, 16);
        cairo_line_to(cr, 72, 25);
        cairo_line_to(cr, 62, 34);
        cairo_set_line_width(cr, 3);
        SetColour(cr, palette::kTeal);
        cairo_stroke(cr);
        GlowText(frame, kTitleLabels[i][0], 86, 33, {22, palette::kText, true, 4}, 5, 0.3);
        DrawText(cr, kTitleLabels[i][1], 318, 32, {12, palette::kTextMuted, false, 0, Align::Right});
    });
    AddGridImage(sink, "data\\Image\\sys\\Button_Title.png", labels, 1, 4);

    Canvas stripes(kW, 200);
    // The four stripes are identical, so the frame number is left unnamed.
    ComposeGrid(stripes, 1, 4, kW, 50, [](Canvas& frame, int) {
        cairo_t* cr = frame.cr();
        cairo_rectangle(cr, 0, 3, kW, 44);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 700, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.03, 0.04, 0.05, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 0.03, 0.04, 0.05, 0.6);
        // The stripe fades out at x 700. A cairo linear gradient extends its end colour by
        // default, so the rest of the 1280 px stays clear.
        cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.04, 0.05, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // A one-pixel underline on the stripe's bottom row, y 46 to 47, as a filled rectangle,
        // which needs no half-pixel offset.
        cairo_rectangle(cr, 0, 46, 520, 1);
        SetColour(cr, palette::kTeal, 0.5);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 3, 6, 44);
        SetColour(cr, palette::kTeal, 0.8);
        cairo_fill(cr);
    });
    AddGridImage(sink, "data\\Image\\sys\\Button_Title_Table.png", stripes, 1, 4);
}

// Makes two sheets with the same four rows, the buttons and their glow outlines, plus one hit box
// of a button frame's size. Row 3, BACK, is amber in both sheets; the others are teal.
void MakeCommonButtons(AssetSink& sink) {
    const char* const labels[4][2] = {{"OK", "決定"}, {"START", "開始"}, {"NEXT", "次へ"}, {"BACK", "戻る"}};
    Canvas buttons(130, 224);
    ComposeGrid(buttons, 1, 4, 130, 56, [&](Canvas& frame, int i) {
        cairo_t* cr = frame.cr();
        Panel(cr, 2, 4, 126, 48, 10, i == 3 ? palette::kAmber : palette::kTeal, 0.95);
        DrawText(cr, labels[i][0], 65, 30, {18, palette::kText, true, 4, Align::Centre});
        DrawText(cr, labels[i][1], 65, 45, {10, palette::kTextMuted, false, 2, Align::Centre});
    });
    AddGridImage(sink, "data\\Image\\sys\\button_Common.png", buttons, 1, 4);

    // Glow frames are 140 by 66 against 130 by 56, 5 px more on each side for the blur. Placed 5
    // px up and left of a button, the glow's outline follows the panel 2 px inside its edge.
    Canvas glows(140, 264);
    ComposeGrid(glows, 1, 4, 140, 66, [&](Canvas& frame, int i) {
        const Rgba colour = i == 3 ? palette::kAmber : palette::kTeal;
        SoftShadow(
            frame,
            [](cairo_t* lc) {
                ChamferPath(lc, 8, 10, 124, 46, 10);
                // The blurred layer is drawn through its own context, so the width is set here and
                // again below for the sharp outline.
                cairo_set_line_width(lc, 4);
                cairo_stroke(lc);
            },
            colour.WithAlpha(0.9), 6);
        ChamferPath(frame.cr(), 9, 11, 122, 44, 10);
        cairo_set_line_width(frame.cr(), 1.5);
        SetColour(frame.cr(), colour);
        cairo_stroke(frame.cr());
    });
    AddGridImage(sink, "data\\Image\\sys\\button_Common_Effect.png", glows, 1, 4);
    AddHitBox(sink, "data\\Image\\sys\\button_Common_Hitbox.png", 130, 56);
}

// Config layout: volume rows at y 320, 407, 494, cells from x 240 every 35 px.
constexpr int kCellX = 240, kCellStep = 35, kCellW = 30, kCellH = 44;
constexpr int kRowY[3] = {320, 407, 494};

// Draws one volume cell: kind 1 is lit with a gradient, kind 2 is dark with a red outline and the
// silent mark, and any other value gives the dark empty cell.
void Cell(AssetSink& sink, const char* path, int kind) {
    Canvas canvas(kCellW, kCellH);
    cairo_t* cr = canvas.cr();
    // The 1.5 px outline is centred on this path, so its outer edge is 0.75 px from the image edge
    // and is not cut off.
    ChamferPath(cr, 1.5, 1.5, kCellW - 3, kCellH - 3, 5);
    if (kind == 1) {
        VerticalGradient(cr, 0, kCellH, {0.55, 1.0, 0.95}, palette::kTeal);
        cairo_fill_preserve(cr);
        // Replaces the gradient as the source, so that the shared stroke below draws a plain teal
        // outline.
        SetColour(cr, palette::kTeal);
    } else {
        SetColour(cr, palette::kVoid, 0.8);
        cairo_fill_preserve(cr);
        SetColour(cr, kind == 2 ? palette::kRed : palette::kSteel);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (kind == 2) {  // the silent mark: a struck-through speaker
        cairo_move_to(cr, 8, 18);
        cairo_line_to(cr, 12, 18);
        cairo_line_to(cr, 17, 13);
        cairo_line_to(cr, 17, 31);
        cairo_line_to(cr, 12, 26);
        cairo_line_to(cr, 8, 26);
        cairo_close_path(cr);
        SetColour(cr, palette::kRed);
        cairo_fill(cr);
        cairo_move_to(cr, 6, 34);
        cairo_line_to(cr, 24, 10);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    AddImage(sink, path, canvas);
}

// Takes the top of a row's cells as y. Name and subtitle end 24 px left of the first cell, and the
// two scale figures are centred above cells 0 and 10, at x 255 and 605.
void ConfigLabel(cairo_t* cr, double y, const char* label, const char* sub, const char* scale) {
    DrawText(cr, label, kCellX - 24, y + 22, {18, palette::kText, true, 3, Align::Right});
    DrawText(cr, sub, kCellX - 24, y + 40, {11, palette::kTextMuted, false, 1, Align::Right});
    DrawText(cr, "0", kCellX + kCellW / 2.0, y - 6, {10, palette::kTextMuted, true, 0, Align::Centre});
    DrawText(cr, scale, kCellX + 10 * kCellStep + kCellW / 2.0, y - 6,
             {10, palette::kTextMuted, true, 0, Align::Centre});
}

// Draws the fixed parts of the Config screen and leaves the space around the panels clear, since
// MakeConfigBackground makes the backdrop as a separate image. Cells and live values are not
// drawn, just the places for them.
void DrawConfigTable(Canvas& canvas, const PictureLanguage& language) {
    cairo_t* cr = canvas.cr();
    GlowText(canvas, "CONFIG", 60, 110, {48, palette::kText, true, 12}, 8, 0.35);
    DrawText(cr, "設定", 64, 140, {18, palette::kTeal, false, 8});
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kTeal);
    cairo_move_to(cr, 60, 160.5);
    cairo_line_to(cr, 1220, 160.5);
    cairo_stroke(cr);
    Panel(cr, 30, 250, 630, 320, 14, palette::kTealDim, 0.75);
    DrawText(cr, "SOUND  サウンド", 50, 282, {14, palette::kTeal, true, 3});
    ConfigLabel(cr, kRowY[0], "MUSIC", "音楽", "100");
    ConfigLabel(cr, kRowY[1], "EFFECTS", "効果音", "100");
    ConfigLabel(cr, kRowY[2], "MASTER", "全体音量", "250");
    // Screen noise switch and its two cells at (1070, 260) and (1140, 260).
    Panel(cr, 770, 200, 480, 140, 14, palette::kTealDim, 0.75);
    // Each word is centred on its cell: 1070 + 15 and 1140 + 15, half of the 30 px cell width.
    DrawText(cr, "OFF", 1085, 322, {11, palette::kTextMuted, true, 1, Align::Centre});
    DrawText(cr, "ON", 1155, 322, {11, palette::kTextMuted, true, 1, Align::Centre});
    // Sensitivity: minus at (840, 551), plus at (1174, 551), digits 950..1100 at y 500.
    Panel(cr, 770, 410, 480, 260, 14, palette::kTealDim, 0.75);
    DrawText(cr, "MOUSE SENSITIVITY", 790, 440, {14, palette::kTeal, true, 3});
    DrawWords(cr, language, "マウス感度  ( [ ] キーでも変更可 )", 790, 460, {11, palette::kTextMuted}, 440);
    for (double x : {840.0, 1174.0}) {
        // The plate repeats the shape from MakeSensitivityButtons, inset 1 px from (x, 551), so
        // the highlighted 36 by 70 frame covers it exactly when placed there. Move one and the
        // other has to follow.
        ChamferPath(cr, x + 1, 552, 34, 68, 6);
        SetColour(cr, palette::kSlate);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        SetColour(cr, palette::kSteel);
        cairo_stroke(cr);
    }
    // The sign is at (840 + 18, 551 + 46), the same offset as in the highlighted button, so it
    // does not jump when the two are swapped.
    DrawText(cr, "−", 858, 597, {28, palette::kText, true, 0, Align::Centre});
    DrawText(cr, "+", 1192, 597, {28, palette::kText, true, 0, Align::Centre});
    DrawText(cr, "%", 1104, 640, {22, palette::kTeal, true});
}

void MakeNoiseSwitch(AssetSink& sink) {
    // The size also carries the grid, 2 columns by 1 row, because the callback composes the frames
    // itself and AddGridImage is not called.
    AddPictureForms(sink, "data\\Image\\sys\\DNoise_Button.png", {408, 80, 2, 1},
                    [](Canvas& canvas, const PictureLanguage& language) {
                        // Column 0 is the off state and column 1 the on state; the frame number is
                        // used directly as the flag.
                        ComposeGrid(canvas, 2, 1, 204, 80, [&](Canvas& frame, int on) {
                            cairo_t* cr = frame.cr();
                            Panel(cr, 2, 4, 200, 72, 10, on ? palette::kTeal : palette::kSteel, 0.95);
                            DrawText(cr, "SCREEN NOISE", 16, 32, {14, palette::kText, true, 2});
                            DrawWords(cr, language, "低体力時のノイズ演出", 16, 52, {10, palette::kTextMuted}, 172);
                            DrawText(cr, on ? "ON" : "OFF", 188, 66,
                                     {14, on ? palette::kTeal : palette::kTextMuted, true, 2, Align::Right});
                        });
                    });
}

void MakeSensitivityButtons(AssetSink& sink) {
    Canvas canvas(72, 70);
    // Column 0 is minus and column 1 is plus, in the same left-to-right order as on the Config
    // screen.
    ComposeGrid(canvas, 2, 1, 36, 70, [](Canvas& frame, int plus) {
        cairo_t* cr = frame.cr();
        ChamferPath(cr, 1, 1, 34, 68, 6);
        SetColour(cr, palette::kTeal, 0.3);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColour(cr, palette::kTeal);
        cairo_stroke(cr);
        DrawText(cr, plus ? "+" : "−", 18, 46, {28, palette::kWhite, true, 0, Align::Centre});
    });
    AddGridImage(sink, "data\\Image\\sys\\MSens_HitButton.png", canvas, 2, 1);
    AddHitBox(sink, "data\\Image\\sys\\MSens_HitBox.png", 36, 70);
}

// Key lines keep the fixed-width cut; sentences (`prose`) take the proportional one.
void HelpSection(cairo_t* cr, double x, double y, const char* title, const char* const lines[][2], int count,
                 bool prose) {
    Panel(cr, x, y, 560, 60 + count * 44, 14, palette::kTealDim, 0.8);
    DrawText(cr, title, x + 20, y + 32, {16, palette::kTeal, true, 3});
    for (int i = 0; i < count; ++i) {
        // The main line goes through DrawPromptLine because the pad table marks buttons in braces,
        // such as {LS}. The second column uses plain DrawText, so its strings name buttons in
        // ordinary letters.
        DrawPromptLine(cr, lines[i][0], x + 24, y + 68 + i * 44,
                       {15, palette::kText, true, prose ? 0.0 : 1.0, Align::Left, prose});
        DrawText(cr, lines[i][1], x + 24, y + 86 + i * 44, {12, palette::kTextMuted});
    }
}

// Builds one complete Help picture for one kind of prompt. The two kinds differ in the controls
// table and the output path; backdrop, heading and rules are the same.
void MakeHelpScreen(AssetSink& sink, Prompts prompts) {
    Canvas canvas(kW, kH);
    Backdrop(canvas, 21, palette::kTeal.WithAlpha(0.08), 900, 300);
    cairo_t* cr = canvas.cr();
    GlowText(canvas, "HELP", 60, 90, {44, palette::kText, true, 12}, 8, 0.35);
    DrawText(cr, "ヘルプ", 64, 118, {16, palette::kTeal, false, 6});
    const char* const keys[][2] = {
        {"W A S D  —  move    SHIFT  —  walk", "移動 ／ SHIFT を押しながらで歩き"},
        {"MOUSE  —  aim    LEFT CLICK  —  fire", "マウスで照準 ／ 左クリックで射撃"},
        {"SPACE or R  —  reload", "リロード"},
        {"RIGHT CLICK or 1 / 2  —  switch weapon", "武器の切り替え"},
        {"C  —  position skill (gauge full)", "スキルゲージ最大でポジションスキル発動"},
        {"ESC  —  pause    [ ]  —  mouse sensitivity", "ポーズメニュー ／ マウス感度"},
    };
    // The pad has no sensitivity of its own; its last line tells the menus' buttons instead.
    const char* const pad[][2] = {
        {"{LS}  —  move    {LT}  —  walk", "左スティックで移動 ／ LT を押しながらで歩き"},
        {"{RS}  —  aim    {RT}  —  fire", "右スティックで照準 ／ RT で射撃"},
        {"{X}  —  reload", "リロード"},
        {"{Y} or {RB} or {DPAD-LR}  —  switch weapon", "武器の切り替え"},
        {"{LB} or {A}  —  position skill (gauge full)", "スキルゲージ最大でポジションスキル発動"},
        {"{START}  —  pause    {A} {B}  —  choose, back", "ポーズメニュー ／ メニューで決定・戻る"},
    };
    const char* const rules[][2] = {
        {"Reach the kill target before time runs out", "制限時間内に目標数の敵を倒す"},
        {"Kills add time; chains build the combo", "撃破で時間延長 ／ 連続撃破でコンボ"},
        {"Supplies: H health · S skill · A ammo", "サプライ：H 体力 ／ S スキル ／ A 弾薬"},
        {"The clock stops while a skill runs", "スキル発動中は時間が停止"},
        {"Rank from SS to C on the result board", "結果画面で SS 〜 C のランク評価"},
    };
    // The literal 6 serves both tables, so a row added to keys or pad has to be matched in the
    // other and in this count.
    HelpSection(cr, 40, 150, "CONTROLS  操作", prompts == Prompts::Keys ? keys : pad, 6, false);
    HelpSection(cr, 660, 150, "RULES  ルール", rules, 5, true);
    AddImage(sink, PromptsPath("data\\Image\\bg\\HelpScreen.png", prompts), canvas);
}

void MakeConfigBackground(AssetSink& sink) {
    Canvas canvas(kW, kH);
    Backdrop(canvas, 31, palette::kTeal.WithAlpha(0.1), 300, 600);
    AddImage(sink, "data\\Image\\bg\\aa_bb_01.png", canvas);
}

}  // namespace

// Hands each front-end picture to the sink. The layered screens go in as separate images, so the
// title's backdrop, lettering, stripes and labels, or the Config backdrop and table, can be
// changed on their own if their positions still agree.
void GenerateMenuImages(AssetSink& sink) {
    MakeLogos(sink);
    MakeEmblem(sink);
    MakeTitleBackground(sink);
    MakeTitleOverlay(sink);
    MakeTitleButtons(sink);
    // Smaller than the 325 by 50 label frame, so the hit area is not the full size of the picture.
    AddHitBox(sink, "data\\Image\\sys\\Button_Title_Hitbox.png", 270, 48);
    MakeCommonButtons(sink);
    // The number in each name is the kind passed to Cell: 0 empty, 1 lit, 2 silent.
    Cell(sink, "data\\Image\\sys\\Vol_0.png", 0);
    Cell(sink, "data\\Image\\sys\\Vol_1.png", 1);
    Cell(sink, "data\\Image\\sys\\Vol_2.png", 2);
    AddPictureForms(sink, "data\\Image\\sys\\config_table.png", {kW, kH}, DrawConfigTable);
    MakeNoiseSwitch(sink);
    MakeSensitivityButtons(sink);
    MakeConfigBackground(sink);
    for (Prompts prompts : kEveryPrompts) MakeHelpScreen(sink, prompts);
}
