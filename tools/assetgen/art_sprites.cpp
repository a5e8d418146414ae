// Things in the arena, seen from directly above and facing up the screen
// (the game rotates them): the placeholder token, the player, the four
// tutorial enemies, the enemy attacks, the shots and the cartridge cases.
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"
#include "player_marker.h"

namespace {

// The look of one figure for Body. Lengths there are fractions of size, so one number scales the
// whole figure. Armour colours the shoulders and helmet, trim the two side pads, visor the arc at
// the front.
struct Trooper {
    double size;
    Rgba armour, trim, visor;
};

// Paints the current path, then outlines it. cairo_fill_preserve keeps the path for the stroke,
// and cairo_stroke clears it, so the next shape starts from an empty path. Half the line width
// falls outside the shape: 0.6 pixels at the default 1.2.
void FillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double width = 1.2) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColour(cr, line);
    cairo_stroke(cr);
}

// Shoulders, pack and helmet of a figure seen from above.
void Body(cairo_t* cr, double c, const Trooper& t) {
    const double s = t.size;
    // Painted from the bottom up, each part over the one before: shoulders, side pads, pack,
    // helmet, visor. c serves as both x and y of the figure's centre.
    EllipsePath(cr, c, c + s * 0.06, s * 0.36, s * 0.2);
    FillStroke(cr, t.armour, palette::kVoid);
    EllipsePath(cr, c - s * 0.27, c + s * 0.04, s * 0.1, s * 0.12);
    EllipsePath(cr, c + s * 0.27, c + s * 0.04, s * 0.1, s * 0.12);
    FillStroke(cr, t.trim, palette::kVoid);
    cairo_rectangle(cr, c - s * 0.14, c + s * 0.14, s * 0.28, s * 0.12);
    FillStroke(cr, palette::kGunmetal, palette::kVoid);
    cairo_arc(cr, c, c - s * 0.02, s * 0.15, 0, 2 * M_PI);
    FillStroke(cr, t.armour, palette::kVoid);
    // Angles grow clockwise here because y points down, so 1.5 pi is straight up. The arc from 1.1
    // to 1.9 pi therefore lies across the front of the helmet.
    cairo_arc(cr, c, c - s * 0.09, s * 0.08, M_PI * 1.1, M_PI * 1.9);
    cairo_set_line_width(cr, s * 0.05);
    SetColour(cr, t.visor);
    cairo_stroke(cr);
}

// x is the centre line and tipY the muzzle; the gun runs down from there. The receiver is twice as
// wide and covers 45% to 75% of the length. The player's rifle (34, 2, 30, 4) has its barrel at x
// 32 to 36, y 2 to 32, and its receiver at x 30 to 38, y 15.5 to 24.5.
void Rifle(cairo_t* cr, double x, double tipY, double length, double width) {
    cairo_rectangle(cr, x - width / 2, tipY, width, length);
    FillStroke(cr, {0.16, 0.18, 0.2}, palette::kVoid, 1);
    cairo_rectangle(cr, x - width, tipY + length * 0.45, width * 2, length * 0.3);
    FillStroke(cr, {0.22, 0.25, 0.28}, palette::kVoid, 1);
}

// The shadow goes down first so that the sprite covers it. The same draw serves both steps, so it
// must draw on the context it is given, not on the canvas it was made for, and set its own colours
// and line widths.
void ShadowedSprite(Canvas& canvas, const std::function<void(cairo_t*)>& draw) {
    SoftShadow(canvas, draw, {0, 0, 0, 0.55}, 4, 2, 3);
    draw(canvas.cr());
}

void MakeNull(AssetSink& sink) {
    Canvas canvas(48, 48);
    ShadowedSprite(canvas, [](cairo_t* cr) {
        cairo_arc(cr, 24, 24, 19, 0, 2 * M_PI);
        FillStroke(cr, {0.42, 0.45, 0.48}, {0.75, 0.78, 0.8}, 2);
        // A notch at the top shows the facing.
        cairo_move_to(cr, 24, 2);
        cairo_line_to(cr, 30, 11);
        cairo_line_to(cr, 18, 11);
        cairo_close_path(cr);
        FillStroke(cr, {0.75, 0.78, 0.8}, palette::kVoid, 1);
    });
    // Written after the shadowed part, so the mark lies on top of the disc and is not part of the
    // shape handed over for the shadow.
    DrawText(canvas.cr(), "?", 24, 32, {22, palette::kWhite, true, 0, Align::Centre});
    AddImage(sink, "data\\Image\\null.png", canvas);
}

