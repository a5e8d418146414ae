// Full-screen battle images: the arena floor, the fade and tint overlays, the
// captions that open and close a battle, the skill cut-in, the result board
// with its ranks, and the death screen.
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"
#include "pad_buttons.h"
#include "picture_words.h"

namespace {

// Draws the battle's full-screen pictures with cairo and hands each finished canvas to the asset
// sink under its output path. GenerateScreenImages, at the bottom, is the one entry point; it
// calls the makers in turn, and none reads what another drew, because each makes its own canvas
// and, where it scatters marks, its own generator with a fixed seed. Small helpers add a vignette,
// stripe, board row or tray to a context they are given, so the order of calls inside a maker
// decides what lies on top. Coordinates are screen pixels, and several match places where the game
// later writes digits, emblems or log lines, so moving one side means moving the other.
constexpr int kW = 1280, kH = 720;

// Paints the whole clip with a radial fade centred at (640, 360) in the current user space: clear
// inside innerRadius, edge.a from outerRadius outwards. A corner is about 734 px from the centre,
// so radii of 300 and 820 with alpha 0.55 give it (734 - 300) / 520 × 0.55, about 0.46, and not
// the full 0.55.
void Vignette(cairo_t* cr, const Rgba& edge, double innerRadius, double outerRadius) {
    cairo_pattern_t* g = cairo_pattern_create_radial(kW / 2.0, kH / 2.0, innerRadius, kW / 2.0, kH / 2.0, outerRadius);
    // Both stops carry the same colour, so only the opacity changes along the radius and the fade
    // takes on no second hue.
    cairo_pattern_add_color_stop_rgba(g, 0, edge.r, edge.g, edge.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, edge.a);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to its source, so this drops only the one made here;
    // without it each call would leak a pattern.
    cairo_pattern_destroy(g);
}

void HazardStripe(cairo_t* cr, double x, double y, double w, double h) {
    // A clip can only be narrowed, so without the matching restore everything drawn later would be
    // confined to this strip.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetColour(cr, {0.16, 0.14, 0.08});
    cairo_paint(cr);
    SetColour(cr, {0.55, 0.42, 0.12, 0.55});
    // Each band leans right by h, which makes it 45 degrees. Starting at x - h brings the first
    // band's top corner exactly to x, so the left end has no bare wedge; the clip trims what
    // sticks out. Bands are 12 px wide every 24 px, so paint and gap are equal.
    for (double sx = x - h; sx < x + w + h; sx += 24) {
        cairo_move_to(cr, sx, y + h);
        cairo_line_to(cr, sx + 12, y + h);
        cairo_line_to(cr, sx + 12 + h, y);
        cairo_line_to(cr, sx + h, y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The tutorial arena: steel deck plates under a HUD strip, scuffed and marked.
void MakeArena(AssetSink& sink) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    VerticalGradient(cr, 0, kH, {0.17, 0.19, 0.205}, {0.13, 0.145, 0.16});
    cairo_paint(cr);
    // Plates and scuffs draw from this one stream, so an extra draw in the plate loop would move
    // every scuff after it.
    Rng rng(77);
    // Rows start under the 70 px HUD strip. The ninth begins at y 710 and is cut by the bottom
    // edge, while sixteen columns fill 1280 px exactly. Each plate is inset by 1 px, so a 2 px
    // seam of the base gradient shows between neighbours.
    for (int py = 70; py < kH; py += 80) {
        for (int px = 0; px < kW; px += 80) {
            // One offset is added to all three channels, so plates differ in brightness rather
            // than in tint.
            const double shade = rng.Range(-0.02, 0.02);
            cairo_rectangle(cr, px + 1, py + 1, 78, 78);
            SetColour(cr, {0.17 + shade, 0.19 + shade, 0.205 + shade});
            cairo_fill(cr);
            SetColour(cr, {0.3, 0.33, 0.36, 0.5});
            // Rivets sit 6 px inside the 80 px cell on each side: 6 and 80 - 6 = 74.
            for (double bx : {px + 6.0, px + 74.0})
                for (double by : {py + 6.0, py + 74.0}) {
                    cairo_arc(cr, bx, by, 1.5, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
        }
    }
    // Scuffs and tyre marks.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int s = 0; s < 60; ++s) {
        // Angles from 0 to pi cover every slope a line can have, and their sine is not negative,
        // so a scuff runs level or downwards from its start. With y at least 80 and a round cap of
        // at most 4 px, none reaches the HUD strip. Separate declarators are evaluated in order,
        // which fixes which draw becomes which value.
        const double x = rng.Range(0, kW), y = rng.Range(80, kH), a = rng.Range(0, M_PI), l = rng.Range(20, 90);
        cairo_set_line_width(cr, rng.Range(2, 8));
        SetColour(cr, {0.05, 0.05, 0.06, rng.Range(0.05, 0.15)});
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
        cairo_stroke(cr);
    }
    // Guide lines and the centre marking.
    cairo_set_line_width(cr, 3);
    SetColour(cr, palette::kTeal, 0.12);
    // The centre y of 395 is the middle of the floor, halfway between 70 and 720. Each circle is
    // stroked before the next is begun, because an arc added to a pending path is joined to it by
    // a straight line.
    cairo_arc(cr, 640, 395, 150, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, 640, 395, 40, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, 640, 120);
    cairo_line_to(cr, 640, 670);
    cairo_move_to(cr, 60, 395);
    cairo_line_to(cr, 1220, 395);
    cairo_stroke(cr);
    DrawText(cr, "TRAINING  FIELD", 640, 600, {30, palette::kTeal.WithAlpha(0.12), true, 10, Align::Centre});
    HazardStripe(cr, 0, 70, kW, 14);
    HazardStripe(cr, 0, kH - 14, kW, 14);
    // Comes last so that it darkens plates, markings and stripes alike.
    Vignette(cr, {0, 0, 0, 0.55}, 300, 820);
    AddImage(sink, "data\\Image\\bg\\m_a_00.png", canvas);
}

void MakeBlack(AssetSink& sink) {
    Canvas canvas(kW, kH);
    SetColour(canvas.cr(), {0, 0, 0});
    cairo_paint(canvas.cr());
    AddImage(sink, "data\\Image\\sys\\Black.png", canvas);
}

void MakeLowHealth(AssetSink& sink) {
    Canvas plain(kW, kH);
    // The outer radius lies beyond the corners, which reach (734 - 180) / 580, about 0.95 opacity.
    Vignette(plain.cr(), {0.12, 0.0, 0.01, 1.0}, 180, 760);
    AddImage(sink, "data\\Image\\sys\\BlackScreen.png", plain);

    // Large enough for any scroll (0..720) and sideways jitter (50 px).
    const int w = 1330, h = 1440;
    // The size is the screen plus its travel: 1280 + 50 wide and 720 + 720 high.
    Canvas noisy(w, h);
    cairo_t* cr = noisy.cr();
    for (int copy = 0; copy < 2; ++copy) {
        cairo_save(cr);
        // Half of the 50 px spare width goes to each side, which puts the two gradient centres at
        // (665, 360) and (665, 1080).
        cairo_translate(cr, 25, copy * kH);
        Vignette(cr, {0.1, 0.0, 0.01, 1.0}, 200, 760);
        cairo_restore(cr);
    }
    Rng rng(3);
    for (int y = 0; y < h; y += 3) {
        SetColour(cr, {0, 0, 0, 0.18});
        cairo_rectangle(cr, 0, y, w, 1);
        cairo_fill(cr);
    }
    // A streak may start near the right edge and run up to 260 px past it; the canvas simply cuts
    // it off.
    for (int streak = 0; streak < 420; ++streak) {
        const double y = rng.Range(0, h), x = rng.Range(0, w), l = rng.Range(20, 260);
        SetColour(cr, {0.6, 0.12, 0.1, rng.Range(0.05, 0.25)});
        cairo_rectangle(cr, x, y, l, rng.Range(1, 3));
        cairo_fill(cr);
    }
    AddImage(sink, "data\\Image\\sys\\BlackScreen_noise.png", noisy);
}

void MakeDamageFlash(AssetSink& sink) {
    for (const char* path : {"data\\Image\\sys\\DamEff.png", "data\\Image\\sys\\DamEff_b.png"}) {
        // A canvas for each path, because a second vignette on the same one would add to the first
        // and deepen the red. Both files therefore hold the same picture.
        Canvas canvas(kW, kH);
        Vignette(canvas.cr(), {0.85, 0.05, 0.05, 0.75}, 260, 780);
        AddImage(sink, path, canvas);
    }
}

// The air-strike tint: red edges with speed streaks toward the centre.
void MakeSkillTint(AssetSink& sink) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    Vignette(cr, {0.6, 0.08, 0.05, 0.55}, 250, 760);
    Rng rng(44);
    cairo_set_line_width(cr, 1.5);
    for (int s = 0; s < 140; ++s) {
        // Streaks begin at least 430 px from the centre, which keeps the middle of the view clear.
        // Half the screen height is only 360 px, so those pointing straight up or down fall
        // outside the picture and the visible ones gather at the sides and corners. At angle 0, r0
        // = 500 and r1 = 700 run from x 1140 to 1340, cut at 1280.
        const double a = rng.Range(0, 2 * M_PI), r0 = rng.Range(430, 560), r1 = r0 + rng.Range(80, 240);
        SetColour(cr, {1.0, 0.55, 0.4, rng.Range(0.05, 0.2)});
        cairo_move_to(cr, 640 + std::cos(a) * r0, 360 + std::sin(a) * r0);
        cairo_line_to(cr, 640 + std::cos(a) * r1, 360 + std::sin(a) * r1);
        cairo_stroke(cr);
    }
    AddImage(sink, "data\\Image\\sys\\Blur_r.png", canvas);
}

// A caption across the middle of the screen; the rest stays clear.
void Caption(AssetSink& sink, const char* path, const char* title, const char* subtitle, const Rgba& accent) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    // The rectangle stays pending as the current path while the gradient is built; making a
    // pattern does not touch the path.
    cairo_rectangle(cr, 0, 300, kW, 120);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kW, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    // Stops at 0.2 and 0.8 of 1280 px keep the band at full strength from x 256 to 1024 and let it
    // fade out towards both screen edges.
    cairo_pattern_add_color_stop_rgba(g, 0.2, 0.02, 0.03, 0.04, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.02, 0.03, 0.04, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double y : {300.5, 419.5}) {
        cairo_move_to(cr, 160, y);
        cairo_line_to(cr, 1120, y);
    }
    cairo_set_line_width(cr, 2);
    // Both rules are already in one path, so a single stroke draws them. The accent colours these
    // rules and the subtitle; the title stays white.
    SetColour(cr, accent, 0.9);
    cairo_stroke(cr);
    GlowText(canvas, title, 640, 378, {64, palette::kWhite, true, 14, Align::Centre}, 10, 0.5);
    DrawText(cr, subtitle, 640, 406, {18, accent, false, 8, Align::Centre});
    AddImage(sink, path, canvas);
}

// Row k here, entry k of kSkillColours and frame k of both cut-in sheets belong to the same skill,
// so a reordering must change both arrays together.
const char* const kSkillTitles[4][2] = {
    {"OVERDRIVE", "攻撃強化 ― 命中弾の威力が倍増"},
    {"IRON GUARD", "鉄壁 ― 被弾無効・弾倉自動補給"},
    {"FIELD MEDIC", "応急治療 ― 体力が急速に回復"},
    {"AIR STRIKE", "空爆要請 ― 戦域全体へ爆撃"},
};
const Rgba kSkillColours[4] = {{1.0, 0.45, 0.2}, {0.35, 0.65, 1.0}, {0.35, 0.95, 0.6}, {1.0, 0.3, 0.25}};

// Makes two sheets with the same grid of four 1200 × 300 frames: the coloured bands without words,
// then the words alone. Only the second depends on the language, and frame k of one fits over
// frame k of the other.
void MakeSkillCutIn(AssetSink& sink) {
    Canvas table(1200, 1200);
    ComposeGrid(table, 1, 4, 1200, 300, [](Canvas& frame, int k) {
        cairo_t* cr = frame.cr();
        // Coordinates are local to the frame. The band widens from 120 px at the left (90 to 210)
        // to 210 px at the right (40 to 250).
        cairo_move_to(cr, 0, 90);
        cairo_line_to(cr, 1200, 40);
        cairo_line_to(cr, 1200, 250);
        cairo_line_to(cr, 0, 210);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 1200, 0);
        const Rgba c = kSkillColours[k];
        cairo_pattern_add_color_stop_rgba(g, 0, c.r * 0.3, c.g * 0.3, c.b * 0.3, 0.2);
        cairo_pattern_add_color_stop_rgba(g, 0.5, c.r * 0.25, c.g * 0.25, c.b * 0.25, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r * 0.4, c.g * 0.4, c.b * 0.4, 0.95);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 3);
        SetColour(cr, c);
        // The fill used up the path, so the two slanted edges are laid again, this time without
        // the upright ends, which get no outline.
        cairo_move_to(cr, 0, 90);
        cairo_line_to(cr, 1200, 40);
        cairo_move_to(cr, 0, 210);
        cairo_line_to(cr, 1200, 250);
        cairo_stroke(cr);
        SetColour(cr, c, 0.08);
        for (int s = 0; s < 30; ++s) {
            // Bars 10 px wide every 26 px do not overlap, so their faint tint stays even; the last
            // spans x 1174 to 1184, inside the 1200 px frame.
            cairo_rectangle(cr, 420 + s * 26, 60, 10, 190);
        }
        cairo_fill(cr);
    });
    AddGridImage(sink, "data\\Image\\sys\\cutin\\cutin_table.png", table, 1, 4);

