// The battle HUD: the frame over the whole screen with a seat for every
// read-out, the gauges, the weapon panel marks, the cursor-side ammunition
// gauges and the crosshairs.
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"
#include "pad_buttons.h"

namespace {

// Draws the pictures of the battle HUD with cairo and adds each one to the asset sink under a data
// path. GenerateHudImages runs the makers one after another, and each maker paints on canvases of
// its own, so no drawing state passes between them. Within a canvas the order of calls is the
// stacking order: shadow, then panel, then marks and text. Several pictures are made to fit one
// another, as the gauge columns do the troughs in the frame, so their sizes must change together.
// Sheets with several frames give the same columns and rows to ComposeGrid and AddGridImage.
constexpr int kStrip = 70;  // HUD strip height; the arena starts below it
// The order is the frame order of the skill bar sheets: MakeSkillBars uses the frame's index to
// pick the name.
const char* const kClassNames[4] = {"ASSAULT", "GUARD", "MEDIC", "STRIKE"};

void StripBackground(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1280, kStrip);
    VerticalGradient(cr, 0, kStrip, {0.05, 0.06, 0.075, 0.96}, {0.08, 0.095, 0.115, 0.93});
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kTealDim);
    // A stroke is centred on its path, so this 2 px line at y 69 covers rows 68 and 69 and ends
    // exactly at the strip's lower edge.
    cairo_move_to(cr, 0, kStrip - 1);
    cairo_line_to(cr, 1280, kStrip - 1);
    cairo_stroke(cr);
    TechGrid(cr, 0, 0, 1280, kStrip, 10, palette::kTeal.WithAlpha(0.025));
}

// A recessed well that a read-out sits in.
void Well(cairo_t* cr, double x, double y, double w, double h, const Rgba& edge) {
    ChamferPath(cr, x, y, w, h, 5);
    SetColour(cr, palette::kVoid, 0.85);
    // The preserving fill keeps the chamfered path for the edge stroke; a plain cairo_fill would
    // clear it and the edge would not appear.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, edge, 0.8);
    cairo_stroke(cr);
}

// The parameters put alignment and colour before size, because callers override them in that
// order; the style below takes them in another order. The skill gauge's "{LB}" mark also reaches
// DrawPromptLine through here, unchanged.
void Label(cairo_t* cr, const std::string& text, double x, double y, Align align = Align::Left,
           const Rgba& colour = palette::kTextMuted, double size = 10) {
    DrawPromptLine(cr, text, x, y, {size, colour, true, 1.5, align});
}

void ScoreSeat(cairo_t* cr) {
    // The well spans x 134 to 336 and y 6 to 64, inside the 70 px strip. Both captions are
    // right-aligned to x 124, which keeps 10 px clear of it however long they are.
    Well(cr, 134, 6, 202, 58, palette::kTealDim);
    Label(cr, "SCORE", 124, 26, Align::Right, palette::kTeal, 12);
    Label(cr, "得点", 124, 42, Align::Right);
}

void ClockSeat(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // SoftShadow needs the canvas itself, which is why this seat takes a Canvas and not a cairo_t.
    // It runs first so that the panel covers the middle of the glow and only the rim shows.
    SoftShadow(
        canvas,
        [](cairo_t* lc) {
            // This path goes to the shadow's own context, so it has to be repeated for the panel.
            // Keep both sets of numbers equal, or the glow slips out from behind the box.
            ChamferPath(lc, 556, 2, 166, 66, 8);
            cairo_fill(lc);
        },
        palette::kTeal.WithAlpha(0.35), 8);
    ChamferPath(cr, 556, 2, 166, 66, 8);
    SetColour(cr, palette::kVoid, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kTeal);
    cairo_stroke(cr);
    // The colon between minutes and seconds, and the decimal point.
    SetColour(cr, palette::kTeal);
    for (double y : {24.0, 44.0}) {
        cairo_rectangle(cr, 603, y, 5, 5);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 679, 56, 3, 3);
    cairo_fill(cr);
    Label(cr, "TIME", 548, 26, Align::Right, palette::kTeal, 12);
    Label(cr, "残り時間", 548, 42, Align::Right);
    // The kills-remaining tab under the clock.
    cairo_move_to(cr, 586, kStrip - 1);
    // The tab's top lies on y 69, along the strip's bottom line, so the two join without a gap. It
    // hangs down to y 96, 26 px into the arena, with its lower left corner cut by 12 px.
    cairo_line_to(cr, 692, kStrip - 1);
    cairo_line_to(cr, 692, 96);
    cairo_line_to(cr, 598, 96);
    cairo_line_to(cr, 586, 84);
    cairo_close_path(cr);
    SetColour(cr, palette::kGunmetal, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kAmber, 0.7);
    cairo_stroke(cr);
    Label(cr, "TARGETS", 648, 88, Align::Right, palette::kAmber, 9);
}

