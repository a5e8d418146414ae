// The arena floors of the six stage battles. Each is a dark, low-contrast
// ground with one character of its own and the stage's name laid into it, as
// on the training field; nothing on it is bright or red, so enemies, shots and
// supplies stay the brightest things on screen.
#include <cmath>
#include <cstdio>
#include <functional>

#include "art.h"
#include "canvas.h"

namespace {

constexpr int kW = 1280, kH = 720;
constexpr double kTop = 70;  // the HUD strip covers the floor above this line

struct Floor {
    const char* name;
    Rgba top, bottom;  // the ground's gradient
    Rgba marking;      // lines and the name, drawn faintly
    uint32_t seed;
    std::function<void(cairo_t*, Rng&, const Floor&)> detail;
};

void Stroke(cairo_t* cr, const Rgba& colour, double width) {
    cairo_set_line_width(cr, width);
    SetColour(cr, colour);
    cairo_stroke(cr);
}

// Slabs of slightly different shades with a dark joint between them.
void Slabs(cairo_t* cr, Rng& rng, const Floor& f, double w, double h, double shadeRange) {
    for (double y = kTop; y < kH; y += h) {
        const double offset = std::fmod((y - kTop) / h, 2.0) * w / 2;
        for (double x = -offset; x < kW; x += w) {
            const double shade = rng.Range(-shadeRange, shadeRange);
            cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
            SetColour(cr, {f.bottom.r + shade, f.bottom.g + shade, f.bottom.b + shade, 0.6});
            cairo_fill(cr);
        }
    }
}

void Scuffs(cairo_t* cr, Rng& rng, int count, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int s = 0; s < count; ++s) {
        const double x = rng.Range(0, kW), y = rng.Range(kTop, kH), a = rng.Range(0, M_PI), l = rng.Range(20, 110);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
        Stroke(cr, {0, 0, 0, rng.Range(alpha * 0.4, alpha)}, rng.Range(2, 9));
    }
}

// Outpost: a concrete pad with painted bay lines and a landing circle.
void Outpost(cairo_t* cr, Rng& rng, const Floor& f) {
    Slabs(cr, rng, f, 160, 130, 0.015);
    Scuffs(cr, rng, 50, 0.12);
    for (double x : {200.0, 1080.0}) {
        cairo_move_to(cr, x, kTop + 30);
        cairo_line_to(cr, x, kH - 30);
    }
    Stroke(cr, f.marking.WithAlpha(0.14), 6);
    cairo_arc(cr, 640, 390, 170, 0, 2 * M_PI);
    Stroke(cr, f.marking.WithAlpha(0.12), 5);
    DrawText(cr, "H", 640, 430, {120, f.marking.WithAlpha(0.08), true, 0, Align::Centre});
}

// Mire: dark peat with standing water and a duckboard path across it.
void Mire(cairo_t* cr, Rng& rng, const Floor& f) {
    for (int pool = 0; pool < 14; ++pool) {
        const double x = rng.Range(0, kW), y = rng.Range(kTop + 40, kH), r = rng.Range(40, 120);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.55);
        RadialGlowFill(cr, 0, 0, r, {0.05, 0.09, 0.1, 0.55}, {0.05, 0.09, 0.1, 0});
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (double x = 0; x < kW; x += 22) {
        const double y = 500 + 60 * std::sin(x / 260);
        cairo_rectangle(cr, x, y - 18, 18, 36);
        SetColour(cr, {f.top.r * 1.5, f.top.g * 1.2, f.top.b, 0.55});
        cairo_fill(cr);
    }
    Scuffs(cr, rng, 30, 0.1);
}

// Quarry: broken rock with long cracks and the brood's scorched nest marks.
void Quarry(cairo_t* cr, Rng& rng, const Floor& f) {
    for (int stone = 0; stone < 90; ++stone) {
        const double x = rng.Range(0, kW), y = rng.Range(kTop, kH), r = rng.Range(10, 40);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColour(cr, {f.top.r * 1.2, f.top.g * 1.15, f.top.b * 1.1, rng.Range(0.15, 0.35)});
        cairo_fill(cr);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int crack = 0; crack < 12; ++crack) {
        double x = rng.Range(0, kW), y = rng.Range(kTop, kH), a = rng.Range(0, 2 * M_PI);
        cairo_move_to(cr, x, y);
        for (int step = 0; step < 9; ++step) {
            a += rng.Range(-0.6, 0.6);
            x += std::cos(a) * 26;
            y += std::sin(a) * 26;
            cairo_line_to(cr, x, y);
        }
        Stroke(cr, {0.02, 0.01, 0.01, 0.45}, rng.Range(1.5, 3));
    }
}