    // The size and grid given here must agree with the ComposeGrid call inside the callback, and
    // with the table sheet above.
    AddPictureForms(
        sink, "data\\Image\\sys\\cutin\\cutin_txt.png", {1200, 1200, 1, 4},
        [](Canvas& text, const PictureLanguage& language) {
            ComposeGrid(text, 1, 4, 1200, 300, [&](Canvas& frame, int k) {
                DrawText(frame.cr(), "POSITION SKILL ACTIVATED", 1150, 112,
                         {16, kSkillColours[k], true, 6, Align::Right});
                GlowText(frame, kSkillTitles[k][0], 1150, 186, {72, palette::kWhite, true, 8, Align::Right}, 10, 0.45);
                DrawWords(frame.cr(), language, kSkillTitles[k][1], 1150, 222,
                          {20, palette::kText, false, 2, Align::Right}, 700);
            });
        });
}

// The operator of loadout 8: a helmeted bust, visor lit.
void MakePortrait(AssetSink& sink) {
    Canvas canvas(400, 560);
    // Only builds the path and leaves painting to the caller, so the shadow and the body share one
    // outline. Shoulders, neck and head overlap and all run clockwise; under cairo's default
    // winding rule they merge into one solid shape, whereas a part drawn the other way round would
    // cut holes where it overlaps.
    auto figure = [](cairo_t* cr) {
        cairo_move_to(cr, 30, 560);
        cairo_curve_to(cr, 40, 420, 90, 380, 200, 370);
        cairo_curve_to(cr, 310, 380, 360, 420, 370, 560);
        cairo_close_path(cr);
        cairo_rectangle(cr, 165, 300, 70, 90);
        cairo_move_to(cr, 200, 110);
        cairo_curve_to(cr, 290, 110, 300, 190, 292, 260);
        cairo_curve_to(cr, 285, 320, 250, 345, 200, 345);
        cairo_curve_to(cr, 150, 345, 115, 320, 108, 260);
        cairo_curve_to(cr, 100, 190, 110, 110, 200, 110);
        cairo_close_path(cr);
    };
    // The glow goes down first so that the body covers its inner part and only the rim shows.
    SoftShadow(canvas, figure, palette::kTeal.WithAlpha(0.6), 14);
    cairo_t* cr = canvas.cr();
    figure(cr);
    VerticalGradient(cr, 110, 560, {0.3, 0.35, 0.4}, {0.1, 0.12, 0.14});
    cairo_fill(cr);
    // Shoulder plates and collar.
    for (double side : {-1.0, 1.0}) {
        // The side factor mirrors the plate about x 200: the inner corner falls at 140 or 260, the
        // outer one at 32 or 368.
        cairo_move_to(cr, 200 + side * 60, 400);
        cairo_curve_to(cr, 200 + side * 130, 395, 200 + side * 165, 430, 200 + side * 168, 500);
        cairo_line_to(cr, 200 + side * 90, 470);
        cairo_close_path(cr);
        SetColour(cr, {0.2, 0.24, 0.28});
        // Keeps the path after filling so that the same outline can be stroked.
        cairo_fill_preserve(cr);
        SetColour(cr, palette::kTeal, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Visor.
    cairo_move_to(cr, 122, 215);
    cairo_curve_to(cr, 160, 200, 240, 200, 278, 215);
    cairo_line_to(cr, 272, 252);
    cairo_curve_to(cr, 240, 262, 160, 262, 128, 252);
    cairo_close_path(cr);
    SetColour(cr, {0.05, 0.3, 0.3});
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kTeal);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RadialGlowFill(cr, 230, 228, 40, {0.7, 1, 0.95, 0.8}, {0.2, 0.8, 0.75, 0});
    // The circle's radius equals that of the glow, where its alpha reaches 0, so the disc shows no
    // hard rim.
    cairo_arc(cr, 230, 228, 40, 0, 2 * M_PI);
    cairo_fill(cr);
    DrawText(cr, "OPERATOR 08", 200, 520, {20, palette::kTeal, true, 4, Align::Centre});
    AddImage(sink, "data\\Image\\sys\\chaselect\\ChaCutin_08.png", canvas);
}

// Result board rows: label y matches the number rows the game draws.
// The board's panels share their left and right edges: the rows of numbers
// and, under them, the tray of new unlocks, wide enough for its sixth emblem.
constexpr double kBoardPanelLeft = 560, kBoardPanelRight = 1208;
// A row at y 119 thus covers 111 to 183 - 8 = 175. The last row, at 467, ends at 523, which leaves
// 10 px before the unlock tray at 533.
constexpr double kBoardRowTop = -8, kBoardRowHeight = 64;  // from a row's y

// Draws one panel with its label, and leaves the space between label and units free for the game's
// digits. A null unit is skipped, as in the DIFFICULTY row, which has neither.
void BoardRow(cairo_t* cr, double y, const char* label, const char* sub, const char* leftUnit, const char* rightUnit) {
    ChamferPath(cr, kBoardPanelLeft, y + kBoardRowTop, kBoardPanelRight - kBoardPanelLeft, kBoardRowHeight, 8);
    SetColour(cr, palette::kVoid, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kSlateLight);
    cairo_stroke(cr);
    DrawText(cr, label, 580, y + 24, {20, palette::kText, true, 3});
    DrawText(cr, sub, 580, y + 46, {12, palette::kTextMuted});
    if (leftUnit) DrawText(cr, leftUnit, 898, y + 44, {18, palette::kTeal, true});
    if (rightUnit) DrawText(cr, rightUnit, 1165, y + 44, {12, palette::kTeal, true});
}

// The game writes the level factor (5, 10, 15, 20) as two digits at x 1100 and
// 1134; a decimal point in the gap between them makes it read ×0.5 .. ×2.0, as
// the level step shows it.
void LevelFactorSigns(Canvas& canvas) {
    // Must run after the DIFFICULTY row is drawn, since that row's translucent panel would
    // otherwise dim these signs.
    cairo_t* cr = canvas.cr();
    DrawText(cr, "×", 1092, 420, {28, palette::kAmber, true, 0, Align::Right});
    const auto point = [](cairo_t* lc) {
        // The point spans x 1127 to 1133, just short of the second digit at 1134, so a factor of
        // 15 reads as 1.5.
        cairo_rectangle(lc, 1127, 416, 6, 6);
        cairo_fill(lc);
    };
    SoftShadow(canvas, point, palette::kTeal.WithAlpha(0.45), 3);
    SetColour(cr, {0.95, 0.98, 1.0});
    point(cr);
}

// The game lays this battle's new unlock emblems from (626, 531) rightwards, 98 px
// apart; empty sockets stand in their places, so a battle that earned nothing
// shows an empty tray rather than a heading over nothing. The emblems' hexagons
// fill their 90 px squares from y 541 to 611 (their glow 5 px further), so the
// tray keeps clear of the FINAL SCORE row above it and lines up with the rows.
void UnlockTray(cairo_t* cr) {
    // Six sockets end at 626 + 5 × 98 + 90 = 1206, inside the panel's right edge at 1208; a
    // seventh would not fit. The tray's middle, (533 + 619) / 2 = 576, is also the sockets' centre
    // line, 531 + 45.
    constexpr int kSockets = 6, kIconSize = 90, kStep = 98;
    constexpr double kLeft = 626, kTop = 531;
    constexpr double kTrayTop = 533, kTrayBottom = 619;
    ChamferPath(cr, kBoardPanelLeft, kTrayTop, kBoardPanelRight - kBoardPanelLeft, kTrayBottom - kTrayTop, 8);
    SetColour(cr, palette::kVoid, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kSlateLight, 0.8);
    cairo_stroke(cr);
    const double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    for (int socket = 0; socket < kSockets; ++socket) {
        const double cx = kLeft + socket * kStep + kIconSize / 2.0, cy = kTop + kIconSize / 2.0;
        // Seven points for six corners: the last, at a full turn, returns to the first and closes
        // the outline.
        for (int k = 0; k <= 6; ++k) {  // the emblems' own hexagon, radius 40
            const double a = k * M_PI / 3;
            if (k == 0)
                cairo_move_to(cr, cx + std::cos(a) * 38, cy + std::sin(a) * 38);
            else
                cairo_line_to(cr, cx + std::cos(a) * 38, cy + std::sin(a) * 38);
        }
        SetColour(cr, palette::kSteel, 0.35);
        cairo_stroke(cr);
    }
    // The dash pattern belongs to the context and would carry over to later strokes on the board.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Its caption stands outside, left of the tray, as the rows' labels stand in theirs.
    DrawText(cr, "NEW UNLOCKS", kBoardPanelLeft - 14, 572, {12, palette::kTeal, true, 2, Align::Right});
    DrawText(cr, "新規解放", kBoardPanelLeft - 14, 590, {11, palette::kTextMuted, false, 2, Align::Right});
}

// Runs once for each kind of prompt; only the two prompt lines and the output path differ between
// the results.
void MakeClearBoard(AssetSink& sink, Prompts prompts) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    // Painted at 0.72 alpha on its own canvas, so the board dims what lies behind it instead of
    // hiding it.
    SetColour(cr, {0.02, 0.03, 0.04, 0.72});
    cairo_paint(cr);
    TechGrid(cr, 0, 0, kW, kH, 40, palette::kTeal.WithAlpha(0.03));
    GlowText(canvas, "BATTLE RESULT", 80, 78, {40, palette::kText, true, 8}, 8, 0.35);
    DrawText(cr, "戦闘結果", 82, 104, {16, palette::kTeal, false, 4});
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kTeal);
    cairo_move_to(cr, 80, 90.5);
    cairo_line_to(cr, kBoardPanelRight, 90.5);
    cairo_stroke(cr);
    BoardRow(cr, 119, "SCORE", "戦闘スコア", nullptr, "pt");
    BoardRow(cr, 206, "KILL RATE", "撃破率", "%", "pt");
    BoardRow(cr, 293, "COMBO RATE", "コンボ率", "%", "pt");
    BoardRow(cr, 380, "DIFFICULTY", "難易度係数", nullptr, nullptr);
    LevelFactorSigns(canvas);
    BoardRow(cr, 467, "FINAL SCORE", "最終スコア", nullptr, "pt");
    // Rank seat, centred on (380, 360).
    Panel(cr, 220, 190, 320, 330, 16, palette::kAmber, 0.75);
    DrawText(cr, "RANK", 380, 222, {18, palette::kAmber, true, 8, Align::Centre});
    UnlockTray(cr);
    DrawPromptLine(cr, ForPrompts(prompts, "PRESS  SPACE  TO  CONTINUE", "PRESS  {A}  TO  CONTINUE"), 640, 680,
                   {18, palette::kText, true, 4, Align::Centre});
    DrawPromptLine(cr, ForPrompts(prompts, "スペースキーで次へ", "{A} ボタンで次へ"), 640, 702,
                   {12, palette::kTextMuted, false, 2, Align::Centre});
    AddImage(sink, PromptsPath("data\\Image\\bg\\ClearBoard.png", prompts), canvas);
}