void MakePlayer(AssetSink& sink) {
    Canvas canvas(56, 56);
    const Trooper t{50, {0.24, 0.29, 0.33}, kPlayerColour, {0.6, 1.0, 0.95}};
    // The ring comes first so that the figure and its shadow lie over it.
    DrawPlayerRing(canvas, 28, 28);
    ShadowedSprite(canvas, [&](cairo_t* cr) {
        // The rifle goes under the body, which hides the part that reaches back over the
        // shoulders; the forearms come last so that they lie on top of the gun.
        Rifle(cr, 34, 2, 30, 4);
        Body(cr, 28, t);
        // Forearms along the rifle.
        EllipsePath(cr, 33, 18, 3.5, 6);
        // The same colour as t.armour above; change both together or the arms no longer match the
        // body.
        FillStroke(cr, {0.24, 0.29, 0.33}, palette::kVoid, 1);
    });
    AddImage(sink, "data\\Image\\ch\\player\\a_08.png", canvas);
}

// Each enemy has its own block, so canvas and t are made afresh and end with it. Within a block
// the order of the draw calls decides what covers what.
void MakeEnemies(AssetSink& sink) {
    const Rgba hostile{0.32, 0.12, 0.13}, red = palette::kRed;
    {  // Shooter: rifleman in red-trimmed armour.
        Canvas canvas(48, 48);
        const Trooper t{42, hostile, red, {1.0, 0.45, 0.3}};
        ShadowedSprite(canvas, [&](cairo_t* cr) {
            Rifle(cr, 29, 3, 24, 3.5);
            Body(cr, 24, t);
        });
        AddImage(sink, "data\\Image\\ch\\enemy\\e_20.png", canvas);
    }
    {  // Archer: a drawn bow held across the front.
        Canvas canvas(48, 48);
        const Trooper t{40, {0.27, 0.16, 0.12}, {0.85, 0.35, 0.2}, {1.0, 0.6, 0.3}};
        ShadowedSprite(canvas, [&](cairo_t* cr) {
            // The body comes first here, unlike the riflemen, because the bow, string and arrow
            // must lie over it.
            Body(cr, 24, t);
            cairo_arc(cr, 24, 22, 17, M_PI * 1.15, M_PI * 1.85);
            cairo_set_line_width(cr, 3);
            SetColour(cr, {0.55, 0.35, 0.2});
            cairo_stroke(cr);
            // The string is tied to the ends of the bow's arc: the cosine at 1.15 pi is minus that
            // at 0.15 pi, and likewise for the sine. That gives about (8.85, 14.28) and (39.15,
            // 14.28). A change to the arc's centre, radius or angles must be repeated here.
            cairo_move_to(cr, 24 - 17 * std::cos(0.15 * M_PI), 22 - 17 * std::sin(0.15 * M_PI));
            cairo_line_to(cr, 24, 14);
            cairo_line_to(cr, 24 + 17 * std::cos(0.15 * M_PI), 22 - 17 * std::sin(0.15 * M_PI));
            cairo_set_line_width(cr, 0.8);
            SetColour(cr, {0.9, 0.85, 0.7});
            cairo_stroke(cr);
            // The bow's highest point is at y = 22 - 17 = 5, so an arrow starting at y = 2 sticks
            // out 3 pixels in front of it.
            cairo_move_to(cr, 24, 2);
            cairo_line_to(cr, 24, 16);
            cairo_set_line_width(cr, 1.5);
            SetColour(cr, {0.95, 0.9, 0.8});
            cairo_stroke(cr);
        });
        AddImage(sink, "data\\Image\\ch\\enemy\\e_21.png", canvas);
    }
    {  // Lunger: hunched, twin blades forward.
        Canvas canvas(52, 52);
        const Trooper t{42, {0.22, 0.1, 0.12}, {0.7, 0.12, 0.15}, {1.0, 0.25, 0.2}};
        ShadowedSprite(canvas, [&](cairo_t* cr) {
            // side mirrors the blade about x = 26, which puts the tips at x 19 and 33. The body is
            // drawn afterwards and covers whatever it overlaps.
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, 26 + side * 12, 22);
                cairo_line_to(cr, 26 + side * 7, 3);
                cairo_line_to(cr, 26 + side * 15, 18);
                cairo_close_path(cr);
                FillStroke(cr, {0.8, 0.84, 0.88}, palette::kVoid, 1);
            }
            Body(cr, 28, t);
        });
        AddImage(sink, "data\\Image\\ch\\enemy\\e_22.png", canvas);
    }
    {  // Commander: heavy armour, shoulder plates and a crest.
        Canvas canvas(64, 64);
        const Trooper t{58, {0.3, 0.1, 0.12}, {0.9, 0.62, 0.2}, {1.0, 0.3, 0.25}};
        ShadowedSprite(canvas, [&](cairo_t* cr) {
            ChamferPath(cr, 9, 26, 46, 24, 6);
            FillStroke(cr, {0.45, 0.08, 0.1}, palette::kVoid);
            Rifle(cr, 44, 4, 30, 5);
            Rifle(cr, 20, 8, 26, 4);
            Body(cr, 32, t);
            // The crest goes on last, over the helmet. The helmet's front edge is near y = 22, so
            // a point at y = 20 shows about 2 pixels ahead of it. The fill repeats t.trim.
            cairo_move_to(cr, 32, 20);
            cairo_line_to(cr, 35, 28);
            cairo_line_to(cr, 29, 28);
            cairo_close_path(cr);
            FillStroke(cr, {0.9, 0.62, 0.2}, palette::kVoid, 0.8);
        });
        AddImage(sink, "data\\Image\\ch\\enemy\\e_23.png", canvas);
    }
}