// Only the outer well follows the width; everything inside sits at fixed offsets from x. A
// narrower seat must still leave room for the captions that start at x + 142.
void WeaponSeat(cairo_t* cr, double x, double width, const std::string& title, const Rgba& edge) {
    Well(cr, x, 4, width, 62, edge);
    // Picture well, magazine well.
    Well(cr, x + 16, 8, 54, 54, palette::kSlateLight);
    // The title runs up the left edge, clear of the RELOAD tag the game lays
    // over the seat's top right while that slot reloads.
    cairo_save(cr);
    // Moving the origin to the foot of the title and turning a quarter left makes the text climb
    // from y 62. The save and restore around it keep RES and MAG upright and in the frame's own
    // coordinates.
    cairo_translate(cr, x + 12, 62);
    cairo_rotate(cr, -M_PI / 2);
    Label(cr, title, 0, 0, Align::Left, edge, 8);
    cairo_restore(cr);
    Label(cr, "RES", x + 142, 37, Align::Left, palette::kTextMuted, 8);
    Label(cr, "MAG", x + 142, 57, Align::Left, palette::kTextMuted, 8);
}

void GaugeSeat(cairo_t* cr, double x, double bottom, const std::string& label, const std::string& sub,
               const Rgba& edge) {
    // The trough is 27 by 600, the same size as the canvas in Gauge, so a full column fills it
    // exactly. The seat is placed by its foot: a bottom of 694 gives a top of 94, with the caption
    // above at 84 and the lower one at 710.
    const double top = bottom - 600;
    cairo_rectangle(cr, x - 5, top - 5, 37, 610);
    SetColour(cr, palette::kGunmetal, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, edge, 0.8);
    cairo_stroke(cr);
    cairo_rectangle(cr, x, top, 27, 600);
    SetColour(cr, palette::kVoid, 0.9);
    cairo_fill(cr);
    // Quarter marks.
    cairo_set_line_width(cr, 1);
    SetColour(cr, edge, 0.6);
    // Marks fall at 150, 300 and 450 px, with a short tick on either side of the trough. The extra
    // 0.5 centres a 1 px line on a pixel row: with top at 94 the first mark lies at 244.5 and
    // fills row 244 rather than blurring over two.
    for (int q = 1; q < 4; ++q) {
        cairo_move_to(cr, x - 5, top + q * 150 + 0.5);
        cairo_line_to(cr, x, top + q * 150 + 0.5);
        cairo_move_to(cr, x + 27, top + q * 150 + 0.5);
        cairo_line_to(cr, x + 32, top + q * 150 + 0.5);
    }
    cairo_stroke(cr);
    Label(cr, label, x + 13.5, top - 10, Align::Centre, edge, 10);
    Label(cr, sub, x + 13.5, bottom + 16, Align::Centre, palette::kTextMuted, 8);
}

// The skill gauge names the key that fires the skill, or the pad's shoulder.
void MakeFrame(AssetSink& sink, Prompts prompts) {
    Canvas canvas(1280, 720);
    cairo_t* cr = canvas.cr();
    SoftShadow(
        canvas,
        [](cairo_t* lc) {
            // The shadow's shape is 6 px deeper than the strip. The strip is painted over it next,
            // so what remains visible is the darkening that falls on the arena below.
            cairo_rectangle(lc, 0, 0, 1280, kStrip + 6);
            cairo_fill(lc);
        },
        {0, 0, 0, 0.7}, 10);
    StripBackground(cr);
    ScoreSeat(cr);
    ClockSeat(canvas);
    // The seats fill the strip's right side edge to edge: 737 to 1007, a 5 px gap, then 1012 to
    // 1236, where the health gauge's frame begins (1241 - 5). Widening one means moving its
    // neighbour.
    WeaponSeat(cr, 737, 270, "EQUIPPED", palette::kTeal);
    WeaponSeat(cr, 1012, 224, "STANDBY", palette::kSteel);
    // Left: skill gauge and its class label seat.
    GaugeSeat(cr, 12, 694, "SKILL", ForPrompts(prompts, "C KEY", "{LB}"), palette::kAmber);
    // The well starts 1 px right of the skill gauge's frame, which ends at x 44. At 28 by 160 it
    // can hold a 20 by 148 frame from MakeSkillBars with 4 px to spare at the sides and 6 px above
    // and below.
    Well(cr, 45, 520, 28, 160, palette::kAmber);
    // Right: health gauge.
    GaugeSeat(cr, 1241, 696, "HP", "HEALTH", palette::kTeal);
    // Thin arena border.
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kTealDim, 0.5);
    // The half pixels put the 1 px line squarely on whole pixels. The border runs from 72.5 to
    // 717.5 down the screen, since 720 - 70 - 5 is 645.
    cairo_rectangle(cr, 2.5, kStrip + 2.5, 1275, 720 - kStrip - 5);
    cairo_stroke(cr);
    Brackets(cr, 2.5, kStrip + 2.5, 1275, 720 - kStrip - 5, 30, palette::kTeal, 2);
    // The prompt set goes into the path as well, because MakeFrame runs once for each set and the
    // frames must not share a name.
    AddImage(sink, PromptsPath("data\\Image\\sys\\gameT.png", prompts), canvas);
}