void MakeRanks(AssetSink& sink) {
    // The name becomes the file name and the letter is what is drawn; they can differ, as for
    // RankN, which shows a dash.
    struct Rank {
        const char* name;
        const char* letter;
        Rgba colour;
    };
    const Rank ranks[6] = {
        {"RankSS", "SS", {1.0, 0.78, 0.3}}, {"RankS", "S", palette::kTeal},  {"RankA", "A", {0.6, 0.85, 1.0}},
        {"RankB", "B", {0.75, 0.8, 0.85}},  {"RankC", "C", palette::kSteel}, {"RankN", "—", {0.35, 0.38, 0.42}},
    };
    for (const Rank& rank : ranks) {
        Canvas canvas(240, 240);
        cairo_t* cr = canvas.cr();
        // Starting at 30 degrees puts a corner at the top and bottom, unlike the unlock sockets,
        // whose corners point left and right. Radius 100 on a 240 px canvas leaves 20 px above and
        // below for the glow.
        auto hex = [](cairo_t* lc, double r) {
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 6 + k * M_PI / 3;
                if (k == 0)
                    cairo_move_to(lc, 120 + std::cos(a) * r, 120 + std::sin(a) * r);
                else
                    cairo_line_to(lc, 120 + std::cos(a) * r, 120 + std::sin(a) * r);
            }
            cairo_close_path(lc);
        };
        SoftShadow(
            canvas,
            [&](cairo_t* lc) {
                hex(lc, 100);
                cairo_set_line_width(lc, 6);
                cairo_stroke(lc);
            },
            rank.colour.WithAlpha(0.8), 12);
        hex(cr, 100);
        SetColour(cr, palette::kVoid, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        SetColour(cr, rank.colour);
        cairo_stroke(cr);
        // The inner ring sets no colour because the source from the outer stroke is still in
        // force.
        hex(cr, 88);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Two letters need a smaller size to fit the hexagon. The y shift grows with it, 34.56 px
        // at size 96 and 46.08 at 128, to keep the letters about the middle. Wrapping in
        // std::string compares the text; bare pointers would compare addresses.
        const double size = std::string(rank.letter) == "SS" ? 96 : 128;
        GlowText(canvas, rank.letter, 120, 120 + size * 0.36, {size, rank.colour, true, 0, Align::Centre}, 10, 0.5);
        AddImage(sink, std::string("data\\Image\\sys\\") + rank.name + ".png", canvas);
    }
}

