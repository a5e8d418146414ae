// The arena floors of the six stage battles: each stage's ground seen from
// above in the colours and with the landmarks of its night scene on the setup's
// preview (the dockyard's quay, cranes and containers; the relay's mast and
// dishes; the biolab's dome and fence; the metro's tracks and flood water; the
// skyway's crossing decks; the citadel's tiers and searchlights), and its stage
// number and name laid into it as the setup's tile gives them. The ground stays
// dark and low in contrast, its lights dim, so enemies, shots and supplies stay
// the brightest things on screen.
#include <cmath>
#include <string>

#include "art.h"
#include "story_kit.h"

namespace {

constexpr int kW = 1280, kH = 720;
constexpr double kTop = 70;  // the HUD strip covers the floor above this line

struct Floor {
    Rgba top, bottom;  // the ground's gradient
    Rgba marking;      // painted lines and the name, drawn faintly
    Rgba light;        // the scene's lamps and glows
    uint32_t seed;
    void (*detail)(cairo_t*, Rng&, const Floor&);
};

void Stroke(cairo_t* cr, const Rgba& colour, double width) {
    cairo_set_line_width(cr, width);
    SetColour(cr, colour);
    cairo_stroke(cr);
}

void FillWith(cairo_t* cr, const Rgba& colour) {
    SetColour(cr, colour);
    cairo_fill(cr);
}

// A dim pool of lamp light.
void Glow(cairo_t* cr, double x, double y, double radius, const Rgba& colour, double alpha) {
    RadialGlowFill(cr, x, y, radius, colour.WithAlpha(alpha), colour.WithAlpha(0));
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Slabs or tiles of slightly different shades with a dark joint between them.
void Slabs(cairo_t* cr, Rng& rng, const Floor& f, double w, double h, double shadeRange) {
    for (double y = kTop; y < kH; y += h) {
        const double offset = std::fmod((y - kTop) / h, 2.0) * w / 2;
        for (double x = -offset; x < kW; x += w) {
            const double shade = rng.Range(-shadeRange, shadeRange);
            cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
            FillWith(cr, {f.bottom.r + shade, f.bottom.g + shade, f.bottom.b + shade, 0.6});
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

// Ripples on dark water inside a band, some catching the lamps.
void Ripples(cairo_t* cr, Rng& rng, double y0, double y1, int count, const Rgba& lamp) {
    cairo_set_line_width(cr, 1.5);
    for (int line = 0; line < count; ++line) {
        const double y = std::floor(rng.Range(y0, y1)) + 0.5, x = rng.Range(-40, kW);
        SetColour(cr, line % 4 ? palette::kTeal : lamp, rng.Range(0.05, 0.16));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(30, 140), y);
        cairo_stroke(cr);
    }
}

// Dockyard 7: a concrete quay under amber crane lamps, container roofs along
// the landward edge, crane rails across, and the harbour's teal water below.
void Dockyard(cairo_t* cr, Rng& rng, const Floor& f) {
    Slabs(cr, rng, f, 160, 130, 0.015);
    Scuffs(cr, rng, 40, 0.12);
    for (int box = 0; box < 9; ++box) {  // container roofs, as on the quay in the scene
        const double x = 40 + box * 138, h = 56 + 18 * ((box * 7) % 3);
        cairo_rectangle(cr, x, kTop + 8, 124, h);
        FillWith(cr, box % 2 ? Rgba{0.2, 0.13, 0.1, 0.7} : Rgba{0.11, 0.15, 0.16, 0.7});
        for (double rib = x + 8; rib < x + 124; rib += 10) cairo_rectangle(cr, rib, kTop + 10, 2, h - 4);
        FillWith(cr, {0, 0, 0, 0.18});
    }
    for (double rail : {300.0, 520.0}) {  // the gantry cranes' rails
        cairo_move_to(cr, 0, rail);
        cairo_line_to(cr, kW, rail);
        Stroke(cr, {0.4, 0.4, 0.38, 0.45}, 4);
    }
    for (double x : {260.0, 980.0}) {  // crane legs on their rails, lamp light under the booms
        for (double y : {300.0, 520.0})
            for (double side : {-50.0, 50.0}) {
                cairo_rectangle(cr, x + side - 14, y - 14, 28, 28);
                FillWith(cr, {0.06, 0.06, 0.06, 0.8});
            }
        Glow(cr, x + 120, 410, 200, f.light, 0.1);
    }
    VerticalGradient(cr, 640, kH, {0.03, 0.08, 0.09, 0.95}, {0.01, 0.04, 0.05, 1});
    cairo_rectangle(cr, 0, 640, kW, kH - 640);
    cairo_fill(cr);
    Ripples(cr, rng, 646, kH, 40, f.light);
    const double dash[] = {26, 16};  // the quay edge's safety line and its bollards
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 0, 630);
    cairo_line_to(cr, kW, 630);
    Stroke(cr, f.marking.WithAlpha(0.22), 5);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double x = 70; x < kW; x += 200) {
        cairo_arc(cr, x, 612, 7, 0, 2 * M_PI);
        FillWith(cr, {0.05, 0.05, 0.05, 0.85});
    }
}

// Relay station: bare mountain rock round the lattice mast's footing and its
// dishes, teal cable runs out to the edges and a dim red beacon on the mast.
void Relay(cairo_t* cr, Rng& rng, const Floor& f) {
    for (int stone = 0; stone < 70; ++stone) {  // rock plates
        const double x = rng.Range(0, kW), y = rng.Range(kTop, kH), r = rng.Range(20, 60);
        cairo_move_to(cr, x + r, y);
        for (int k = 1; k < 6; ++k) cairo_line_to(cr, x + std::cos(k * 1.25) * r, y + std::sin(k * 1.25) * r * 0.7);
        cairo_close_path(cr);
        FillWith(cr, {f.top.r * 1.25, f.top.g * 1.25, f.top.b * 1.25, rng.Range(0.12, 0.3)});
    }
    for (int ring = 1; ring <= 5; ++ring) {  // the summit's contour lines
        cairo_save(cr);
        cairo_translate(cr, 640, 395);
        cairo_scale(cr, 1.6, 1.0);
        cairo_arc(cr, 0, 0, 90 + ring * 55, 0, 2 * M_PI);
        cairo_restore(cr);
        Stroke(cr, f.marking.WithAlpha(0.05), 2);
    }
    const double ends[4][2] = {{0, 160}, {kW, 250}, {0, 640}, {kW, 600}};
    for (const auto& end : ends) {  // cable runs with their marker lights
        cairo_move_to(cr, 640, 395);
        cairo_line_to(cr, end[0], end[1]);
        Stroke(cr, palette::kTeal.WithAlpha(0.1), 6);
        for (double t = 0.3; t < 1; t += 0.23) {
            cairo_arc(cr, 640 + (end[0] - 640) * t, 395 + (end[1] - 395) * t, 2.5, 0, 2 * M_PI);
            FillWith(cr, palette::kTeal.WithAlpha(0.45));
        }
    }
    cairo_rectangle(cr, 580, 335, 120, 120);  // the mast's footing, braced
    cairo_move_to(cr, 580, 335);
    cairo_line_to(cr, 700, 455);
    cairo_move_to(cr, 700, 335);
    cairo_line_to(cr, 580, 455);
    Stroke(cr, {0.3, 0.34, 0.38, 0.55}, 4);
    for (double side : {-1.0, 1.0}) {  // the dishes
        cairo_arc(cr, 640 + side * 170, 395, 46, 0, 2 * M_PI);
        FillWith(cr, {0.13, 0.15, 0.17, 0.7});
        cairo_arc(cr, 640 + side * 170, 395, 46, 0, 2 * M_PI);
        Stroke(cr, f.marking.WithAlpha(0.16), 3);
    }
    Glow(cr, 640, 395, 70, palette::kRed, 0.12);
}

// Biolab annex: clinical tiles inside the perimeter fence, the dome's ribbed
// footprint glowing red at its heart, and the two lab wings' roofs.
void Biolab(cairo_t* cr, Rng& rng, const Floor& f) {
    Slabs(cr, rng, f, 64, 64, 0.012);
    for (double x : {170.0, 1110.0}) {  // the lab wings, windows lit red
        cairo_rectangle(cr, x - 120, 150, 240, 150);
        FillWith(cr, {0.07, 0.06, 0.065, 0.75});
        for (double vent = x - 100; vent < x + 100; vent += 50) cairo_rectangle(cr, vent, 180, 30, 16);
        FillWith(cr, {0.14, 0.12, 0.12, 0.8});
        for (double lamp = x - 110; lamp < x + 110; lamp += 22) cairo_rectangle(cr, lamp, 296, 8, 3);
        FillWith(cr, f.light.WithAlpha(0.3));
    }
    Glow(cr, 640, 410, 260, f.light, 0.13);
    cairo_arc(cr, 640, 410, 190, 0, 2 * M_PI);  // the dome and its ribs
    Stroke(cr, f.marking.WithAlpha(0.2), 5);
    for (int rib = 0; rib < 12; ++rib) {
        const double a = rib * M_PI / 6;
        cairo_move_to(cr, 640 + std::cos(a) * 40, 410 + std::sin(a) * 40);
        cairo_line_to(cr, 640 + std::cos(a) * 190, 410 + std::sin(a) * 190);
    }
    Stroke(cr, f.marking.WithAlpha(0.12), 2);
    for (double x = 20; x < kW; x += 70) {  // the fence along both edges
        for (double y : {kTop + 14, kH - 14.0}) {
            cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
            FillWith(cr, {0.03, 0.02, 0.02, 0.9});
        }
    }
    for (double y : {kTop + 14, kH - 14.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
        Stroke(cr, {0.03, 0.02, 0.02, 0.7}, 2);
    }
}

// Flooded metro: the platform deck and two tracks, the tunnel's ribs across
// them, amber lamps along the walls and black-teal flood water lying over it.
void Metro(cairo_t* cr, Rng& rng, const Floor& f) {
    Slabs(cr, rng, f, 96, 96, 0.012);
    for (double track : {250.0, 540.0}) {
        for (double x = 0; x < kW; x += 34) cairo_rectangle(cr, x, track - 34, 14, 68);
        FillWith(cr, {0.12, 0.1, 0.09, 0.7});
        for (double rail : {track - 22, track + 22}) {
            cairo_move_to(cr, 0, rail);
            cairo_line_to(cr, kW, rail);
            Stroke(cr, {0.36, 0.38, 0.4, 0.5}, 4);
        }
    }
    for (double x = 80; x < kW; x += 160) {  // tunnel ribs
        cairo_rectangle(cr, x, kTop, 18, kH - kTop);
        FillWith(cr, {0.02, 0.025, 0.03, 0.45});
    }
    const Rgba flood{0.03, 0.11, 0.12};
    for (int pool = 0; pool < 9; ++pool) {  // standing water on the deck
        const double x = rng.Range(60, kW - 60), y = rng.Range(kTop + 60, 520), r = rng.Range(80, 170);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.6, 0.6);
        RadialGlowFill(cr, 0, 0, r, flood.WithAlpha(0.85), flood.WithAlpha(0));
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    VerticalGradient(cr, 500, kH, flood.WithAlpha(0), flood.WithAlpha(0.95));  // the flood rising to the far wall
    cairo_rectangle(cr, 0, 500, kW, kH - 500);
    cairo_fill(cr);
    Ripples(cr, rng, kTop + 40, kH, 80, f.light);
    for (double x = 80; x < kW; x += 320) {  // wall lamps, top and bottom
        for (double y : {kTop + 6, kH - 6.0}) Glow(cr, x + 9, y, 90, f.light, 0.14);
    }
}

// Skyway junction: two decks crossing over the city, their amber and red edge
// lines and lane marks, the city's lights far below in the gaps.
void DeckBand(cairo_t* cr, double y0, double y1, double rise, const Rgba& edge, const Floor& f) {
    cairo_move_to(cr, 0, y0);
    cairo_line_to(cr, kW, y0 + rise);
    cairo_line_to(cr, kW, y1 + rise);
    cairo_line_to(cr, 0, y1);
    cairo_close_path(cr);
    FillWith(cr, {f.top.r, f.top.g, f.top.b, 1});
    for (double y : {y0 + 6, y1 - 6}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y + rise);
    }
    Stroke(cr, edge.WithAlpha(0.3), 4);
    const double dash[] = {40, 36};
    cairo_set_dash(cr, dash, 2, 0);
    for (double lane = y0 + (y1 - y0) / 3; lane < y1 - 10; lane += (y1 - y0) / 3) {
        cairo_move_to(cr, 0, lane);
        cairo_line_to(cr, kW, lane + rise);
    }
    Stroke(cr, f.marking.WithAlpha(0.12), 3);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void Skyway(cairo_t* cr, Rng& rng, const Floor& f) {
    SetColour(cr, {0.025, 0.03, 0.04});  // the drop to the city
    cairo_paint(cr);
    for (int lamp = 0; lamp < 260; ++lamp) {
        cairo_rectangle(cr, std::floor(rng.Range(0, kW)), std::floor(rng.Range(kTop, kH)), 2, 2);
        FillWith(cr, f.light.WithAlpha(rng.Range(0.15, 0.5)));
    }
    DeckBand(cr, 120, 420, 160, f.light, f);
    DeckBand(cr, 420, 690, -300, palette::kRed, f);
    for (double x = 160; x < kW; x += 240) {  // expansion joints across both decks
        cairo_move_to(cr, x, kTop);
        cairo_line_to(cr, x - 30, kH);
        Stroke(cr, {0, 0, 0, 0.3}, 3);
    }
    Scuffs(cr, rng, 40, 0.12);
}

// The citadel: a stone plaza stepping up in tiers to the centre, red lamps
// along each tier, the red beacon at the heart and the searchlights' pale sweep.
void Citadel(cairo_t* cr, Rng& rng, const Floor& f) {
    Slabs(cr, rng, f, 64, 64, 0.02);
    for (int tier = 0; tier < 4; ++tier) {
        const double hw = 560 - tier * 130, hh = 290 - tier * 68;
        cairo_rectangle(cr, 640 - hw, 395 - hh, 2 * hw, 2 * hh);
        FillWith(cr, {0.09 + 0.012 * tier, 0.085 + 0.01 * tier, 0.105 + 0.012 * tier, 0.55});
        cairo_rectangle(cr, 640 - hw, 395 - hh, 2 * hw, 2 * hh);
        Stroke(cr, f.marking.WithAlpha(0.12), 3);
        for (double x = 640 - hw + 20; x < 640 + hw; x += 60) {
            cairo_rectangle(cr, x, 395 - hh - 2, 4, 4);
            cairo_rectangle(cr, x, 395 + hh - 2, 4, 4);
        }
        FillWith(cr, f.light.WithAlpha(0.35));
    }
    Glow(cr, 640, 395, 110, f.light, 0.15);
    for (double side : {-1.0, 1.0}) {  // searchlight sweeps
        cairo_save(cr);
        cairo_translate(cr, 640 + side * 300, 300);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 1.0, 0.28);
        RadialGlowFill(cr, 0, 0, 340, palette::kText.WithAlpha(0.06), palette::kText.WithAlpha(0));
        cairo_arc(cr, 0, 0, 340, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 0, kTop, 50, kH);
    cairo_rectangle(cr, kW - 50, kTop, 50, kH);
    FillWith(cr, {0.05, 0.05, 0.07, 0.45});
}

const Floor kFloors[kStageCount] = {
    {{0.16, 0.155, 0.145}, {0.13, 0.125, 0.115}, palette::kAmber, palette::kAmber, 101, Dockyard},
    {{0.12, 0.14, 0.145}, {0.09, 0.105, 0.11}, {0.55, 0.85, 0.8}, palette::kTeal, 202, Relay},
    {{0.15, 0.115, 0.12}, {0.115, 0.085, 0.09}, {0.95, 0.55, 0.55}, palette::kRed, 303, Biolab},
    {{0.12, 0.13, 0.14}, {0.095, 0.105, 0.115}, {0.6, 0.85, 0.85}, palette::kAmber, 404, Metro},
    {{0.13, 0.135, 0.145}, {0.1, 0.105, 0.115}, {0.95, 0.9, 0.8}, palette::kAmber, 505, Skyway},
    {{0.13, 0.12, 0.15}, {0.1, 0.09, 0.115}, {0.85, 0.6, 0.65}, palette::kRed, 606, Citadel},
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
    const std::string label = StageNumber(stage) + "  ·  " + kStages[stage].name.english;
    DrawText(cr, label, 640, 600, {30, f.marking.WithAlpha(0.16), true, 10, Align::Centre});
    EdgeShade(cr);
    AddImage(sink, NumberedPath("data\\Image\\bg\\m_b_", stage), canvas);
}

}  // namespace

void GenerateFloorImages(AssetSink& sink) {
    for (int stage = 0; stage < kStageCount; ++stage) MakeFloor(sink, stage);
}