// Paints a gauge column at its full 600 px height. The glow flag changes opacity only: the bright
// stripe goes from 0.22 to 0.45 and the side rails from 0.5 to 0.9.
void Gauge(AssetSink& sink, const char* path, const Rgba& top, const Rgba& bottom, bool glow) {
    Canvas canvas(27, 600);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 2, 0, 23, 600);
    VerticalGradient(cr, 0, 600, top, bottom);
    cairo_fill(cr);
    // Specular stripe and segment lines.
    cairo_rectangle(cr, 5, 0, 4, 600);
    SetColour(cr, palette::kWhite, glow ? 0.45 : 0.22);
    cairo_fill(cr);
    SetColour(cr, palette::kVoid, 0.55);
    // The dark lines repeat every 20 px from y 19, dividing the column into 30 segments. The last
    // starts at 599, so the canvas edge leaves just one of its two rows.
    for (int y = 19; y < 600; y += 20) {
        cairo_rectangle(cr, 2, y, 23, 2);
    }
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 2, 600);
    cairo_rectangle(cr, 25, 0, 2, 600);
    SetColour(cr, top, glow ? 0.9 : 0.5);
    cairo_fill(cr);
    AddImage(sink, path, canvas);
}

void MakeGauges(AssetSink& sink) {
    Gauge(sink, "data\\Image\\sys\\Gauge_Health_a.png", {0.45, 1.0, 0.8}, {0.05, 0.55, 0.45}, false);
    Gauge(sink, "data\\Image\\sys\\Gauge_Skill_a.png", {1.0, 0.8, 0.35}, {0.65, 0.35, 0.05}, false);
    Gauge(sink, "data\\Image\\sys\\Gauge_Skill_b.png", {0.85, 1.0, 1.0}, {0.15, 0.8, 0.75}, true);
}

// Class names along the gauge, read bottom to top.
void MakeSkillBars(AssetSink& sink, const char* path, bool ready) {
    Canvas canvas(80, 148);
    // Four frames of 20 px make up the 80 px canvas; index runs from 0 to 3 and selects the class.
    ComposeGrid(canvas, 4, 1, 20, 148, [&](Canvas& frame, int index) {
        cairo_t* cr = frame.cr();
        ChamferPath(cr, 1, 1, 18, 146, 4);
        SetColour(cr, ready ? palette::kTealDim : palette::kGunmetal, 0.95);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColour(cr, ready ? palette::kTeal : palette::kAmber, 0.8);
        cairo_stroke(cr);
        // The turn is not undone, as the name is the last thing drawn in the frame. Anything added
        // after it would land in the turned axes.
        cairo_translate(cr, 15, 140);
        cairo_rotate(cr, -M_PI / 2);
        // The ready text is longer, "ASSAULT READY" against "ASSAULT", so it is set at 9.5 instead
        // of 11 to fit the same 148 px length.
        DrawText(cr, ready ? std::string(kClassNames[index]) + " READY" : kClassNames[index], 0, 0,
                 {ready ? 9.5 : 11.0, ready ? palette::kWhite : palette::kAmber, true, 1.5});
    });
    AddGridImage(sink, path, canvas, 4, 1);
}

