// The six stages as night scenes in dark silhouette, drawn on a 1280 x 720
// stage and scaled to whatever shows them: chapter pictures, previews, tiles.
#include <algorithm>
#include <cmath>

#include "story_kit.h"

namespace {

// kHorizon is the y where Sky changes from its upper to its lower gradient. Many shapes are placed
// relative to it, so moving it moves them too, but heights written as plain numbers stay where
// they are.
constexpr double kW = 1280, kH = 720, kHorizon = 470;
const Rgba kSilhouette{0.042, 0.05, 0.062};
// Darker than kSilhouette, so that foreground ground, decks and fence stand out from the shapes
// behind them.
const Rgba kSilhouetteNear{0.022, 0.027, 0.035};

// Covers the whole stage with opaque gradients, so a scene has to call it before drawing anything
// else. The glow is centred on the horizon at glowX and fades to nothing 520 units out; its
// strength is the alpha of the colour passed in.
void Sky(cairo_t* cr, const Rgba& glow, double glowX) {
    VerticalGradient(cr, 0, kHorizon, {0.025, 0.033, 0.045}, {0.11, 0.13, 0.155});
    cairo_rectangle(cr, 0, 0, kW, kHorizon);
    cairo_fill(cr);
    VerticalGradient(cr, kHorizon, kH, {0.05, 0.06, 0.075}, {0.015, 0.02, 0.028});
    cairo_rectangle(cr, 0, kHorizon, kW, kH - kHorizon);
    cairo_fill(cr);
    RadialGlowFill(cr, glowX, kHorizon, 520, glow, glow.WithAlpha(0));
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_fill(cr);
}

// Filling also clears the path, so shapes added since the last fill or stroke come out together in
// one colour and the next shape starts afresh.
void Fill(cairo_t* cr, const Rgba& colour) {
    SetColour(cr, colour);
    cairo_fill(cr);
}

// Small lit windows or lamps, scattered in a box.
void Lights(cairo_t* cr, uint32_t seed, int count, double x, double y, double w, double h, const Rgba& colour) {
    // Each call has a generator of its own, so changing the count or box of one group of lights
    // leaves the other groups as they were.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The box limits the lamp's top left corner; the 3 x 2 lamp itself can reach slightly past
        // the right and bottom edges.
        cairo_rectangle(cr, std::floor(x + rng.Range(0, w)), std::floor(y + rng.Range(0, h)), 3, 2);
        SetColour(cr, colour, rng.Range(0.3, 0.9));
        cairo_fill(cr);
    }
}

// Draws a soft halo with a solid core of radius 3 on top. The path must be empty on entry, because
// cairo_arc draws a line from any current point to the start of the arc.
void Beacon(cairo_t* cr, double x, double y, const Rgba& colour, double radius) {
    RadialGlowFill(cr, x, y, radius, colour.WithAlpha(0.7), colour.WithAlpha(0));
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
    Fill(cr, colour);
}

// x is the middle of the legs and top the height they reach; the boom starts 120 left of x and is
// boom units long. Crane(260, 170, 420) stands on feet at 210 and 310, its boom runs from 140 to
// 560, and the beacon sits on the far end.
void Crane(cairo_t* cr, double x, double top, double boom) {
    cairo_set_line_width(cr, 10);
    SetColour(cr, kSilhouette);
    for (double leg : {x - 50, x + 50}) {
        cairo_move_to(cr, leg, kHorizon + 40);
        // Both legs lean inwards by 20, from 100 apart at the foot to 60 at the top.
        cairo_line_to(cr, leg + (leg < x ? 20 : -20), top);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, x - 120, top - 14, boom, 16);
    cairo_rectangle(cr, x - 40, top - 50, 60, 40);
    Fill(cr, kSilhouette);
    Beacon(cr, x - 120 + boom, top - 6, palette::kAmber, 14);
}