// The death screen; the game writes its three log lines at x 100, y 650, 670
// and 690, so that corner stays dark. Japanese lines get their English beside
// them; in any other language the game writes the log in the player's words.
// Where Return leads from the death screen: the title, or the screen a session
// was started on (the game's --free-battle, --story, --records), one picture each.
struct DeathWay {
    const char* path;
    const char* english;
    const char* japanese;  // after "Return キーで" or "{A} ボタンで"
};
// GenerateScreenImages walks this table, so a new entry here is enough to get its pictures made.
constexpr DeathWay kDeathWays[] = {
    {"data\\Image\\bg\\gameover.png", "BACK TO TITLE", "タイトルへ"},
    {"data\\Image\\bg\\gameover_setup.png", "BACK TO STAGE SELECT", "ステージ選択へ"},
    {"data\\Image\\bg\\gameover_story.png", "BACK TO CHAPTER SELECT", "章選択へ"},
    {"data\\Image\\bg\\gameover_records.png", "BACK TO SERVICE RECORD", "戦績へ"},
};

void DrawGameOver(Canvas& canvas, const PictureLanguage& language, Prompts prompts, const DeathWay& way) {
    cairo_t* cr = canvas.cr();
    VerticalGradient(cr, 0, kH, {0.09, 0.01, 0.02}, {0.01, 0.0, 0.0});
    cairo_paint(cr);
    // Seeded on each call, so the streaks are laid out alike on all the death screens and only the
    // words differ.
    Rng rng(66);
    cairo_set_line_width(cr, 1);
    for (int s = 0; s < 90; ++s) {
        // Streaks stop at y 560, above the log box that begins at 624.
        const double y = rng.Range(0, 560);
        SetColour(cr, {0.5, 0.05, 0.05, rng.Range(0.03, 0.12)});
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, kW, y + 0.5);
        cairo_stroke(cr);
    }
    GlowText(canvas, "KILLED IN ACTION", 640, 320, {76, {0.95, 0.2, 0.2}, true, 12, Align::Centre}, 14, 0.6);
    DrawText(cr, "戦 闘 不 能", 640, 372, {26, palette::kText, false, 10, Align::Centre});
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kRed, 0.7);
    cairo_move_to(cr, 300, 400.5);
    cairo_line_to(cr, 980, 400.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 80, 624, 600, 90);
    SetColour(cr, {0, 0, 0, 0.8});
    cairo_fill(cr);
    DrawText(cr, "MISSION LOG  戦闘記録", 92, 640, {10, palette::kTextMuted, true, 3});
    const char* const kLogEnglish[3] = {"Time left when you fell", "Kills when you fell", "Score when you fell"};
    // The language test sits in the loop condition, so other languages draw no line at all. The
    // lines fall at y 663, 683 and 703, each 13 px below the y at which the game writes the
    // matching log line.
    for (int line = 0; line < 3 && language.Japanese(); ++line)
        DrawText(cr, kLogEnglish[line], 372, 663 + 20 * line, {12, palette::kTextMuted, false, 0, Align::Left, true});
    if (prompts == Prompts::Keys) {
        // The joined string is a temporary that lives until the end of this statement, so its
        // c_str() is valid during the call; a pointer kept for later would dangle.
        KeyPrompt(cr, "RETURN", 1230, 680, way.english, (std::string("Return キーで") + way.japanese).c_str());
    } else {
        PadPrompt(cr, "{A}", 1230, 680, way.english, (std::string("{A} ボタンで") + way.japanese).c_str());
    }
}

}  // namespace

