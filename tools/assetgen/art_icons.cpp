// Weapon pictures for the panel (side view, muzzle to the right) and the five
// ammunition-class icons.
#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"
#include "canvas.h"
#include "weapon_art.h"

namespace {

// Draws the side-view weapon pictures and the ammunition icons, and adds them to the asset sink. A
// gun is assembled from a row of kGuns: DrawGun lays stock, magazine, grip, receiver, barrel and
// scope over one another, and Fill colours and outlines each part. DrawWeaponPicture is the way in
// for both the sheet and code outside, sending the knives to a routine of their own. It expects a
// weapon from 0 to 21 and draws for a 50 px frame, so a caller wanting another size or place must
// set the context's transform first.
enum class Mag { Curved, Straight, Box, Drum, Tube, None };

// The proportions of one gun, in pixels. The stock is not extra length: DrawGun takes it out of
// the receiver's share, so length is the whole gun from butt to muzzle.
struct GunShape {
    double length;  // receiver plus barrel, px of the 50-px frame
    double bulk;    // receiver height
    double barrel;  // barrel length beyond the receiver
    bool stock, scope, grip;
    Mag mag;
    bool launcher;  // a fat tube instead of a barrel
};

// Weapons 0..21 in table order.
const GunShape kGuns[22] = {
    {44, 7, 12, true, false, true, Mag::Curved, false},    // 0 burst rifle
    {44, 7, 12, true, false, true, Mag::Curved, false},    // 1 assault rifle
    {38, 7, 8, true, false, true, Mag::Straight, false},   // 2 9 mm carbine
    {40, 7, 9, true, true, true, Mag::Curved, false},      // 3 carbine
    {46, 8, 14, true, false, true, Mag::Box, false},       // 4 squad gun
    {44, 8, 12, true, true, true, Mag::Straight, false},   // 5 rifle, long magazine
    {46, 9, 14, true, false, true, Mag::Drum, false},      // 6 7.62 support gun
    {48, 10, 16, true, false, true, Mag::Box, false},      // 7 heavy machine gun
    {48, 9, 15, true, true, true, Mag::Box, false},        // 8 light machine gun
    {20, 7, 4, false, false, true, Mag::Straight, false},  // 9 handgun
    {26, 7, 5, false, false, true, Mag::Straight, false},  // 10 machine pistol
    {42, 9, 12, true, false, true, Mag::Drum, false},      // 11 automatic shotgun
    {44, 7, 16, true, false, false, Mag::Tube, false},     // 12 pump shotgun
    {46, 7, 16, true, true, true, Mag::Straight, false},   // 13 marksman rifle
    {48, 7, 20, true, true, false, Mag::None, false},      // 14 bolt-action rifle
    {47, 7, 18, true, true, true, Mag::Straight, false},   // 15 semi-automatic sniper
    {48, 9, 20, true, true, true, Mag::Box, false},        // 16 anti-materiel rifle
    {0, 0, 0, false, false, false, Mag::None, false},      // 17 throwing knives (drawn apart)
    {44, 11, 10, true, true, true, Mag::Box, true},        // 18 HEAT launcher
    {40, 12, 8, false, true, true, Mag::Drum, true},       // 19 ring launcher
    {46, 13, 8, false, true, true, Mag::None, true},       // 20 missile pod
    {38, 12, 10, true, false, true, Mag::None, true},      // 21 40 mm launcher
};

const Rgba kMetal{0.78, 0.84, 0.88};
const Rgba kDark{0.06, 0.07, 0.09};

// Colours the current path and outlines it in kDark. The stroke uses up the path, so each part
// must be built anew before the next call, and the line width is left at 1.
void Fill(cairo_t* cr, const Rgba& colour) {
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, kDark);
    cairo_stroke(cr);
}