// Rail yard: steel deck with two pairs of rails and their sleepers.
void RailYard(cairo_t* cr, Rng& rng, const Floor& f) {
    Slabs(cr, rng, f, 96, 96, 0.012);
    for (double track : {230.0, 560.0}) {
        for (double x = 0; x < kW; x += 34) {
            cairo_rectangle(cr, x, track - 34, 14, 68);
            SetColour(cr, {0.12, 0.1, 0.09, 0.7});
            cairo_fill(cr);
        }
        for (double rail : {track - 22, track + 22}) {
            cairo_move_to(cr, 0, rail);
            cairo_line_to(cr, kW, rail);
            Stroke(cr, {0.36, 0.38, 0.4, 0.5}, 4);
        }
    }
    Scuffs(cr, rng, 40, 0.12);
}

// Frost line: packed snow over ice, grey-blue, with drifting streaks.
void FrostLine(cairo_t* cr, Rng& rng, const Floor& f) {
    for (int streak = 0; streak < 70; ++streak) {
        const double x = rng.Range(-200, kW), y = rng.Range(kTop, kH), l = rng.Range(120, 420);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + l * 0.3, y - 10, x + l * 0.6, y + 12, x + l, y);
        Stroke(cr, f.marking.WithAlpha(rng.Range(0.03, 0.07)), rng.Range(6, 20));
    }
    for (int patch = 0; patch < 8; ++patch) {
        const double x = rng.Range(0, kW), y = rng.Range(kTop, kH);
        cairo_move_to(cr, x, y);
        for (int k = 1; k <= 6; ++k) {
            const double a = k * M_PI / 3 + rng.Range(-0.3, 0.3), r = rng.Range(30, 70);
            cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        }
        cairo_close_path(cr);
        SetColour(cr, {0.05, 0.09, 0.14, 0.22});
        cairo_fill(cr);
    }
}

// Citadel: a tiled plaza before the gate, with an inlaid emblem.
void Citadel(cairo_t* cr, Rng& rng, const Floor& f) {
    Slabs(cr, rng, f, 64, 64, 0.02);
    for (double r : {120.0, 230.0}) {
        cairo_arc(cr, 640, 395, r, 0, 2 * M_PI);
        Stroke(cr, f.marking.WithAlpha(0.1), 4);
    }
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        cairo_move_to(cr, 640 + std::cos(a) * 120, 395 + std::sin(a) * 120);
        cairo_line_to(cr, 640 + std::cos(a) * 230, 395 + std::sin(a) * 230);
    }
    Stroke(cr, f.marking.WithAlpha(0.08), 3);
    cairo_rectangle(cr, 0, kTop, 50, kH);
    cairo_rectangle(cr, kW - 50, kTop, 50, kH);
    SetColour(cr, {0.05, 0.05, 0.07, 0.45});
    cairo_fill(cr);
}

const Floor kFloors[6] = {
    {"DOCKYARD  7", {0.18, 0.185, 0.18}, {0.14, 0.145, 0.14}, {0.95, 0.78, 0.35}, 101, Outpost},
    {"RELAY  STATION", {0.13, 0.15, 0.12}, {0.1, 0.115, 0.09}, {0.55, 0.8, 0.6}, 202, Mire},
    {"BIOLAB  ANNEX", {0.17, 0.135, 0.12}, {0.12, 0.095, 0.085}, {0.95, 0.7, 0.55}, 303, Quarry},
    {"FLOODED  METRO", {0.15, 0.155, 0.165}, {0.115, 0.12, 0.13}, {0.75, 0.8, 0.85}, 404, RailYard},
    {"SKYWAY  JUNCTION", {0.2, 0.23, 0.27}, {0.15, 0.175, 0.21}, {0.7, 0.85, 1.0}, 505, FrostLine},
    {"THE  CITADEL", {0.14, 0.13, 0.16}, {0.1, 0.095, 0.12}, {0.169, 0.847, 0.776}, 606, Citadel},
};

void EdgeShade(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_radial(kW / 2.0, kH / 2.0, 300, kW / 2.0, kH / 2.0, 820);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void MakeFloor(AssetSink& sink, int stage) {
    const Floor& f = kFloors[stage];
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    VerticalGradient(cr, 0, kH, f.top, f.bottom);
    cairo_paint(cr);
    Rng rng(f.seed);
    f.detail(cr, rng, f);
    char label[48];
    std::snprintf(label, sizeof label, "%s  %02d", f.name, stage);
    DrawText(cr, label, 640, 600, {30, f.marking.WithAlpha(0.13), true, 10, Align::Centre});
    EdgeShade(cr);
    char path[40];
    std::snprintf(path, sizeof path, "data\\Image\\bg\\m_b_%02d.png", stage);
    AddImage(sink, path, canvas);
}

}  // namespace

void GenerateFloorImages(AssetSink& sink) {
    for (int stage = 0; stage < 6; ++stage) MakeFloor(sink, stage);
}