// --- enemy attacks ---

void Bite(AssetSink& sink, const char* path, int size) {
    Canvas canvas(size, size);
    const double c = size / 2.0;
    auto jaws = [&](cairo_t* cr) {
        for (double side : {-1.0, 1.0}) {
            for (int k = 0; k < 5; ++k) {
                // Five teeth spread from 1.15 to 1.85 pi. The sine is negative over that whole
                // range, so side = 1 gives the row above the centre and side = -1 the row below.
                // For size 32 the bases of the middle teeth (k = 2) are at y 9.2 and 22.8. The
                // rows scale with size, but a tooth stays 5 wide and 7 long.
                const double a = M_PI * (1.15 + 0.175 * k);
                const double x = c + std::cos(a) * c * 0.7, y = c + side * 2 + std::sin(a) * c * 0.55 * side;
                cairo_move_to(cr, x - 2.5, y);
                cairo_line_to(cr, x + 2.5, y);
                cairo_line_to(cr, x, y - side * 7);
                cairo_close_path(cr);
            }
        }
    };
    SoftShadow(canvas, jaws, {1.0, 0.2, 0.2, 0.9}, 4);
    SetColour(canvas.cr(), {1.0, 0.92, 0.9});
    jaws(canvas.cr());
    cairo_fill(canvas.cr());
    AddImage(sink, path, canvas);
}

void Arrow(AssetSink& sink, const char* path, int width, int height, const Rgba& glow) {
    Canvas canvas(width, height);
    const double c = width / 2.0;
    // Fills its parts itself but sets no colour, so it paints with whatever source the context has
    // at the time. That lets one lambda serve for both the glow and the arrow.
    auto shaft = [&](cairo_t* cr) {
        // The shaft runs from y = 8 to height - 4. It starts 2 pixels inside the head, whose base
        // is at y = 10, so no gap shows between them.
        cairo_rectangle(cr, c - 1, 8, 2, height - 12);
        cairo_fill(cr);
        cairo_move_to(cr, c, 0);
        cairo_line_to(cr, c + width * 0.3, 10);
        cairo_line_to(cr, c - width * 0.3, 10);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, c, height - 12);
            cairo_line_to(cr, c + side * width * 0.45, height - 2);
            cairo_line_to(cr, c, height - 6);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    };
    SoftShadow(canvas, shaft, glow, 3);
    // Must come directly before shaft, which relies on the colour already being set.
    SetColour(canvas.cr(), {0.95, 0.9, 0.85});
    shaft(canvas.cr());
    AddImage(sink, path, canvas);
}