// The point x, y is where a magazine meets the receiver's underside. The box reaches 2 px behind
// it, while the tube starts 8 px ahead and 3 px higher to lie along the barrel.
void DrawMagazine(cairo_t* cr, Mag mag, double x, double y) {
    switch (mag) {
        case Mag::Curved:
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 5, y);
            cairo_curve_to(cr, x + 5, y + 6, x + 7, y + 10, x + 9, y + 12);
            cairo_line_to(cr, x + 4, y + 14);
            cairo_curve_to(cr, x + 2, y + 11, x, y + 6, x, y);
            break;
        case Mag::Straight: cairo_rectangle(cr, x, y, 4.5, 11); break;
        case Mag::Box: cairo_rectangle(cr, x - 2, y, 9, 9); break;
        case Mag::Drum: cairo_arc(cr, x + 3, y + 6, 6, 0, 2 * M_PI); break;
        case Mag::Tube: cairo_rectangle(cr, x + 8, y - 3, 16, 3); break;
        // With no shape to colour, this leaves before the shared Fill.
        case Mag::None: return;
    }
    Fill(cr, {0.5, 0.55, 0.6});
}

void DrawGun(cairo_t* cr, const GunShape& g) {
    // Centres the gun in the 50 px frame, 1 px to the right. Weapon 0, with length 44 and barrel
    // 12, starts at x 4: stock from 4 to 13, receiver from 12 to 36, barrel from 36 to 48.
    const double left = (50 - g.length) / 2 + 1, mid = 22;
    const double receiver = g.length - g.barrel;
    if (g.stock) {
        cairo_move_to(cr, left, mid - g.bulk / 2);
        cairo_line_to(cr, left + 9, mid - g.bulk / 2);
        cairo_line_to(cr, left + 9, mid + g.bulk / 2);
        cairo_line_to(cr, left, mid + g.bulk / 2 + 3);
        cairo_close_path(cr);
        Fill(cr, {0.35, 0.39, 0.43});
    }
    // The receiver starts 8 px in while the stock is 9 px long, so the later receiver covers the
    // seam between them.
    const double rx = left + (g.stock ? 8 : 0);
    // Magazine and grip begin 1 px inside the receiver and are drawn before it, which hides their
    // top edges. Drawn later, they would show an outline across the body.
    DrawMagazine(cr, g.mag, rx + receiver * 0.45, mid + g.bulk / 2 - 1);
    if (g.grip) {
        cairo_move_to(cr, rx + receiver * 0.2, mid + g.bulk / 2 - 1);
        cairo_line_to(cr, rx + receiver * 0.2 + 4, mid + g.bulk / 2 - 1);
        cairo_line_to(cr, rx + receiver * 0.2 + 2, mid + g.bulk / 2 + 8);
        cairo_line_to(cr, rx + receiver * 0.2 - 2, mid + g.bulk / 2 + 8);
        cairo_close_path(cr);
        Fill(cr, {0.35, 0.39, 0.43});
    }
    ChamferPath(cr, rx, mid - g.bulk / 2, receiver - (g.stock ? 8 : 0), g.bulk, 2);
    Fill(cr, kMetal);
    // This comes to left + receiver with or without a stock, so the barrel always ends at left +
    // length.
    const double bx = rx + receiver - (g.stock ? 8 : 0);
    if (g.launcher)
        cairo_rectangle(cr, bx - 2, mid - g.bulk / 2 + 1, g.barrel + 2, g.bulk - 2);
    else
        cairo_rectangle(cr, bx, mid - 1.5, g.barrel, 3);
    Fill(cr, {0.6, 0.66, 0.7});
    if (g.scope) {
        // The scope is 4 px high and starts 5 px above the receiver, leaving 1 px between them.
        RoundedRectPath(cr, rx + 3, mid - g.bulk / 2 - 5, 13, 4, 2);
        Fill(cr, palette::kTeal);
    }
}

void DrawKnives(cairo_t* cr) {
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 25, 26);
        // The blades are drawn pointing up, so the quarter turn aims the middle one right, like
        // the guns' muzzles. The other two fan out 0.35 radians to either side around the same
        // pivot.
        cairo_rotate(cr, (k - 1) * 0.35 + M_PI / 2);
        cairo_move_to(cr, 0, -18);
        cairo_line_to(cr, 3, -2);
        cairo_line_to(cr, -3, -2);
        cairo_close_path(cr);
        Fill(cr, kMetal);
        cairo_rectangle(cr, -1.5, -2, 3, 10);
        Fill(cr, {0.3, 0.33, 0.36});
        cairo_restore(cr);
    }
}