void MakeTimeCrack(AssetSink& sink) {
    Canvas canvas(158, 60);
    cairo_t* cr = canvas.cr();
    ChamferPath(cr, 2, 2, 154, 56, 8);
    SetColour(cr, {0.55, 0.85, 1.0, 0.16});
    cairo_fill(cr);
    // The fixed seed gives the same cracks on every run. Each Range call uses up a number, so
    // adding or reordering calls changes the cracks drawn after it.
    Rng rng(7);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, {0.8, 0.95, 1.0, 0.8});
    const double cx = 79, cy = 30;
    for (int ray = 0; ray < 9; ++ray) {
        // Rays start 40 degrees apart and are nudged by at most 0.2 radians, about 11 degrees, so
        // neighbours cannot swap places at the centre. Each then wanders for five steps.
        double angle = ray * 2 * M_PI / 9 + rng.Range(-0.2, 0.2), x = cx, y = cy;
        cairo_move_to(cr, x, y);
        for (int step = 0; step < 5; ++step) {
            angle += rng.Range(-0.5, 0.5);
            x += std::cos(angle) * rng.Range(8, 18);
            // Vertical steps are half the horizontal ones, which flattens the star to suit a
            // canvas of 158 by 60. A long ray may still run over the edge, where it is cut off.
            y += std::sin(angle) * rng.Range(4, 9);
            cairo_line_to(cr, x, y);
        }
    }
    // One stroke for all the rays keeps their translucent colour even where they meet; separate
    // strokes would build up at the centre.
    cairo_stroke(cr);
    DrawText(cr, "TIME STOP", 150, 12, {9, {0.8, 0.95, 1.0}, true, 1.5, Align::Right});
    AddImage(sink, "data\\Image\\sys\\TimeCrack.png", canvas);
}

void MakeComboTable(AssetSink& sink) {
    Canvas canvas(150, 46);
    cairo_t* cr = canvas.cr();
    // The plate covers x 28 to 148, leaving the canvas clear to its left. The turned word and the
    // multiplication sign keep to its two ends, so its middle stays empty.
    ChamferPath(cr, 28, 1, 120, 44, 8);
    SetColour(cr, palette::kVoid, 0.8);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kAmber, 0.9);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 46, 42);
    cairo_rotate(cr, -M_PI / 2);
    DrawText(cr, "COMBO", 0, 0, {11, palette::kAmber, true, 1});
    cairo_restore(cr);
    DrawText(cr, "×", 130, 36, {22, palette::kAmber, true, 0, Align::Centre});
    AddImage(sink, "data\\Image\\sys\\ComboTable.png", canvas);
}

void MakePanelMarks(AssetSink& sink) {
    {
        // At 268 by 56 the mark is slightly smaller than the equipped seat of 270 by 62, so it can
        // lie within that seat's edge.
        Canvas canvas(268, 56);
        Brackets(canvas.cr(), 1.5, 1.5, 265, 53, 12, palette::kTeal, 2);
        cairo_rectangle(canvas.cr(), 0, 8, 3, 40);
        SetColour(canvas.cr(), palette::kTeal);
        cairo_fill(canvas.cr());
        AddImage(sink, "data\\Image\\sys\\Thumb_Equip.png", canvas);
    }
    {
        Canvas canvas(112, 22);
        // The 1 px inset leaves room for the outline, which spreads 0.75 px to either side of the
        // path and would otherwise be cut by the canvas.
        ChamferPath(canvas.cr(), 1, 1, 110, 20, 5);
        SetColour(canvas.cr(), palette::kRedDark, 0.9);
        cairo_fill_preserve(canvas.cr());
        SetColour(canvas.cr(), palette::kRed);
        cairo_set_line_width(canvas.cr(), 1.5);
        cairo_stroke(canvas.cr());
        DrawText(canvas.cr(), "NO AMMO", 56, 16, {13, {1.0, 0.75, 0.72}, true, 2, Align::Centre});
        AddImage(sink, "data\\Image\\sys\\Empty.png", canvas);
    }
    {
        Canvas canvas(68, 20);
        ChamferPath(canvas.cr(), 1, 1, 66, 18, 4);
        SetColour(canvas.cr(), {0.3, 0.2, 0.03, 0.9});
        cairo_fill_preserve(canvas.cr());
        SetColour(canvas.cr(), palette::kAmber);
        cairo_set_line_width(canvas.cr(), 1.2);
        cairo_stroke(canvas.cr());
        DrawText(canvas.cr(), "RELOAD", 34, 14.5, {11, palette::kAmber, true, 1.5, Align::Centre});
        AddImage(sink, "data\\Image\\sys\\Reloading.png", canvas);
    }
}