void Dockyard(cairo_t* cr) {
    Sky(cr, palette::kAmber.WithAlpha(0.10), 900);
    Rng rng(5);
    cairo_set_line_width(cr, 1);
    for (int line = 0; line < 40; ++line) {  // moonlit water
        // Rows are 6 apart with a jitter of up to 4, so they keep their order, and the last stays
        // at or above y 716. The alpha below grows with the row, so nearer water is brighter.
        const double y = kHorizon + 8 + line * 6 + rng.Range(0, 4), x = rng.Range(200, 1100);
        SetColour(cr, palette::kTeal, 0.05 + 0.003 * line);
        cairo_move_to(cr, x, y + 0.5);
        cairo_line_to(cr, x + rng.Range(30, 160), y + 0.5);
        cairo_stroke(cr);
    }
    Crane(cr, 260, 170, 420);
    Crane(cr, 980, 230, 320);
    for (int stack = 0; stack < 9; ++stack) {  // containers on the quay
        // The remainder runs 0, 1, 2 and repeats, giving stacks 26, 52 and 78 high. A step of 62
        // with a width of 58 leaves a gap of 4.
        const double x = 420 + stack * 62, h = 26 * (1 + (stack * 7) % 3);
        cairo_rectangle(cr, x, kHorizon - h, 58, h);
        Fill(cr, stack % 2 ? kSilhouette : Rgba{0.09, 0.08, 0.075});
    }
    cairo_move_to(cr, 0, kHorizon + 70);
    cairo_line_to(cr, 520, kHorizon + 70);
    cairo_line_to(cr, 470, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    Fill(cr, kSilhouetteNear);
    Lights(cr, 6, 30, 420, kHorizon - 70, 560, 60, palette::kAmber);
}

void RelayStation(cairo_t* cr) {
    Sky(cr, palette::kTeal.WithAlpha(0.08), 640);
    // Each row is a ridge line stored as x, y pairs, the far ridge first so that the near one
    // covers it. The near ridge peaks at (640, 250), where the mast stands; move one and the other
    // must follow.
    const double ridges[2][8] = {{0, 380, 220, 300, 520, 360, 800, 280}, {0, 470, 300, 420, 640, 250, 1000, 400}};
    for (int r = 0; r < 2; ++r) {
        cairo_move_to(cr, 0, kH);
        for (int p = 0; p < 8; p += 2) cairo_line_to(cr, ridges[r][p], ridges[r][p + 1]);
        cairo_line_to(cr, kW, r ? 460 : 330);
        cairo_line_to(cr, kW, kH);
        cairo_close_path(cr);
        Fill(cr, r ? kSilhouetteNear : kSilhouette);
    }
    // The lattice mast on the peak, with its dishes.
    cairo_set_line_width(cr, 3);
    SetColour(cr, {0.11, 0.13, 0.155});
    for (int k = 0; k < 9; ++k) {
        // Nine sections of 20 rise from y 250 to 70. The half width at the top of a section equals
        // that at the foot of the next (30 to 27, then 27 to 24), so the sides join without steps.
        const double y0 = 250 - k * 20, y1 = y0 - 20, half0 = 30 - k * 3, half1 = 27 - k * 3;
        cairo_move_to(cr, 640 - half0, y0);
        cairo_line_to(cr, 640 + half1, y1);
        cairo_move_to(cr, 640 + half0, y0);
        cairo_line_to(cr, 640 - half1, y1);
        cairo_move_to(cr, 640 - half0, y0);
        cairo_line_to(cr, 640 - half1, y1);
        cairo_move_to(cr, 640 + half0, y0);
        cairo_line_to(cr, 640 + half1, y1);
    }
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, 640 + side * 34, 150, 16, 0, 2 * M_PI);
        Fill(cr, {0.11, 0.13, 0.155});
    }
    Beacon(cr, 640, 66, palette::kRed, 22);
    // The hut is drawn after the mast so that it hides the mast's foot.
    cairo_rectangle(cr, 560, 240, 160, 30);
    Fill(cr, kSilhouette);
    Lights(cr, 9, 10, 565, 245, 150, 20, palette::kTeal);
}