void Gas(AssetSink& sink) {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    Rng rng(41);
    for (int puff = 0; puff < 9; ++puff) {
        // The order of the rng calls is part of the picture: an added or moved call changes the
        // puffs after it. A centre is at most 10 from the middle and a radius at most 14, so a
        // puff reaches 24 pixels out, just to the canvas edge.
        const double x = 24 + rng.Range(-10, 10), y = 24 + rng.Range(-10, 10), r = rng.Range(8, 14);
        RadialGlowFill(cr, x, y, r, {0.65, 0.85, 0.25, 0.55}, {0.4, 0.6, 0.1, 0});
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    AddImage(sink, "data\\Image\\sys\\attack\\04_gas.png", canvas);
}

void Needle(AssetSink& sink) {
    Canvas canvas(124, 124);
    cairo_t* cr = canvas.cr();
    const double c = 62;
    // The rim is stronger than the middle (alpha 0.3 against 0.05), so the area's edge reads
    // clearly.
    RadialGlowFill(cr, c, c, 60, {0.9, 0.2, 0.6, 0.05}, {0.9, 0.2, 0.6, 0.3});
    cairo_arc(cr, c, c, 60, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, {1.0, 0.35, 0.7, 0.85});
    cairo_set_dash(cr, (const double[]){6, 4}, 2, 0);
    cairo_arc(cr, c, c, 58, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Back to solid lines. With the 6 on, 4 off dash still set, each 9 pixel needle below would
    // lose its last 3 pixels.
    cairo_set_dash(cr, nullptr, 0, 0);
    Rng rng(5);
    cairo_set_line_width(cr, 1.4);
    for (int n = 0; n < 26; ++n) {
        // The square root spreads the needles evenly over the disc; a plain random radius would
        // crowd the middle. A draw of 0.25 gives r = 25, so a quarter of them fall within half the
        // radius. With r at most 50 and a length of 9, the needles stay inside the 58 pixel ring.
        const double a = rng.Range(0, 2 * M_PI), r = std::sqrt(rng.Unit()) * 50;
        const double x = c + std::cos(a) * r, y = c + std::sin(a) * r, tilt = rng.Range(-0.5, 0.5);
        SetColour(cr, {1.0, 0.85, 0.95, 0.9});
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::sin(tilt) * 9, y - std::cos(tilt) * 9);
        cairo_stroke(cr);
    }
    AddImage(sink, "data\\Image\\sys\\attack\\05_needle.png", canvas);
}

void Rocket(AssetSink& sink) {
    Canvas canvas(16, 40);
    cairo_t* cr = canvas.cr();
    // The flame goes first. It reaches up to y = 27 and the hull ends at y = 28, so the hull
    // overlaps it and the two join without a gap.
    RadialGlowFill(cr, 8, 34, 7, {1.0, 0.85, 0.4, 1.0}, {1.0, 0.3, 0.05, 0});
    cairo_arc(cr, 8, 34, 7, 0, 2 * M_PI);
    cairo_fill(cr);
    // The outline goes down the right side and up the left, mirrored about x = 8, and ends at the
    // nose where it began, so it needs no cairo_close_path.
    cairo_move_to(cr, 8, 1);
    cairo_curve_to(cr, 12, 5, 11, 8, 11, 10);
    cairo_line_to(cr, 11, 28);
    cairo_line_to(cr, 5, 28);
    cairo_line_to(cr, 5, 10);
    cairo_curve_to(cr, 5, 8, 4, 5, 8, 1);
    FillStroke(cr, {0.75, 0.78, 0.74}, palette::kVoid, 1);
    for (double side : {-1.0, 1.0}) {
        // The fins start on the hull's sides at x 5 and 11 and reach out to x 1 and 15, which
        // leaves room for the outline on a canvas 16 wide.
        cairo_move_to(cr, 8 + side * 3, 22);
        cairo_line_to(cr, 8 + side * 7, 29);
        cairo_line_to(cr, 8 + side * 3, 28);
        cairo_close_path(cr);
        FillStroke(cr, palette::kRed, palette::kVoid, 0.8);
    }
    cairo_rectangle(cr, 5, 8, 6, 3);
    SetColour(cr, palette::kRed);
    cairo_fill(cr);
    AddImage(sink, "data\\Image\\sys\\attack\\06_rocket.png", canvas);
}

// A swing: a bright crescent sweeping across the front of the attacker.
void Swing(AssetSink& sink, const char* path, int size, double sweep, const Rgba& colour) {
    Canvas canvas(size, size);
    const double c = size / 2.0, r = size * 0.45;
    auto arc = [&](cairo_t* cr) {
        // Keeps cairo_arc from drawing a line to its start from a point already in the path.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, r, -M_PI / 2 - sweep / 2, -M_PI / 2 + sweep / 2);
        // The inner edge runs back the other way; plain cairo_arc would go round the long way. Its
        // smaller circle is shifted down by 0.18 r, so the crescent is thickest at the front, 0.38
        // r (about 19 pixels for size 110), and thinner at the ends.
        cairo_arc_negative(cr, c, c + r * 0.18, r * 0.8, -M_PI / 2 + sweep / 2 * 0.9, -M_PI / 2 - sweep / 2 * 0.9);
        cairo_close_path(cr);
    };
    // arc only builds a path, so the lambda adds the fill. The last argument grows with size but
    // never drops below 3: 110 / 16 gives 6, while 40 / 16 gives 2 and is raised to 3.
    SoftShadow(
        canvas,
        [&](cairo_t* cr) {
            arc(cr);
            cairo_fill(cr);
        },
        colour, std::max(3, size / 16));
    cairo_t* cr = canvas.cr();
    arc(cr);
    // Runs from left to right: faint at first, almost solid white at 70%, then back to the colour,
    // like a blow moving right. Only the red, green and blue of colour are used here; its alpha
    // counts for the glow alone.
    cairo_pattern_t* g = cairo_pattern_create_linear(c - r, 0, c + r, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0.6);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours has to be dropped here or it
    // would leak.
    cairo_pattern_destroy(g);
    AddImage(sink, path, canvas);
}

void MakeAttacks(AssetSink& sink) {
    Bite(sink, "data\\Image\\sys\\attack\\00_bite1.png", 32);
    Bite(sink, "data\\Image\\sys\\attack\\01_bite2.png", 36);
    Arrow(sink, "data\\Image\\sys\\attack\\02_bow1.png", 12, 36, {1.0, 0.5, 0.2, 0.8});
    Arrow(sink, "data\\Image\\sys\\attack\\03_bow2.png", 14, 40, {1.0, 0.2, 0.2, 0.9});
    Gas(sink);
    Needle(sink);
    Rocket(sink);
    Swing(sink, "data\\Image\\sys\\attack\\07_smash1.png", 110, M_PI * 0.8, {1.0, 0.3, 0.25, 0.9});
    Swing(sink, "data\\Image\\sys\\attack\\08_smash2.png", 40, M_PI * 0.7, {1.0, 0.55, 0.3, 0.9});
    Swing(sink, "data\\Image\\sys\\attack\\09_smash3.png", 96, M_PI * 0.9, {1.0, 0.25, 0.4, 0.9});
    Swing(sink, "data\\Image\\sys\\attack\\10_smash4.png", 72, M_PI * 0.75, {1.0, 0.4, 0.2, 0.9});
    Canvas none(32, 32);
    cairo_arc(none.cr(), 16, 16, 10, 0, 2 * M_PI);
    SetColour(none.cr(), palette::kRed, 0.25);
    cairo_fill(none.cr());
    AddImage(sink, "data\\Image\\sys\\attack\\11_null.png", none);
}

// --- player shots: 16 x 16, point up, centre at (8, 8) ---

void Tracer(cairo_t* cr, double width, double length, const Rgba& core, const Rgba& glow) {
    // Centres the streak on y = 8 and fades it from a white tip to nothing at the tail; glow's
    // alpha is ignored. A length of 9 runs from y 3.5 to 12.5 and reaches the core colour at y
    // 6.2. More than 16 would run off the canvas.
    const double top = 8 - length / 2;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + length);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, core.r, core.g, core.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, glow.r, glow.g, glow.b, 0);
    RoundedRectPath(cr, 8 - width / 2, top, width, length, width / 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Shot(AssetSink& sink, const std::string& name, const std::function<void(Canvas&)>& draw) {
    Canvas canvas(16, 16);
    draw(canvas);
    AddImage(sink, "data\\Image\\sys\\shot\\" + name + ".png", canvas);
}

// Paints the whole canvas, not a circle, and relies on the outer colour having alpha 0 to leave
// the rest clear. It must come before the shot itself, or it would tint it.
void GlowDot(Canvas& canvas, double r, const Rgba& colour) {
    RadialGlowFill(canvas.cr(), 8, 8, r, colour, colour.WithAlpha(0));
    cairo_paint(canvas.cr());
}

void MakeShots(AssetSink& sink) {
    const Rgba yellow{1.0, 0.9, 0.5}, orange{1.0, 0.6, 0.2};
    Shot(sink, "00_9mm", [&](Canvas& c) {
        GlowDot(c, 5, yellow.WithAlpha(0.5));
        Tracer(c.cr(), 3, 9, yellow, orange);
    });
    Shot(sink, "01_556", [&](Canvas& c) { Tracer(c.cr(), 2, 15, yellow, orange); });
    Shot(sink, "02_762", [&](Canvas& c) {
        GlowDot(c, 6, orange.WithAlpha(0.4));
        Tracer(c.cr(), 3, 16, yellow, orange);
    });
    Shot(sink, "03_50c", [&](Canvas& c) {
        GlowDot(c, 8, orange.WithAlpha(0.6));
        Tracer(c.cr(), 4, 16, {1, 0.8, 0.4}, palette::kRed);
    });
    Shot(sink, "04_buck", [&](Canvas& c) {
        GlowDot(c, 4, yellow.WithAlpha(0.6));
        Tracer(c.cr(), 3, 7, yellow, orange);
    });
    Shot(sink, "05_knife", [](Canvas& c) {
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 8, 0);
        cairo_line_to(cr, 10, 9);
        cairo_line_to(cr, 6, 9);
        cairo_close_path(cr);
        FillStroke(cr, {0.88, 0.92, 0.95}, {0.3, 0.35, 0.4}, 0.6);
        // The guard starts at y = 9, where the blade ends, and the grip at 10.5, where the guard
        // ends. cairo_rectangle opens its own subpath, so one fill does both.
        cairo_rectangle(cr, 5, 9, 6, 1.5);
        cairo_rectangle(cr, 7, 10.5, 2, 5);
        SetColour(cr, {0.2, 0.22, 0.25});
        cairo_fill(cr);
    });
    Shot(sink, "06_heat", [&](Canvas& c) {
        GlowDot(c, 8, orange.WithAlpha(0.7));
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 8, 1);
        cairo_curve_to(cr, 12, 4, 11, 8, 11, 12);
        cairo_line_to(cr, 5, 12);
        cairo_curve_to(cr, 5, 8, 4, 4, 8, 1);
        FillStroke(cr, {0.45, 0.5, 0.35}, palette::kVoid, 0.8);
    });
    Shot(sink, "07_mm", [&](Canvas& c) {
        cairo_t* cr = c.cr();
        // The exhaust glow is centred at y = 14 and the body, drawn over it, ends at y = 13, so
        // mainly the lower part shows behind the tail.
        RadialGlowFill(cr, 8, 14, 4, {1, 0.85, 0.4, 1}, {1, 0.4, 0.1, 0});
        cairo_paint(cr);
        RoundedRectPath(cr, 6, 1, 4, 12, 2);
        FillStroke(cr, {0.9, 0.92, 0.9}, palette::kVoid, 0.6);
    });
    Shot(sink, "08_40mm", [&](Canvas& c) {
        cairo_t* cr = c.cr();
        EllipsePath(cr, 8, 8, 4.5, 6.5);
        FillStroke(cr, {0.42, 0.45, 0.3}, palette::kVoid, 0.8);
        cairo_rectangle(cr, 3.5, 9, 9, 1.5);
        SetColour(cr, palette::kAmber);
        cairo_fill(cr);
    });
}

