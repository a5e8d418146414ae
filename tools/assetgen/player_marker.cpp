/*
 * Draws a ring in the player's colour with four white notches, laying a soft shadow down first so
 * that the sharp line covers it.
 */
#include "player_marker.h"

#include <cmath>

namespace {

constexpr double kRingRadius = 24;

void RingPath(cairo_t* cr, double cx, double cy) {
    // Keeps cairo from joining the ring to an earlier point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, kRingRadius, 0, 2 * M_PI);
}

}  // namespace

void DrawPlayerRing(Canvas& canvas, double cx, double cy) {
    SoftShadow(
        canvas,
        [&](cairo_t* lc) {
            RingPath(lc, cx, cy);
            cairo_set_line_width(lc, 4);
            cairo_stroke(lc);
        },
        kPlayerColour.WithAlpha(0.8), 2);
    cairo_t* cr = canvas.cr();
    RingPath(cr, cx, cy);
    cairo_set_line_width(cr, 2);
    SetColour(cr, kPlayerColour);
    cairo_stroke(cr);
    // Four notches on the ring keep it readable when it turns with the aim.
    for (int k = 0; k < 4; ++k) {
        // The added eighth of a turn puts the notches on the diagonals; each runs from radius 20
        // to 26, across the ring at 24.
        const double a = k * M_PI / 2 + M_PI / 4;
        cairo_move_to(cr, cx + std::cos(a) * (kRingRadius - 4), cy + std::sin(a) * (kRingRadius - 4));
        cairo_line_to(cr, cx + std::cos(a) * (kRingRadius + 2), cy + std::sin(a) * (kRingRadius + 2));
    }
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, palette::kWhite, 0.9);
    cairo_stroke(cr);
}
