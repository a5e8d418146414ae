// The player's operators of loadouts 0..11 but 8 (whose images the tutorial
// already draws): the body seen from above with the slot-0 weapon in hand and
// the slot-1 weapon slung, the cut-in portrait with both weapons over the
// shoulders, and loadout 7's second, sliding portrait. Teal marks the player's
// side; the position class gives each portrait its second colour. In the arena
// the body wears the player's colour alone, on a ground ring of its own, so no
// class colour sits near the enemies' reds and oranges.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "art.h"
#include "canvas.h"
#include "player_marker.h"

namespace {

const Rgba kOutline{0.02, 0.03, 0.04};
const Rgba kArmour{0.24, 0.29, 0.33};
const Rgba kGunDark{0.15, 0.17, 0.19};
const Rgba kGunLight{0.3, 0.33, 0.36};

// Weapon outlines, pointing up, drawn from a muzzle at (0, 0) downwards.
enum class Arm {
    Rifle,
    Carbine,
    MachineGun,
    Handgun,
    Shotgun,
    Marksman,
    Sniper,
    AntiMateriel,
    Knives,
    Launcher,
    GrenadeLauncher,
    Missiles
};

// Every weapon number's outline.
constexpr Arm kWeaponArm[22] = {
    Arm::Rifle,      Arm::Rifle,      Arm::Carbine,    Arm::Rifle,           Arm::MachineGun,   Arm::Rifle,
    Arm::MachineGun, Arm::MachineGun, Arm::MachineGun, Arm::Handgun,         Arm::Carbine,      Arm::Shotgun,
    Arm::Shotgun,    Arm::Marksman,   Arm::Sniper,     Arm::Marksman,        Arm::AntiMateriel, Arm::Knives,
    Arm::Launcher,   Arm::Launcher,   Arm::Missiles,   Arm::GrenadeLauncher,
};

struct Operator {
    int slot0, slot1, positionClass;
    int helmet;  // 0 visor band, 1 goggles, 2 face plate, 3 hood
};

// Loadout by loadout: weapons and position class as the game's table has them.
constexpr Operator kOperators[12] = {
    {0, 11, 1, 0}, {9, 14, 4, 3}, {1, 9, 1, 1},   {2, 9, 3, 2},  {5, 12, 2, 0}, {13, 16, 4, 1},
    {4, 17, 1, 3}, {7, 18, 2, 2}, {15, 10, 4, 0}, {6, 19, 3, 1}, {3, 21, 3, 3}, {8, 20, 2, 2},
};

// The position classes' colours, as on their cut-in panels.
const Rgba kClassColour[5] = {{}, {1.0, 0.45, 0.2}, {0.35, 0.65, 1.0}, {0.35, 0.95, 0.6}, {1.0, 0.3, 0.25}};
const char* const kClassTitle[5] = {"", "OVERDRIVE", "IRON GUARD", "FIELD MEDIC", "AIR STRIKE"};

void Fill(cairo_t* cr, const Rgba& fill, double line) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line);
    SetColour(cr, kOutline);
    cairo_stroke(cr);
}

void Block(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour, double line) {
    cairo_rectangle(cr, x - w / 2, y, w, h);
    Fill(cr, colour, line);
}

// One weapon at unit scale (about 30 units long); `u` scales it.
void DrawArm(cairo_t* cr, Arm arm, double u, const Rgba& accent) {
    const double line = std::max(0.8, u * 0.35);
    auto B = [&](double x, double y, double w, double h, const Rgba& c) {
        Block(cr, x * u, y * u, w * u, h * u, c, line);
    };
    switch (arm) {
        case Arm::Rifle:
            B(0, 0, 3, 28, kGunDark);
            B(0, 12, 5.5, 9, kGunLight);
            B(2.5, 15, 2.5, 5, kGunDark);
            break;
        case Arm::Carbine:
            B(0, 4, 3.5, 22, kGunDark);
            B(0, 12, 6, 8, kGunLight);
            B(0, 20, 3, 6, kGunDark);
            break;
        case Arm::MachineGun:
            B(0, 0, 4, 30, kGunDark);
            B(0, 12, 7, 10, kGunLight);
            B(5, 14, 6, 6, accent.WithAlpha(0.9));
            break;
        case Arm::Handgun:
            B(0, 14, 3.5, 10, kGunDark);
            B(0, 20, 4.5, 5, kGunLight);
            break;
        case Arm::Shotgun:
            B(-1.2, 2, 2.5, 24, kGunDark);
            B(1.2, 2, 2.5, 24, kGunDark);
            B(0, 14, 6.5, 10, kGunLight);
            break;
        case Arm::Marksman:
            B(0, -2, 2.5, 32, kGunDark);
            B(0, 9, 4, 6, accent);
            B(0, 16, 5.5, 9, kGunLight);
            break;
        case Arm::Sniper:
            B(0, -6, 2, 36, kGunDark);
            B(0, 7, 4.5, 8, accent);
            B(0, 18, 5, 9, kGunLight);
            break;
        case Arm::AntiMateriel:
            B(0, -6, 3.5, 38, kGunDark);
            B(0, -6, 6, 3, kGunLight);
            B(0, 12, 7, 12, kGunLight);
            break;
        case Arm::Knives:
            for (double x : {-4.0, 0.0, 4.0}) {
                B(x, 8, 1.8, 9, {0.85, 0.88, 0.92});
                B(x, 17, 2.4, 5, kGunDark);
            }
            break;
        case Arm::Launcher:
            B(0, 0, 7, 30, {0.3, 0.34, 0.28});
            B(0, 3, 7, 2.5, accent);
            B(0, 16, 4, 6, kGunDark);
            break;
        case Arm::GrenadeLauncher:
            B(0, 4, 6, 14, {0.3, 0.34, 0.28});
            B(0, 16, 8, 8, kGunLight);
            break;
        case Arm::Missiles:
            B(0, 2, 11, 22, {0.3, 0.34, 0.28});
            for (double x : {-3.0, 0.0, 3.0}) {
                cairo_arc(cr, x * u, 4.5 * u, 1.1 * u, 0, 2 * M_PI);
                SetColour(cr, accent);
                cairo_fill(cr);
            }
            break;
    }
}