void Biolab(cairo_t* cr) {
    Sky(cr, palette::kRed.WithAlpha(0.10), 640);
    // With y pointing down, the arc from pi to 2 pi passes over the top, which makes the dome's
    // upper half.
    cairo_arc(cr, 640, kHorizon, 190, M_PI, 2 * M_PI);
    Fill(cr, kSilhouette);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kRed, 0.25);
    for (int rib = 1; rib < 6; ++rib) {
        // A very short arc on the rim followed by a line to the centre draws one spoke; the five
        // spokes are 30 degrees apart.
        cairo_arc(cr, 640, kHorizon, 190, M_PI + rib * M_PI / 6 - 0.01, M_PI + rib * M_PI / 6 + 0.01);
        cairo_line_to(cr, 640, kHorizon);
        cairo_stroke(cr);
    }
    for (double x : {180.0, 880.0}) {
        cairo_rectangle(cr, x, kHorizon - 120, 240, 120);
        Fill(cr, kSilhouette);
        // The block's x also serves as the seed, so the two blocks get different window patterns.
        Lights(cr, static_cast<uint32_t>(x), 26, x + 10, kHorizon - 110, 220, 90, palette::kRed);
    }
    RadialGlowFill(cr, 640, kHorizon - 60, 140, palette::kRed.WithAlpha(0.35), palette::kRed.WithAlpha(0));
    cairo_arc(cr, 640, kHorizon - 60, 140, 0, 2 * M_PI);
    cairo_fill(cr);
    // The height runs past the bottom of the stage; the clip in DrawStageScene cuts it off.
    cairo_rectangle(cr, 0, kHorizon + 90, kW, kH);
    Fill(cr, kSilhouetteNear);
    cairo_set_line_width(cr, 6);
    SetColour(cr, kSilhouetteNear);
    for (double x = 20; x < kW; x += 70) {  // the perimeter fence
        cairo_move_to(cr, x, kHorizon + 90);
        cairo_line_to(cr, x, kHorizon + 10);
    }
    cairo_stroke(cr);
}

void FloodedMetro(cairo_t* cr) {
    Sky(cr, palette::kTeal.WithAlpha(0.05), 640);
    cairo_rectangle(cr, 0, 0, kW, kH);
    Fill(cr, {0.03, 0.036, 0.045});
    // Receding tunnel rings toward a vanishing point on the waterline.
    for (int ring = 0; ring < 9; ++ring) {
        // Each ring is 0.72 times the one before: radii 760, 547, 394 and so on down to about 55.
        // Line width and lamp size shrink with s as well, which gives the depth.
        const double s = std::pow(0.72, ring), r = 760 * s;
        cairo_new_path(cr);
        cairo_arc(cr, 640, kHorizon, r, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 24 * s + 1);
        SetColour(cr, {0.09 + 0.01 * ring, 0.105 + 0.01 * ring, 0.125 + 0.01 * ring});
        cairo_stroke(cr);
        for (double side : {-1.0, 1.0})
            Beacon(cr, 640 + side * r * 0.8, kHorizon - r * 0.45, palette::kAmber, 18 * s + 2);
    }
    // The 470 here is kHorizon written out, so the two must change together or the water parts
    // from the tunnel.
    VerticalGradient(cr, 470, kH, {0.03, 0.09, 0.1, 0.9}, {0.01, 0.03, 0.035, 1});
    cairo_rectangle(cr, 0, 470, kW, kH - 470);
    cairo_fill(cr);
    Rng rng(8);
    cairo_set_line_width(cr, 1);
    for (int line = 0; line < 50; ++line) {  // ripples catching the lamps
        const double y = 480 + rng.Range(0, 230), x = rng.Range(100, 1180);
        SetColour(cr, line % 3 ? palette::kTeal : palette::kAmber, rng.Range(0.05, 0.2));
        // Half a unit past a whole number centres the one-unit line on a single row at scale 1,
        // which keeps it crisp.
        cairo_move_to(cr, x, std::floor(y) + 0.5);
        cairo_line_to(cr, x + rng.Range(20, 90), std::floor(y) + 0.5);
        cairo_stroke(cr);
    }
}

