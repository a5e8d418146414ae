// Short-lived battle effects: the explosion sequence, scorch marks, blood
// stains, muzzle flashes, hit marks, air-strike tags, supply glow and items,
// and the time-bonus labels.
#include <algorithm>
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"

namespace {

// Fills a circle with a radial fade. Callers pass an outer colour of zero alpha, which leaves no
// hard rim. The path must be empty on entry, since cairo_arc would join a leftover current point
// to the circle with a line.
void Blob(cairo_t* cr, double x, double y, double r, const Rgba& inner, const Rgba& outer) {
    RadialGlowFill(cr, x, y, r, inner, outer);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Frame f of 30: a flash, a fireball that swells and cools, then drifting smoke.
void ExplosionFrame(Canvas& frame, int f) {
    cairo_t* cr = frame.cr();
    // Dividing by 29 makes t run from 0 at the first frame to exactly 1 at the last; c is the
    // middle of the 160 px frame.
    const double t = f / 29.0, c = 80;
    // Cubic ease-out: fast at first, then full size from about t = 0.45. Frame 5 has t = 0.172 and
    // is already at 0.76.
    const double grow = 1 - std::pow(1 - std::min(1.0, t * 2.2), 3);
    Rng rng(100);    // the same puffs every frame so the motion reads as one explosion
    // Lasts for frames 0 to 10. The radius is then 20 + 170 * 0.345 = 78.6, so the ring is gone
    // before it would cross the frame edge at 80.
    if (t < 0.35) {  // shock ring
        cairo_arc(cr, c, c, 20 + 170 * t, 0, 2 * M_PI);
        cairo_set_line_width(cr, 4 * (1 - t / 0.35) + 0.5);
        SetColour(cr, {1, 0.9, 0.7, 0.7 * (1 - t / 0.35)});
        cairo_stroke(cr);
    }
    // Reaches zero at t = 0.625, so the bright core below is last drawn in frame 18.
    const double heat = std::max(0.0, 1 - t * 1.6);
    for (int p = 0; p < 14; ++p) {
        const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, 34), r = rng.Range(14, 26);
        const double x = c + std::cos(a) * d * (0.4 + grow), y = c + std::sin(a) * d * (0.4 + grow);
        const double size = r * (0.5 + grow * 0.9);
        const double smoke = std::min(1.0, t * 1.4);
        const Rgba hot{1.0, 0.55 + 0.4 * heat, 0.15 + 0.6 * heat * heat, 1.0};
        const Rgba ash{0.22, 0.21, 0.2, 1.0};
        // Blends each channel from hot to ash as smoke goes from 0 to 1. Alpha falls to 0 at t =
        // 1, and with ring, core and sparks over by then, frame 29 is empty.
        const Rgba mix{hot.r + (ash.r - hot.r) * smoke, hot.g + (ash.g - hot.g) * smoke,
                       hot.b + (ash.b - hot.b) * smoke, 0.9 * (1 - std::pow(t, 2.5))};
        Blob(cr, x, y - t * 10, size, mix, mix.WithAlpha(0));
    }
    if (heat > 0) Blob(cr, c, c, 30 * (0.6 + grow), {1, 1, 0.9, heat}, {1, 0.7, 0.3, 0});
    // Sparks flying out.
    cairo_set_line_width(cr, 1.5);
    // The puff loop takes the same number of random values in every frame, so each spark keeps its
    // angle and speed from frame to frame. Adding a conditional draw above would make the sparks
    // jump about.
    for (int s = 0; s < 12 && t < 0.6; ++s) {
        const double a = rng.Range(0, 2 * M_PI), d = 20 + 110 * t * rng.Range(0.7, 1.1);
        SetColour(cr, {1, 0.85, 0.5, 1 - t / 0.6});
        cairo_move_to(cr, c + std::cos(a) * d, c + std::sin(a) * d);
        cairo_line_to(cr, c + std::cos(a) * (d + 6), c + std::sin(a) * (d + 6));
        cairo_stroke(cr);
    }
}

void MakeExplosion(AssetSink& sink) {
    Canvas canvas(800, 960);
    // Five columns by six rows give the 30 frames that ExplosionFrame divides its time by; 5 * 160
    // and 6 * 160 must equal the canvas size.
    ComposeGrid(canvas, 5, 6, 160, 160, ExplosionFrame);
    AddGridImage(sink, "data\\Image\\sys\\expl_160x160.png", canvas, 5, 6);
}

void MakeScorch(AssetSink& sink) {
    Canvas canvas(120, 120);
    cairo_t* cr = canvas.cr();
    Blob(cr, 60, 60, 52, {0.03, 0.03, 0.03, 0.85}, {0.05, 0.04, 0.03, 0});
    Rng rng(9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int ray = 0; ray < 18; ++ray) {
        // Rays reach at most 56 px from the centre; with half of the widest line as a round cap
        // that makes 59, just inside the 60 px half canvas.
        const double a = rng.Range(0, 2 * M_PI), len = rng.Range(30, 56);
        cairo_set_line_width(cr, rng.Range(2, 6));
        SetColour(cr, {0.02, 0.02, 0.02, 0.5});
        cairo_move_to(cr, 60 + std::cos(a) * 12, 60 + std::sin(a) * 12);
        cairo_line_to(cr, 60 + std::cos(a) * len, 60 + std::sin(a) * len);
        cairo_stroke(cr);
    }
    // Painted after the rays so the brown centre covers the place where they meet.
    Blob(cr, 60, 60, 14, {0.25, 0.1, 0.03, 0.6}, {0.1, 0.05, 0.02, 0});
    AddImage(sink, "data\\Image\\sys\\expl_eff.png", canvas);
}

void MakeBloodStain(AssetSink& sink) {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    Rng rng(13);
    const Rgba blood{0.38, 0.02, 0.04, 0.9};
    SetColour(cr, blood);
    // Each circle is filled by itself at 0.9 alpha, so the overlaps come out denser than the
    // edges.
    for (int b = 0; b < 7; ++b) {
        cairo_arc(cr, 32 + rng.Range(-8, 8), 32 + rng.Range(-8, 8), rng.Range(7, 12), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (int d = 0; d < 14; ++d) {
        // The farthest and largest droplet ends at 29 + 3 = 32 px, right at the canvas edge.
        const double a = rng.Range(0, 2 * M_PI), r = rng.Range(18, 29);
        cairo_arc(cr, 32 + std::cos(a) * r, 32 + std::sin(a) * r, rng.Range(1, 3), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    Blob(cr, 30, 30, 10, {0.55, 0.06, 0.08, 0.5}, {0.55, 0.06, 0.08, 0});
    AddImage(sink, "data\\Image\\sys\\GrHBloodStain.png", canvas);
}

// Columns: opening burst, full flame, dying puff; rows are variations. The
// barrel tip sits 25 px ahead of the player's centre, which is the pivot (25, 75).
void MuzzleFrame(Canvas& frame, int index) {
    cairo_t* cr = frame.cr();
    // Frames count along each row first: index 7 is stage 1 of variant 2.
    const int stage = index % 3, variant = index / 3;
    // Seeding by variant alone gives the three stages of a row the same first random value, so
    // their lengths shift together.
    Rng rng(200 + variant);
    const double baseY = 50, cx = 25;
    // Yields 26 to 36, 40 to 50 or 22 to 32 px by stage. Since the flame starts at y = 50, the
    // longest one just touches the top of the frame.
    const double length = (stage == 0 ? 30 : stage == 1 ? 44 : 26) + rng.Range(-4, 6);
    if (stage < 2) {
        Blob(cr, cx, baseY - length * 0.3, length * 0.55, {1, 0.85, 0.45, 0.8}, {1, 0.5, 0.1, 0});
        for (int tongue = -2; tongue <= 2; ++tongue) {
            // Fans five tongues about straight ahead, wide in the opening burst and narrower in
            // full flame. Only the middle one has the full length.
            const double a = tongue * (stage == 0 ? 0.45 : 0.22) + rng.Range(-0.08, 0.08);
            const double len = length * (tongue == 0 ? 1.0 : rng.Range(0.45, 0.7));
            cairo_move_to(cr, cx - 3, baseY);
            cairo_line_to(cr, cx + std::sin(a) * len, baseY - std::cos(a) * len);
            cairo_line_to(cr, cx + 3, baseY);
            cairo_close_path(cr);
            SetColour(cr, {1, 0.95, 0.75, 0.95});
            cairo_fill(cr);
        }
        Blob(cr, cx, baseY - 4, 6, {1, 1, 1, 1}, {1, 0.9, 0.6, 0});
    } else {
        // The upper bound stays above 6 because length is at least 22 in this stage.
        for (int puff = 0; puff < 5; ++puff)
            Blob(cr, cx + rng.Range(-6, 6), baseY - rng.Range(6, length), rng.Range(5, 9), {0.7, 0.7, 0.68, 0.35},
                 {0.6, 0.6, 0.6, 0});
    }
}

void MakeMuzzleFlash(AssetSink& sink) {
    Canvas canvas(150, 500);
    ComposeGrid(canvas, 3, 5, 50, 100, MuzzleFrame);
    AddGridImage(sink, "data\\Image\\sys\\shot\\Muzzleflash.png", canvas, 3, 5);
}

void MakeHitMark(AssetSink& sink) {
    Canvas canvas(400, 80);
    ComposeGrid(canvas, 5, 1, 80, 80, [](Canvas& frame, int f) {
        cairo_t* cr = frame.cr();
        // Five frames take t from 0 to 1, but fade stops at 0.15, so the last frame is still
        // faintly visible.
        const double t = f / 4.0, fade = 1 - t * 0.85;
        Blob(cr, 40, 40, 16 + 10 * t, {1, 0.95, 0.85, fade}, {1, 0.3, 0.2, 0});
        cairo_set_line_width(cr, 2.5 - t);
        SetColour(cr, {1, 0.35, 0.3, fade});
        cairo_arc(cr, 40, 40, 12 + 22 * t, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
            // Spokes move outward while they shrink: from 8..22 px in the first frame to 28..32 px
            // in the last. All six go into one path and are stroked together after the loop.
            const double a = k * M_PI / 3 + 0.3, d0 = 8 + 20 * t, d1 = d0 + 10 * (1 - t) + 4;
            cairo_move_to(cr, 40 + std::cos(a) * d0, 40 + std::sin(a) * d0);
            cairo_line_to(cr, 40 + std::cos(a) * d1, 40 + std::sin(a) * d1);
        }
        SetColour(cr, {1, 0.9, 0.7, fade});
        cairo_stroke(cr);
    });
    AddGridImage(sink, "data\\Image\\sys\\Ene_HitEff.png", canvas, 5, 1);
}

// Played from frame 19 down to 0 as the bomb approaches: brackets close in and turn red.
void MakeLockonTag(AssetSink& sink) {
    Canvas canvas(320, 256);
    ComposeGrid(canvas, 5, 4, 64, 64, [](Canvas& frame, int f) {
        cairo_t* cr = frame.cr();
        const double t = f / 19.0;  // 1 far off, 0 impact
        const Rgba colour{1.0, 0.25 + 0.5 * t, 0.2 * t, 1.0};
        // Half the bracket square: 28 px at frame 19, 12 px at frame 0, inside a 64 px frame.
        const double half = 12 + 16 * t;
        SoftShadow(
            frame, [&](cairo_t* lc) { Brackets(lc, 32 - half, 32 - half, half * 2, half * 2, 7, colour, 2.5); }, colour,
            3);
        Brackets(cr, 32 - half, 32 - half, half * 2, half * 2, 7, colour, 2);
        cairo_set_line_width(cr, 1.2);
        SetColour(cr, colour, 0.9);
        cairo_arc(cr, 32, 32, 6 + 4 * t, 0, 2 * M_PI);
        cairo_stroke(cr);
        // The final approach adds a solid centre dot, which reuses the colour set for the circle
        // above.
        if (f < 5) {
            cairo_arc(cr, 32, 32, 3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    });
    AddGridImage(sink, "data\\Image\\sys\\LockonTag.png", canvas, 5, 4);
}

void MakeSupplyGlow(AssetSink& sink) {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    Blob(cr, 24, 24, 22, palette::kTeal.WithAlpha(0.45), palette::kTeal.WithAlpha(0));
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kTeal, 0.9);
    for (int k = 0; k < 4; ++k) {
        // Without a new sub-path cairo would link the end of one arc to the start of the next.
        // Each arc spans 1 radian of a quarter turn, leaving gaps of about 0.57.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 24, 24, 17, k * M_PI / 2 + 0.2, k * M_PI / 2 + 1.2);
    }
    cairo_stroke(cr);
    AddImage(sink, "data\\Image\\sys\\eff_item.png", canvas);
}

void MakeSupplyItems(AssetSink& sink) {
    // Position in the table is the column in the sheet, so reordering the items changes which
    // frame shows which letter.
    struct Item {
        const char* letter;
        Rgba colour;
    };
    const Item items[3] = {{"H", {0.35, 0.95, 0.6}}, {"S", palette::kAmber}, {"A", {0.85, 0.9, 0.95}}};
    Canvas canvas(48, 16);
    ComposeGrid(canvas, 3, 1, 16, 16, [&](Canvas& frame, int k) {
        cairo_t* cr = frame.cr();
        RoundedRectPath(cr, 1, 1, 14, 14, 3);
        SetColour(cr, palette::kGunmetal);
        // Keeps the rounded path for the coloured border stroked next.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        SetColour(cr, items[k].colour);
        cairo_stroke(cr);
        DrawText(cr, items[k].letter, 8, 12.5, {11, items[k].colour, true, 0, Align::Centre});
    });
    AddGridImage(sink, "data\\Image\\sys\\item_drop.png", canvas, 3, 1);
}

void MakeTimeBonusLabels(AssetSink& sink) {
    const char* const labels[4] = {"+1 sec", "+2 sec", "+5 sec", "+10 sec"};
    Canvas canvas(42, 48);
    ComposeGrid(canvas, 1, 4, 42, 12, [&](Canvas& frame, int k) {
        const TextStyle style{10.5, k == 3 ? palette::kAmber : Rgba{0.8, 1.0, 0.95}, true, 0, Align::Centre};
        SoftShadow(
            frame,
            [&](cairo_t* lc) {
                // Size, position and alignment must equal those of the coloured text below, or the
                // dark backing slips out from behind it.
                DrawText(lc, labels[k], 21, 10, {10.5, {0, 0, 0, 1}, true, 0, Align::Centre});
            },
            {0, 0, 0, 1}, 1);
        DrawText(frame.cr(), labels[k], 21, 10, style);
    });
    AddGridImage(sink, "data\\Image\\sys\\Particle_sec.png", canvas, 1, 4);
}

}  // namespace

// Each call builds its own canvas and random sequence and shares only the sink, so changing one
// effect leaves the pictures of the others alone.
void GenerateEffectImages(AssetSink& sink) {
    MakeExplosion(sink);
    MakeScorch(sink);
    MakeBloodStain(sink);
    MakeMuzzleFlash(sink);
    MakeHitMark(sink);
    MakeLockonTag(sink);
    MakeSupplyGlow(sink);
    MakeSupplyItems(sink);
    MakeTimeBonusLabels(sink);
}