// --- the body in the arena: 56 x 56, like loadout 8's ---

void DrawBody(cairo_t* cr, const Operator& op) {
    const Rgba accent = kPlayerColour;
    cairo_save(cr);  // the slung weapon across the back
    cairo_translate(cr, 17, 34);
    cairo_rotate(cr, -M_PI * 0.62);
    DrawArm(cr, kWeaponArm[op.slot1], 0.7, accent);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 34, 2);
    DrawArm(cr, kWeaponArm[op.slot0], 0.95, accent);
    cairo_restore(cr);
    EllipsePath(cr, 28, 31, 18, 10);
    Fill(cr, kArmour, 1.2);
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, 28 + side * 13.5, 30, 5, 6);
        Fill(cr, accent, 1);
    }
    cairo_arc(cr, 28, 27, 7.5, 0, 2 * M_PI);
    Fill(cr, op.helmet == 3 ? Rgba{0.2, 0.24, 0.27} : kArmour, 1.2);
    cairo_arc(cr, 28, 23.5, 4, M_PI * 1.1, M_PI * 1.9);
    cairo_set_line_width(cr, op.helmet == 1 ? 3.2 : 2.5);
    SetColour(cr, {0.6, 1.0, 0.95});
    cairo_stroke(cr);
    EllipsePath(cr, 33, 18, 3.5, 6);  // forearm along the weapon
    Fill(cr, kArmour, 1);
}

void MakeBody(AssetSink& sink, int loadout) {
    Canvas canvas(56, 56);
    const Operator& op = kOperators[loadout];
    DrawPlayerRing(canvas, 28, 28);
    SoftShadow(
        canvas, [&](cairo_t* cr) { DrawBody(cr, op); }, {0, 0, 0, 0.55}, 4, 2, 3);
    DrawBody(canvas.cr(), op);
    char path[48];
    std::snprintf(path, sizeof path, "data\\Image\\ch\\player\\a_%02d.png", loadout);
    AddImage(sink, path, canvas);
}

// --- the cut-in portrait: 400 x 560, a helmeted bust ---

void BustPath(cairo_t* cr, double headWidth) {
    cairo_move_to(cr, 30, 560);
    cairo_curve_to(cr, 40, 420, 90, 380, 200, 372);
    cairo_curve_to(cr, 310, 380, 360, 420, 370, 560);
    cairo_close_path(cr);
    cairo_rectangle(cr, 168, 300, 64, 90);
    const double w = headWidth / 2;
    cairo_move_to(cr, 200, 112);
    cairo_curve_to(cr, 200 + w, 112, 200 + w * 1.1, 190, 200 + w * 1.02, 260);
    cairo_curve_to(cr, 200 + w * 0.9, 322, 248, 346, 200, 346);
    cairo_curve_to(cr, 152, 346, 200 - w * 0.9, 322, 200 - w * 1.02, 260);
    cairo_curve_to(cr, 200 - w * 1.1, 190, 200 - w, 112, 200, 112);
    cairo_close_path(cr);
}