void GenerateScreenImages(AssetSink& sink) {
    MakeArena(sink);
    MakeBlack(sink);
    MakeLowHealth(sink);
    MakeDamageFlash(sink);
    MakeSkillTint(sink);
    Caption(sink, "data\\Image\\sys\\StartCut.png", "MISSION START", "作 戦 開 始", palette::kTeal);
    Caption(sink, "data\\Image\\sys\\CompleteCut.png", "MISSION COMPLETE", "作 戦 完 了", palette::kAmber);
    Caption(sink, "data\\Image\\sys\\Timeup.png", "TIME UP", "時 間 切 れ", palette::kRed);
    MakeSkillCutIn(sink);
    MakePortrait(sink);
    for (Prompts prompts : kEveryPrompts) MakeClearBoard(sink, prompts);
    MakeRanks(sink);
    for (const DeathWay& way : kDeathWays) {
        for (Prompts prompts : kEveryPrompts) {
            // The callback copies prompts, a loop variable, but may refer to way, because that is
            // an element of kDeathWays, which lives as long as the program.
            AddPictureForms(
                sink, way.path, {kW, kH},
                [prompts, &way](Canvas& canvas, const PictureLanguage& language) {
                    DrawGameOver(canvas, language, prompts, way);
                },
                prompts);
        }
    }
}