void MakeCases(AssetSink& sink) {
    const Rgba brass{0.85, 0.66, 0.3};
    Canvas a(4, 10);
    // The half pixel inset leaves room for the outline: a 0.6 line reaches 0.3 beyond the path, so
    // it stays 0.2 inside the canvas.
    RoundedRectPath(a.cr(), 0.5, 0.5, 3, 9, 1);
    FillStroke(a.cr(), brass, {0.45, 0.32, 0.1}, 0.6);
    AddImage(sink, "data\\Image\\sys\\shot\\Case_A.png", a);
    Canvas b(6, 12);
    RoundedRectPath(b.cr(), 0.5, 0.5, 5, 8, 1);
    FillStroke(b.cr(), {0.75, 0.15, 0.12}, {0.3, 0.05, 0.05}, 0.6);
    // The brass base begins at y = 8.5, exactly where the red hull ends.
    cairo_rectangle(b.cr(), 0.5, 8.5, 5, 3);
    FillStroke(b.cr(), brass, {0.45, 0.32, 0.1}, 0.6);
    AddImage(sink, "data\\Image\\sys\\shot\\Case_B.png", b);
}

}  // namespace

// The sink keeps files in the order they are added, so changing the order of these calls changes
// the order of its list.
void GenerateSpriteImages(AssetSink& sink) {
    MakeNull(sink);
    MakePlayer(sink);
    MakeEnemies(sink);
    MakeAttacks(sink);
    MakeShots(sink);
    MakeCases(sink);
}