void HelmetFace(cairo_t* cr, int helmet, double headWidth, const Rgba& accent) {
    const double w = headWidth / 2;
    switch (helmet) {
        case 0:  // a visor band across the eyes
            RoundedRectPath(cr, 200 - w * 0.92, 208, w * 1.84, 42, 14);
            break;
        case 1:  // twin goggles
            for (double side : {-1.0, 1.0}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 200 + side * w * 0.45, 232, w * 0.36, 0, 2 * M_PI);
            }
            break;
        case 2:  // a face plate with a narrow slit
            RoundedRectPath(cr, 200 - w * 0.9, 220, w * 1.8, 16, 6);
            break;
        default:  // a hood over a mask: a slim eye line
            cairo_move_to(cr, 200 - w * 0.85, 226);
            cairo_curve_to(cr, 180, 214, 220, 214, 200 + w * 0.85, 226);
            cairo_line_to(cr, 200 + w * 0.8, 242);
            cairo_curve_to(cr, 220, 236, 180, 236, 200 - w * 0.8, 242);
            cairo_close_path(cr);
            break;
    }
    SetColour(cr, {0.04, 0.25, 0.26});
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kTeal);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RadialGlowFill(cr, 228, 230, 36, {0.7, 1, 0.95, 0.75}, {0.2, 0.8, 0.75, 0});
    cairo_arc(cr, 228, 230, 36, 0, 2 * M_PI);
    cairo_fill(cr);
    if (helmet == 3) {  // the hood's rim
        cairo_arc(cr, 200, 250, w * 1.22, M_PI * 1.05, M_PI * 1.95);
        cairo_set_line_width(cr, 10);
        SetColour(cr, {0.16, 0.19, 0.22});
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 200 - w * 0.5, 130, w, 8);  // the class stripe on the helmet
    SetColour(cr, accent, 0.85);
    cairo_fill(cr);
}

void Shoulders(cairo_t* cr, const Rgba& accent) {
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 200 + side * 60, 402);
        cairo_curve_to(cr, 200 + side * 130, 396, 200 + side * 165, 432, 200 + side * 168, 500);
        cairo_line_to(cr, 200 + side * 90, 472);
        cairo_close_path(cr);
        SetColour(cr, {0.2, 0.24, 0.28});
        cairo_fill_preserve(cr);
        SetColour(cr, side < 0 ? accent : palette::kTeal, 0.85);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void Slung(cairo_t* cr, int weapon, double x, double y, double angle, double scale, const Rgba& accent) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    DrawArm(cr, kWeaponArm[weapon], scale, accent);
    cairo_restore(cr);
}

struct PortraitLook {
    double headWidth;
    Rgba glow;
    std::string label, subtitle;
};

// The bust over whatever `behind` draws first (the weapons).
void DrawPortrait(Canvas& canvas, const Operator& op, const PortraitLook& look,
                  const std::function<void(cairo_t*)>& behind) {
    cairo_t* cr = canvas.cr();
    const Rgba accent = kClassColour[op.positionClass];
    behind(cr);
    SoftShadow(
        canvas,
        [&](cairo_t* c) {
            BustPath(c, look.headWidth);
            cairo_fill(c);
        },
        look.glow, 14);
    BustPath(cr, look.headWidth);
    VerticalGradient(cr, 110, 560, {0.3, 0.35, 0.4}, {0.1, 0.12, 0.14});
    cairo_fill(cr);
    Shoulders(cr, accent);
    HelmetFace(cr, op.helmet, look.headWidth, accent);
    DrawText(cr, look.label, 200, 520, {20, palette::kTeal, true, 4, Align::Centre});
    DrawText(cr, look.subtitle, 200, 544, {13, accent, true, 3, Align::Centre});
}

std::string OperatorLabel(int loadout) {
    char label[24];
    std::snprintf(label, sizeof label, "OPERATOR %02d", loadout);
    return label;
}

// Both weapons rise behind the shoulders, crossed.
void MakePortrait(AssetSink& sink, int loadout) {
    const Operator& op = kOperators[loadout];
    const Rgba accent = kClassColour[op.positionClass];
    Canvas canvas(400, 560);
    const PortraitLook look{168.0 + 6 * (loadout % 4), palette::kTeal.WithAlpha(0.6), OperatorLabel(loadout),
                            kClassTitle[op.positionClass]};
    DrawPortrait(canvas, op, look, [&](cairo_t* cr) {
        Slung(cr, op.slot0, 318, 110, 0.42, 9, accent);
        Slung(cr, op.slot1, 84, 130, -0.42, 9, accent);
    });
    char path[56];
    std::snprintf(path, sizeof path, "data\\Image\\sys\\chaselect\\ChaCutin_%02d.png", loadout);
    AddImage(sink, path, canvas);
}

// Loadout 7's sliding portrait: the same operator with the launcher shouldered
// upright, glowing in the class colour.
void MakeSlidePortrait(AssetSink& sink) {
    const Operator& op = kOperators[7];
    const Rgba accent = kClassColour[op.positionClass];
    Canvas canvas(400, 560);
    const PortraitLook look{176, accent.WithAlpha(0.55), OperatorLabel(7), "HEAVY ORDNANCE"};
    DrawPortrait(canvas, op, look, [&](cairo_t* cr) { Slung(cr, op.slot1, 320, 60, 0.12, 11, accent); });
    AddImage(sink, "data\\Image\\sys\\chaselect\\ChaCutin_07b.png", canvas);
}

}  // namespace

void GenerateOperatorImages(AssetSink& sink) {
    for (int loadout = 0; loadout < 12; ++loadout) {
        if (loadout == 8) continue;  // drawn with the tutorial's images
        MakeBody(sink, loadout);
        MakePortrait(sink, loadout);
    }
    MakeSlidePortrait(sink);
}