void Skyway(cairo_t* cr) {
    Sky(cr, palette::kAmber.WithAlpha(0.08), 300);
    Rng rng(14);
    for (double x = 0; x < kW;) {  // city blocks behind
        const double w = rng.Range(40, 110), h = rng.Range(80, 260);
        cairo_rectangle(cr, x, kHorizon - h, w - 6, h);
        // The step is the full width while the block is drawn 6 narrower, which leaves the gap.
        // The last block may pass the right edge, where it is clipped.
        x += w;
    }
    Fill(cr, kSilhouette);
    Lights(cr, 15, 120, 0, 230, kW, 230, palette::kAmber);
    // Two decks crossing, on pillars.
    for (int deck = 0; deck < 2; ++deck) {
        // The first deck falls from 330 to 420 and the second climbs from 420 to 300, so they
        // cross near x 549, with the second in front.
        const double y0 = deck ? 420 : 330, y1 = deck ? 300 : 420;
        cairo_move_to(cr, 0, y0);
        cairo_line_to(cr, kW, y1);
        cairo_line_to(cr, kW, y1 + 34);
        cairo_line_to(cr, 0, y0 + 34);
        cairo_close_path(cr);
        Fill(cr, kSilhouetteNear);
        cairo_set_line_width(cr, 2);
        SetColour(cr, deck ? palette::kRed : palette::kAmber, 0.55);
        cairo_move_to(cr, 0, y0 + 4);
        cairo_line_to(cr, kW, y1 + 4);
        cairo_stroke(cr);
        for (double x = 120; x < kW; x += 260) {
            // The underside of the sloping deck at x: for the first deck at 640 it is 330 - 90 *
            // -0.5 + 34 = 409.
            const double top = y0 + (y1 - y0) * x / kW + 34;
            cairo_rectangle(cr, x - 14, top, 28, kH - top);
            Fill(cr, kSilhouetteNear);
        }
    }
}

void Citadel(cairo_t* cr) {
    Sky(cr, palette::kRed.WithAlpha(0.12), 640);
    for (double side : {-1.0, 1.0}) {  // searchlights
        cairo_move_to(cr, 640 + side * 120, 200);
        // The beams end above the stage, at y -20, so that their far edge never shows.
        cairo_line_to(cr, 640 + side * 520, -20);
        cairo_line_to(cr, 640 + side * 380, -20);
        cairo_close_path(cr);
        SetColour(cr, palette::kText, 0.05);
        cairo_fill(cr);
    }
    // Each row is top, bottom and width at the top; the foot is 30 wider on either side. They run
    // from the lowest tier up.
    const double tiers[4][3] = {{420, 470, 600}, {340, 400, 460}, {250, 330, 300}, {170, 240, 140}};
    for (const auto& t : tiers) {
        cairo_move_to(cr, 640 - t[2] / 2 - 30, t[1]);
        cairo_line_to(cr, 640 - t[2] / 2, t[0]);
        cairo_line_to(cr, 640 + t[2] / 2, t[0]);
        cairo_line_to(cr, 640 + t[2] / 2 + 30, t[1]);
        cairo_close_path(cr);
        Fill(cr, kSilhouette);
        // The tier's top is also the seed, so each tier has its own lights.
        Lights(cr, static_cast<uint32_t>(t[0]), 12, 640 - t[2] / 2, t[0] + 10, t[2], t[1] - t[0] - 20, palette::kRed);
    }
    Beacon(cr, 640, 160, palette::kRed, 30);
    cairo_move_to(cr, 0, kH);
    cairo_line_to(cr, 0, 520);
    // The control points pull the ground up in the middle: at x 640 its edge is at (520 + 3 * 470
    // + 3 * 470 + 520) / 8 = 482.5.
    cairo_curve_to(cr, 300, 470, 980, 470, kW, 520);
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    Fill(cr, kSilhouetteNear);
}

}  // namespace

void DrawStageScene(cairo_t* cr, int stage, double w, double h) {
    using Scene = void (*)(cairo_t*);
    // The order is the stage numbering, and stage must be 0 to 5, as the index is not checked.
    static constexpr Scene kScenes[kStageCount] = {Dockyard, RelayStation, Biolab, FloodedMetro, Skyway, Citadel};
    // The larger ratio covers the target and the excess is cut evenly from both sides. For 360 x
    // 360 the ratios are 0.28 and 0.5, so the scene becomes 640 x 360 and shifts left by 140.
    const double scale = std::max(w / kW, h / kH);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    // The clip is set before scaling, so it is in the caller's units. Scenes rely on it, since
    // they draw past their own edges; the restore at the end lifts it.
    cairo_clip(cr);
    cairo_translate(cr, (w - kW * scale) / 2, (h - kH * scale) / 2);
    cairo_scale(cr, scale, scale);
    kScenes[stage](cr);
    cairo_restore(cr);
}