void GunFrame(Canvas& frame, int weapon) {
    // The sheet has 10 by 3 frames and the table 22 rows. Indexes 22 to 29 must stop here, before
    // DrawWeaponPicture would read beyond kGuns.
    if (weapon >= 22) return;  // the sheet has two spare frames
    auto draw = [&](cairo_t* cr) { DrawWeaponPicture(cr, weapon); };
    SoftShadow(frame, draw, palette::kTeal.WithAlpha(0.35), 3);
    draw(frame.cr());
    // Room for two digits and the closing null, enough as the weapon is at most 21 here.
    char number[4];
    std::snprintf(number, sizeof number, "%02d", weapon);
    DrawText(frame.cr(), number, 2, 48, {8, palette::kTextMuted, true});
}

void MakeGuns(AssetSink& sink) {
    Canvas canvas(500, 150);
    ComposeGrid(canvas, 10, 3, 50, 50, GunFrame);
    AddGridImage(sink, "data\\Image\\sys\\Guns.png", canvas, 10, 3);
}

// The ammunition icons sit between the weapon picture and the reserve digits.
void AmmoIcon(AssetSink& sink, const char* path, const char* label, const std::function<void(cairo_t*)>& shape) {
    // The shapes below all end by about y 36, which keeps them clear of the label with its
    // baseline at 46.
    Canvas canvas(20, 48);
    cairo_t* cr = canvas.cr();
    shape(cr);
    DrawText(cr, label, 10, 46, {8, palette::kTeal, true, 0, Align::Centre});
    AddImage(sink, path, canvas);
}

void Cartridge(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x + w / 2, y);
    // The tip's height equals the width, so a round of width 8 at y 2 has its shoulders at y 10.
    cairo_line_to(cr, x + w, y + w);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w);
    cairo_close_path(cr);
    Fill(cr, {0.86, 0.68, 0.32});
}

void MakeAmmoIcons(AssetSink& sink) {
    AmmoIcon(sink, "data\\Image\\sys\\item_ar.png", "AR", [](cairo_t* cr) {
        cairo_move_to(cr, 5, 2);
        cairo_line_to(cr, 12, 2);
        cairo_curve_to(cr, 12, 14, 14, 26, 17, 34);
        cairo_line_to(cr, 9, 36);
        cairo_curve_to(cr, 6, 26, 5, 14, 5, 2);
        Fill(cr, kMetal);
    });
    AmmoIcon(sink, "data\\Image\\sys\\item_hg.png", "HG", [](cairo_t* cr) {
        cairo_rectangle(cr, 6, 8, 8, 26);
        Fill(cr, kMetal);
        cairo_rectangle(cr, 5, 32, 10, 4);
        Fill(cr, {0.4, 0.44, 0.48});
    });
    AmmoIcon(sink, "data\\Image\\sys\\item_mag.png", "MAG", [](cairo_t* cr) {
        cairo_rectangle(cr, 3, 6, 14, 30);
        Fill(cr, {0.42, 0.47, 0.35});
        cairo_rectangle(cr, 5, 10, 10, 3);
        Fill(cr, palette::kAmber);
    });
    AmmoIcon(sink, "data\\Image\\sys\\item_sg.png", "SG", [](cairo_t* cr) {
        for (int k = 0; k < 3; ++k) {
            // Shells repeat every 11 px: 7 of red case, 2.5 of brass, then a 1.5 px gap. The third
            // ends at 35.5.
            cairo_rectangle(cr, 4, 4 + k * 11, 12, 7);
            Fill(cr, {0.78, 0.16, 0.14});
            cairo_rectangle(cr, 4, 11 + k * 11, 12, 2.5);
            Fill(cr, {0.86, 0.68, 0.32});
        }
    });
    AmmoIcon(sink, "data\\Image\\sys\\item_sr.png", "SR", [](cairo_t* cr) { Cartridge(cr, 6, 2, 8, 34); });
}

}  // namespace

void DrawWeaponPicture(cairo_t* cr, int weapon) {
    // Row 17 of kGuns is all zeros and only holds the place so that later weapons keep their
    // index; the knives never go through DrawGun.
    if (weapon == 17)
        DrawKnives(cr);
    else
        DrawGun(cr, kGuns[weapon]);
}

void GenerateIconImages(AssetSink& sink) {
    MakeGuns(sink);
    MakeAmmoIcons(sink);
}