// One row of a cursor-side gauge; the game stacks them a pixel apart.
void BarRow(AssetSink& sink, const char* path, int width, const Rgba& colour) {
    Canvas canvas(width, 1);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, 0);
    // The row is brightest at its middle and falls to 0.6 of the colour at both ends. Sampled at
    // pixel centres, a width of 4 gives about 0.7, 0.9, 0.9 and 0.7.
    cairo_pattern_add_color_stop_rgba(gradient, 0, colour.r * 0.6, colour.g * 0.6, colour.b * 0.6, 0.95);
    cairo_pattern_add_color_stop_rgba(gradient, 0.5, colour.r, colour.g, colour.b, 1.0);
    cairo_pattern_add_color_stop_rgba(gradient, 1, colour.r * 0.6, colour.g * 0.6, colour.b * 0.6, 0.95);
    cairo_set_source(canvas.cr(), gradient);
    cairo_paint(canvas.cr());
    // The context holds its own reference to the pattern, so this gives up only the one from the
    // create call; without it each row would leak a pattern.
    cairo_pattern_destroy(gradient);
    AddImage(sink, path, canvas);
}

void MakeCursorGauges(AssetSink& sink) {
    BarRow(sink, "data\\Image\\sys\\ReloadingBar.png", 4, palette::kAmber);
    BarRow(sink, "data\\Image\\sys\\ReloadingBar2.png", 3, {1.0, 0.45, 0.2});
    BarRow(sink, "data\\Image\\sys\\ReloadingBar3.png", 3, palette::kRed);
    BarRow(sink, "data\\Image\\sys\\ReloadingBar4.png", 4, palette::kTeal);
    BarRow(sink, "data\\Image\\sys\\Bullet.png", 2, {1.0, 0.88, 0.55});
    // The enemy health pip: a red core between dark rims, one pixel wide.
    Canvas pip(1, 4);
    // The dark fill covers all four rows and the red then covers rows 1 and 2, so the rims are
    // simply what is left of the first fill.
    cairo_rectangle(pip.cr(), 0, 0, 1, 4);
    SetColour(pip.cr(), palette::kVoid, 0.85);
    cairo_fill(pip.cr());
    cairo_rectangle(pip.cr(), 0, 1, 1, 2);
    SetColour(pip.cr(), {1.0, 0.25, 0.22});
    cairo_fill(pip.cr());
    AddImage(sink, "data\\Image\\sys\\EnemyHpBar.png", pip);
}

// Reticles by ammunition class (columns) and state (rows: idle, fired, hit, both).
void Reticle(cairo_t* cr, int ammoClass, bool fired, bool hit) {
    // The centre of a 50 px frame. Firing pushes the marks outwards by up to 4 px; the cases below
    // only build a path, which the single stroke after the switch draws.
    const double c = 25, spread = fired ? 4 : 0;
    const Rgba colour = fired ? palette::kAmber : palette::kTeal;
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, colour, 0.95);
    switch (ammoClass) {
        case 0:  // assault rifle: four ticks round a gap
            for (int k = 0; k < 4; ++k) {
                const double a = k * M_PI / 2;
                cairo_move_to(cr, c + std::cos(a) * (7 + spread), c + std::sin(a) * (7 + spread));
                cairo_line_to(cr, c + std::cos(a) * (15 + spread), c + std::sin(a) * (15 + spread));
            }
            break;
        case 1:  // handgun: a small ring
            cairo_arc(cr, c, c, 8 + spread, 0, 2 * M_PI);
            break;
        case 2:  // magazine weapons: a diamond
            cairo_move_to(cr, c, c - 12 - spread);
            cairo_line_to(cr, c + 12 + spread, c);
            cairo_line_to(cr, c, c + 12 + spread);
            cairo_line_to(cr, c - 12 - spread, c);
            cairo_close_path(cr);
            break;
        case 3:  // shotgun: a wide broken ring
            for (int k = 0; k < 4; ++k) {
                // Without a new sub-path cairo_arc would draw a line from the end of the last arc
                // to the start of this one, closing the gaps. Trimming 0.3 radians from both ends
                // leaves gaps of 0.6.
                cairo_new_sub_path(cr);
                cairo_arc(cr, c, c, 17 + spread / 2, k * M_PI / 2 + 0.3, (k + 1) * M_PI / 2 - 0.3);
            }
            break;
        // The hairlines reach nearly to the frame's edge and ignore the spread, so a shot shows
        // here by colour alone.
        default:  // sniper rifle: long hairlines with mil marks
            cairo_move_to(cr, c, 3);
            cairo_line_to(cr, c, c - 4);
            cairo_move_to(cr, c, c + 4);
            cairo_line_to(cr, c, 47);
            cairo_move_to(cr, 3, c);
            cairo_line_to(cr, c - 4, c);
            cairo_move_to(cr, c + 4, c);
            cairo_line_to(cr, 47, c);
            for (int m = 1; m <= 2; ++m) {
                cairo_move_to(cr, c - 3, c + 8 * m);
                cairo_line_to(cr, c + 3, c + 8 * m);
            }
            break;
    }
    cairo_stroke(cr);
    if (hit) {
        cairo_set_line_width(cr, 2.2);
        SetColour(cr, palette::kRed);
        for (int k = 0; k < 4; ++k) {
            // The hit marks sit on the diagonals, turned 45 degrees from the rifle's ticks, and
            // are stroked last so that they lie over any class's shape.
            const double a = M_PI / 4 + k * M_PI / 2;
            cairo_move_to(cr, c + std::cos(a) * 9, c + std::sin(a) * 9);
            cairo_line_to(cr, c + std::cos(a) * 17, c + std::sin(a) * 17);
        }
        cairo_stroke(cr);
    }
}

