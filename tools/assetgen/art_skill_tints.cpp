// The full-screen tints laid over the battle while a position skill runs, for
// skill types 1..3 (type 4's red one is Blur_r). Each keeps the middle of the
// screen clear and tells its skill by colour and by the motif at its edges:
// overdrive's orange speed lines, iron guard's blue shield cells, field
// medic's green pulse line and crosses.
#include <cmath>

#include "art.h"
#include "canvas.h"

namespace {

constexpr int kW = 1280, kH = 720;

void EdgeGlow(cairo_t* cr, const Rgba& colour) {
    cairo_pattern_t* g = cairo_pattern_create_radial(kW / 2.0, kH / 2.0, 260, kW / 2.0, kH / 2.0, 760);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, colour.a);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// How far from the middle a point lies, 0 at the centre and 1 at the corners.
double EdgeWeight(double x, double y) {
    return std::hypot((x - kW / 2.0) / (kW / 2.0), (y - kH / 2.0) / (kH / 2.0)) / std::sqrt(2.0);
}

void Overdrive(cairo_t* cr) {
    EdgeGlow(cr, {0.9, 0.38, 0.08, 0.5});
    Rng rng(11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int s = 0; s < 110; ++s) {  // horizontal speed lines along the top and bottom
        const bool top = s % 2 == 0;
        const double y = top ? rng.Range(72, 170) : rng.Range(560, 715), x = rng.Range(-100, kW),
                     l = rng.Range(80, 320);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + l, y);
        cairo_set_line_width(cr, rng.Range(1, 3));
        SetColour(cr, {1.0, 0.62, 0.3, rng.Range(0.08, 0.25) * EdgeWeight(x, y) * 1.6});
        cairo_stroke(cr);
    }
}

void IronGuard(cairo_t* cr) {
    EdgeGlow(cr, {0.12, 0.35, 0.85, 0.5});
    const double r = 36, w = r * std::sqrt(3.0);
    cairo_set_line_width(cr, 1.5);
    for (int row = 0; row * r * 1.5 < kH + r; ++row) {
        for (double x = (row % 2) * w / 2; x < kW + w; x += w) {
            const double y = row * r * 1.5, fade = std::pow(EdgeWeight(x, y), 2.2);
            if (fade < 0.15) continue;
            cairo_new_path(cr);
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 6 + k * M_PI / 3;
                cairo_line_to(cr, x + std::cos(a) * (r - 2), y + std::sin(a) * (r - 2));
            }
            cairo_close_path(cr);
            SetColour(cr, {0.45, 0.75, 1.0, 0.55 * fade});
            cairo_stroke(cr);
        }
    }
}

void FieldMedic(cairo_t* cr) {
    EdgeGlow(cr, {0.1, 0.7, 0.35, 0.45});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (double base : {110.0, 680.0}) {  // a heartbeat trace along both edges
        cairo_move_to(cr, 0, base);
        for (double x = 0; x < kW; x += 160) {
            cairo_line_to(cr, x + 60, base);
            cairo_line_to(cr, x + 72, base - 26);
            cairo_line_to(cr, x + 84, base + 18);
            cairo_line_to(cr, x + 94, base);
            cairo_line_to(cr, x + 160, base);
        }
        cairo_set_line_width(cr, 2.5);
        SetColour(cr, {0.5, 1.0, 0.7, 0.35});
        cairo_stroke(cr);
    }
    for (double y : {220.0, 400.0, 580.0}) {
        for (double x : {40.0, kW - 40.0}) {
            cairo_rectangle(cr, x - 14, y - 4, 28, 8);
            cairo_rectangle(cr, x - 4, y - 14, 8, 28);
        }
    }
    SetColour(cr, {0.5, 1.0, 0.7, 0.3});
    cairo_fill(cr);
}

void MakeTint(AssetSink& sink, const char* path, void (*draw)(cairo_t*)) {
    Canvas canvas(kW, kH);
    draw(canvas.cr());
    AddImage(sink, path, canvas);
}

}  // namespace

void GenerateSkillTintImages(AssetSink& sink) {
    MakeTint(sink, "data\\Image\\sys\\Blur_o.png", Overdrive);
    MakeTint(sink, "data\\Image\\sys\\Blur_b.png", IronGuard);
    MakeTint(sink, "data\\Image\\sys\\Blur_g.png", FieldMedic);
}