void MakeCrosshairs(AssetSink& sink) {
    const char* paths[2] = {"data\\Image\\sys\\CrossHair_a.png", "data\\Image\\sys\\CrossHair_b.png"};
    for (int sheet = 0; sheet < 2; ++sheet) {
        Canvas canvas(250, 100);
        ComposeGrid(canvas, 5, 2, 50, 50, [&](Canvas& frame, int index) {
            // Each sheet holds two of the four states, and the row number doubles as flags: bit 1
            // is fired, bit 2 is hit. On the second sheet, index 7 gives row 2 + 1 = 3 and column
            // 2, the diamond both fired and hit.
            const int row = sheet * 2 + index / 5;  // 0 idle, 1 fired, 2 hit, 3 both
            auto draw = [&](cairo_t* cr) { Reticle(cr, index % 5, row & 1, row & 2); };
            SoftShadow(frame, draw, {0, 0, 0, 0.8}, 2);
            draw(frame.cr());
        });
        AddGridImage(sink, paths[sheet], canvas, 5, 2);
    }
}

void Sight(AssetSink& sink, const char* path, int size, bool ring, const Rgba& colour) {
    Canvas canvas(size, size);
    const double c = size / 2.0;
    auto draw = [&](cairo_t* cr) {
        cairo_set_line_width(cr, 1.5);
        SetColour(cr, colour);
        if (ring) {
            // The ring is 6 px inside the edge, while the ticks run from 2 px inside it to 0.45 of
            // the radius. At size 48 that is a ring at 18 crossed by ticks from 22 to 10.8.
            cairo_arc(cr, c, c, c - 6, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2;
            cairo_move_to(cr, c + std::cos(a) * (c - 2), c + std::sin(a) * (c - 2));
            cairo_line_to(cr, c + std::cos(a) * (c * 0.45), c + std::sin(a) * (c * 0.45));
        }
        // The ticks must be stroked before the dot's arc is added, so that the fill receives the
        // dot alone.
        cairo_stroke(cr);
        cairo_arc(cr, c, c, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    };
    SoftShadow(canvas, draw, {0, 0, 0, 0.9}, 2);
    draw(canvas.cr());
    AddImage(sink, path, canvas);
}

}  // namespace

void GenerateHudImages(AssetSink& sink) {
    // The frame is the one picture that names a key or button, so it alone is made for every
    // prompt set.
    for (Prompts prompts : kEveryPrompts) MakeFrame(sink, prompts);
    MakeGauges(sink);
    MakeSkillBars(sink, "data\\Image\\sys\\SkillBar1.png", false);
    MakeSkillBars(sink, "data\\Image\\sys\\SkillBar2.png", true);
    MakeTimeCrack(sink);
    MakeComboTable(sink);
    MakePanelMarks(sink);
    MakeCursorGauges(sink);
    MakeCrosshairs(sink);
    Sight(sink, "data\\Image\\sys\\SIGHT01.png", 48, true, palette::kAmber);
    Sight(sink, "data\\Image\\sys\\SIGHT02.png", 40, true, palette::kTeal);
    Sight(sink, "data\\Image\\sys\\SIGHT03.png", 32, false, {0.85, 1.0, 0.97});
}
