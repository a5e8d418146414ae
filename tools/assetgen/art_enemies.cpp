// The stage battles' 25 enemy kinds (type rows 0..24), seen from above and
// facing up the screen, as the game rotates them. Every kind shares one hit
// radius (15 px), so each body fills a circle of about that size and only
// thin weapons, limbs and spines reach beyond it. Soldiers wear dark armour
// with a coloured trim, creatures are flesh-red; within a behaviour family
// the kinds differ by outline and by their trim colour.
#include <cmath>
#include <cstdio>
#include <functional>

#include "art.h"
#include "canvas.h"

namespace {

const Rgba kOutline{0.04, 0.02, 0.03};
const Rgba kSteelDark{0.17, 0.18, 0.2};
const Rgba kSteelLight{0.42, 0.45, 0.48};

// Expects the caller to have just built a path. Fills it, then strokes the same path in the dark
// outline, which also clears it for the next shape. The outline straddles the edge, so a shape
// grows by half of line on every side.
void Fill(cairo_t* cr, const Rgba& fill, double line = 1.2) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line);
    SetColour(cr, kOutline);
    cairo_stroke(cr);
}

// Strokes the same segment twice, dark and then coloured. The 1.6 extra leaves a 0.8 px rim on
// each side: a 2.6 px leg sits on a 4.2 px dark line. The round cap stays set on the context and
// affects later strokes of the same figure.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& colour) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width + 1.6);
    SetColour(cr, kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColour(cr, colour);
    cairo_stroke(cr);
}

// --- soldiers: shoulders, helmet and visor, all within the hit circle ---

enum class Helmet { Round, Crested, Hooded, Antenna };

// Lengths here and in the drawing helpers are pixels around an origin at the figure's centre, with
// negative y towards the front.
struct Soldier {
    double width;  // across the shoulders
    Rgba armour, trim;
    Helmet helmet;
};

// Painted from the bottom up: shoulders, pads, pack, head, helmet detail and finally the visor.
// Later parts cover earlier ones, so the order of the calls is the stacking order.
void SoldierBody(cairo_t* cr, const Soldier& s) {
    // Every part scales from this half width. A 30 px soldier has w = 15: shoulders 15 by 8.25,
    // pads centred 11.1 px out and a head of radius 6.75.
    const double w = s.width / 2;
    EllipsePath(cr, 0, 2, w, w * 0.55);
    Fill(cr, s.armour);
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, side * w * 0.74, 1, w * 0.3, w * 0.36);
        Fill(cr, s.trim, 1);
    }
    cairo_rectangle(cr, -w * 0.4, w * 0.35, w * 0.8, w * 0.3);  // pack
    Fill(cr, kSteelDark, 1);
    const double head = w * 0.45;
    cairo_arc(cr, 0, -1, head, 0, 2 * M_PI);
    Fill(cr, s.armour.WithAlpha(1));
    switch (s.helmet) {
        case Helmet::Round: break;
        case Helmet::Crested: Line(cr, 0, -1 - head, 0, -1 + head * 0.6, 2.2, s.trim); break;
        case Helmet::Hooded:
            // With y pointing down, angles between 0 and pi run through the bottom, so this arc
            // wraps the back of the head. The visor below uses angles around 1.5 pi and thus faces
            // forward.
            cairo_arc(cr, 0, 0, head * 1.25, M_PI * 0.05, M_PI * 0.95);
            cairo_set_line_width(cr, 2.5);
            SetColour(cr, s.trim, 0.8);
            cairo_stroke(cr);
            break;
        case Helmet::Antenna: Line(cr, head * 0.6, -1, head * 1.6, w * 0.6, 1.0, kSteelLight); break;
    }
    cairo_arc(cr, 0, -1 - head * 0.35, head * 0.62, M_PI * 1.12, M_PI * 1.88);  // visor
    cairo_set_line_width(cr, 2.4);
    SetColour(cr, {1.0, 0.42, 0.3});
    cairo_stroke(cr);
}

// The muzzle is at tipY and the barrel runs backwards from there. For tipY -24 and length 22 it
// covers -24 to -2, with the wider receiver from -13 to -6.4.
void Gun(cairo_t* cr, double x, double tipY, double length, double width) {
    cairo_rectangle(cr, x - width / 2, tipY, width, length);
    Fill(cr, kSteelDark, 1);
    cairo_rectangle(cr, x - width, tipY + length * 0.5, width * 2, length * 0.3);
    Fill(cr, {0.26, 0.27, 0.3}, 1);
}

void Bow(cairo_t* cr, double radius, double sweep, const Rgba& wood, bool crossbow) {
    const double y = -4;
    cairo_arc(cr, 0, y + radius * 0.6, radius, -M_PI / 2 - sweep, -M_PI / 2 + sweep);
    cairo_set_line_width(cr, crossbow ? 3.5 : 2.6);
    SetColour(cr, wood);
    cairo_stroke(cr);
    // Works out where the arc ends so the string meets the limbs. Radius 18 and sweep 0.8 give
    // ends at x = 12.9 either way and y = -5.7.
    const double ex = radius * std::sin(sweep), ey = y + radius * 0.6 - radius * std::cos(sweep);
    cairo_move_to(cr, -ex, ey);
    // A longbow's string is pulled back to y + 6, the same point where the arrow's tail is drawn
    // below; a crossbow's string bends by only 2 px.
    cairo_line_to(cr, 0, crossbow ? ey + 2 : y + 6);
    cairo_line_to(cr, ex, ey);
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, {0.95, 0.9, 0.8});
    cairo_stroke(cr);
    if (crossbow)
        Gun(cr, 0, y - radius * 0.45, radius * 0.9, 3);
    else
        Line(cr, 0, y - radius * 0.5, 0, y + 6, 1.2, {0.95, 0.9, 0.8});
}

// Puts 62 percent of the tube ahead of the soldier's centre and the rest behind. The band near the
// front carries the trim colour, and the dark disc marks the opening.
void Launcher(cairo_t* cr, double x, double length, const Rgba& band) {
    RoundedRectPath(cr, x - 3.5, -length * 0.62, 7, length, 2);
    Fill(cr, {0.3, 0.33, 0.28});
    cairo_rectangle(cr, x - 3.5, -length * 0.62 + 3, 7, 2.5);
    SetColour(cr, band);
    cairo_fill(cr);
    cairo_arc(cr, x, -length * 0.62 + 1, 2.2, 0, 2 * M_PI);
    SetColour(cr, kOutline);
    cairo_fill(cr);
}

// Pass -1 or 1 as side for the left or right hand. The root is fixed 8 px from the middle; spread
// moves the tip further outward.
void Blade(cairo_t* cr, double side, double rootY, double length, double spread) {
    cairo_move_to(cr, side * 8, rootY);
    cairo_line_to(cr, side * (8 + spread), rootY - length);
    cairo_line_to(cr, side * (12 + spread * 0.5), rootY - length * 0.35);
    cairo_close_path(cr);
    Fill(cr, {0.82, 0.85, 0.9}, 1);
}

// --- creatures ---

struct Creature {
    Rgba flesh, mark;
};

void Eyes(cairo_t* cr, double y, double apart, double size, const Rgba& colour) {
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, side * apart, y, size, 0, 2 * M_PI);
        SetColour(cr, colour);
        cairo_fill(cr);
    }
}

// Four legs, a long back and a head with jaws, like a hound seen from above.
void Hound(cairo_t* cr, const Creature& c, double length, double lean) {
    for (double side : {-1.0, 1.0})
        for (double at : {-0.3, 0.35}) {
            // Front legs step 6 px forward and hind legs 6 px back. At length 24 the feet land at
            // y = -13.2 and 14.4. A larger lean sets them wider apart, while the body below gets
            // thinner.
            Line(cr, side * 5, at * length, side * (9 + lean), at * length + (at < 0 ? -6 : 6), 2.6, c.flesh);
        }
    EllipsePath(cr, 0, 2, 7.5 - lean * 0.3, length * 0.5);
    Fill(cr, c.flesh);
    Line(cr, 0, -length * 0.2, 0, length * 0.35, 1.6, c.mark);  // spine ridge
    EllipsePath(cr, 0, -length * 0.5, 5.5, 6.5);
    Fill(cr, c.flesh);
    for (double side : {-1.0, 1.0}) Line(cr, side * 2.5, -length * 0.5 - 4, side * 1.5, -length * 0.5 - 9, 1.4, c.mark);
    Eyes(cr, -length * 0.5 - 1, 2.6, 1.1, {1.0, 0.85, 0.3});
}

// A round body with many jointed legs: crawlers and the brood's minions.
void Crawler(cairo_t* cr, const Creature& c, double radius, int pairs, double legLength) {
    for (int k = 0; k < pairs; ++k) {
        // Spreads the pairs evenly from -0.9 to 0.9; four pairs give -0.9, -0.3, 0.3 and 0.9. The
        // lower bound of 1 avoids dividing by zero for a single pair.
        const double a = -0.9 + 1.8 * k / std::max(1, pairs - 1);
        for (double side : {-1.0, 1.0}) {
            // The knee, shared by both leg segments. With radius 11 and leg length 10 it is 16.5
            // px out and the foot 19.5. Legs come before the body so that it hides their inner
            // ends.
            const double kx = side * (radius + legLength * 0.55), ky = a * radius * 1.2 - 3;
            Line(cr, side * radius * 0.6, a * radius * 0.5, kx, ky, 1.6, c.flesh);
            Line(cr, kx, ky, kx + side * legLength * 0.3, ky + legLength * 0.5, 1.2, c.flesh);
        }
    }
    EllipsePath(cr, 0, radius * 0.35, radius * 0.8, radius * 0.75);  // abdomen
    Fill(cr, c.flesh);
    EllipsePath(cr, 0, -radius * 0.45, radius * 0.55, radius * 0.5);
    Fill(cr, c.mark);
    // Small bodies get a minimum eye size: radius 7 would give 0.7 and is raised to 0.8.
    Eyes(cr, -radius * 0.7, radius * 0.22, std::max(0.8, radius * 0.1), {1.0, 0.9, 0.4});
}

void Spines(cairo_t* cr, double inner, double outer, int count, const Rgba& colour) {
    for (int k = 0; k < count; ++k) {
        const double a = 2 * M_PI * k / count;
        // Odd spines have full length and even ones 80 percent, so an even count keeps the
        // alternation unbroken all the way round. Outer 22 gives tips at 22 and 17.6 px.
        const double r = k % 2 ? outer : outer * 0.8;
        Line(cr, std::sin(a) * inner, -std::cos(a) * inner, std::sin(a) * r, -std::cos(a) * r, 1.2, colour);
    }
}

// --- the kinds ---

struct Kind {
    int size;  // canvas edge, px
    // Draws around the origin; DrawKind moves that origin to the canvas centre before calling it.
    std::function<void(cairo_t*)> draw;
};

Soldier Trooper(const Rgba& trim, Helmet helmet, double width = 30) { return {width, {0.3, 0.11, 0.12}, trim, helmet}; }

// These colours must stay above kKinds. The table's entries copy them while it is being built, and
// globals in one source file are initialised in the order they are defined.
const Rgba kRedTrim{0.93, 0.23, 0.23};
const Rgba kOrangeTrim{1.0, 0.5, 0.18};
const Rgba kAmberTrim{1.0, 0.72, 0.25};
const Rgba kMagentaTrim{0.95, 0.25, 0.6};
const Rgba kRustTrim{0.72, 0.3, 0.16};
const Rgba kWood{0.5, 0.32, 0.18};

Kind Rifleman(const Rgba& trim, Helmet helmet, double gunLength) {
    // Captured by value because the lambda lives on in kKinds long after the arguments are gone;
    // the other factories below rely on the same thing.
    return {52, [=](cairo_t* cr) {
                // The barrel ends at y = -2 whatever its length, so a larger gunLength only moves
                // the muzzle forward. The body drawn next overlaps the rear of the gun.
                Gun(cr, 6, -8 - gunLength, gunLength + 6, 3.5);
                SoldierBody(cr, Trooper(trim, helmet));
            }};
}

Kind Bowman(const Rgba& trim, Helmet helmet, bool crossbow) {
    return {52, [=](cairo_t* cr) {
                SoldierBody(cr, Trooper(trim, helmet, 28));
                // Drawn after the body, unlike the rifle, so the string and arrow lie over the
                // soldier.
                Bow(cr, crossbow ? 14 : 18, crossbow ? 1.0 : 0.8, crossbow ? kSteelLight : kWood, crossbow);
            }};
}

Kind Rocketeer(const Rgba& trim, double width, int size) {
    return {size, [=](cairo_t* cr) {
                SoldierBody(cr, Trooper(trim, Helmet::Round, width));
                // Launcher and gun scale with the width, so the boss and the ordinary kind share
                // one layout: width 36 gives a 37.8 px tube and width 30 one of 31.5 px.
                Launcher(cr, width * 0.42, width * 1.05, trim);
                Gun(cr, -width * 0.25, -width * 0.55, width * 0.5, 3);
            }};
}

Kind Swordsman(const Rgba& trim, double width, double bladeLength, int size) {
    return {size, [=](cairo_t* cr) {
                // Blades first, so the shoulders cover their roots.
                for (double side : {-1.0, 1.0}) Blade(cr, side, -2, bladeLength, width * 0.12);
                SoldierBody(cr, Trooper(trim, Helmet::Crested, width));
            }};
}

// A two-legged walker with a gun on each flank; it fires to both sides.
Kind Walker(const Rgba& trim, int gunsPerSide, double width, int size) {
    return {size, [=](cairo_t* cr) {
                for (double side : {-1.0, 1.0}) {
                    EllipsePath(cr, side * width * 0.32, width * 0.1, width * 0.14, width * 0.3);  // feet
                    Fill(cr, kSteelDark);
                    for (int g = 0; g < gunsPerSide; ++g) {
                        const double y = -width * 0.1 + g * 7;
                        cairo_save(cr);
                        cairo_translate(cr, side * width * 0.45, y);
                        // Turns each barrel outward from straight ahead, mirrored by side: 45
                        // degrees for a single gun, 30 degrees when two share a flank. The save
                        // and restore around it stop the turns from adding up from gun to gun.
                        cairo_rotate(cr, side * (gunsPerSide > 1 ? M_PI / 6 : M_PI / 4));
                        cairo_rectangle(cr, -2, -width * 0.5, 4, width * 0.5);
                        Fill(cr, kSteelLight, 1);
                        cairo_restore(cr);
                    }
                }
                // The hull goes over the feet and the inner ends of the guns, which makes them
                // look attached.
                ChamferPath(cr, -width * 0.42, -width * 0.36, width * 0.84, width * 0.66, width * 0.16);
                Fill(cr, {0.28, 0.12, 0.13});
                cairo_rectangle(cr, -width * 0.28, -width * 0.3, width * 0.56, 3);
                SetColour(cr, {1.0, 0.42, 0.3});
                cairo_fill(cr);
                cairo_arc(cr, 0, width * 0.05, width * 0.14, 0, 2 * M_PI);
                Fill(cr, trim, 1);
            }};
}

Kind Hounds(const Creature& c, double length, double lean) {
    return {52, [=](cairo_t* cr) { Hound(cr, c, length, lean); }};
}

Kind Crawlers(const Creature& c, double radius, int pairs, double legLength, int size) {
    return {size, [=](cairo_t* cr) { Crawler(cr, c, radius, pairs, legLength); }};
}

const Creature kBlood{{0.55, 0.12, 0.14}, {0.85, 0.3, 0.28}};
const Creature kEmber{{0.62, 0.24, 0.1}, {1.0, 0.55, 0.2}};
const Creature kBruise{{0.45, 0.1, 0.25}, {0.9, 0.3, 0.55}};
const Creature kBile{{0.42, 0.2, 0.1}, {0.62, 0.85, 0.25}};
const Creature kBrood{{0.8, 0.22, 0.4}, {1.0, 0.55, 0.7}};  // minions swarm over dark ground: brighter

// Row by row; the comment names the behaviour family and what tells the kind apart.
const Kind kKinds[25] = {
    Rifleman(kRedTrim, Helmet::Round, 16),  // 0 PatrolShooter: plain rifleman
    {52,
     [](cairo_t* cr) {  // 1 Rusher: raider with a baton
         Line(cr, 9, 0, 12, -19, 3, kSteelLight);
         SoldierBody(cr, Trooper(kOrangeTrim, Helmet::Hooded, 27));
     }},
    Bowman(kOrangeTrim, Helmet::Round, false),  // 2 Archer: longbow
    Rocketeer(kAmberTrim, 36, 64),              // 3 Rocketeer, boss: heavy launcher
    Hounds(kBlood, 24, 1),                      // 4 Rusher: hound
    Hounds(kEmber, 20, 3),                      // 5 Rusher: lean jackal, legs flung wide
    {52,
     [](cairo_t* cr) {  // 6 Needler: spined urchin
         // The spines start at radius 10, under the 13 px body drawn next, so no gap shows at
         // their base.
         Spines(cr, 10, 22, 16, {1.0, 0.75, 0.9});
         cairo_arc(cr, 0, 0, 13, 0, 2 * M_PI);
         Fill(cr, kBruise.flesh);
         cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
         Fill(cr, kBruise.mark, 1);
         Eyes(cr, -8, 3, 1.4, {1.0, 0.9, 0.5});
     }},
    {68,
     [](cairo_t* cr) {  // 7 Rusher, boss: hunched brute, fists forward
         // Arms and fists are painted before the torso, which then covers the shoulders and leaves
         // the fists out in front.
         for (double side : {-1.0, 1.0}) {
             Line(cr, side * 14, -2, side * 13, -17, 6, kBlood.flesh);
             cairo_arc(cr, side * 13, -20, 6, 0, 2 * M_PI);
             Fill(cr, kBlood.mark);
         }
         EllipsePath(cr, 0, 4, 18, 14);
         Fill(cr, kBlood.flesh);
         for (double y : {-2.0, 5.0, 12.0}) Line(cr, -6, y, 6, y, 2.4, {0.25, 0.06, 0.08});
         cairo_arc(cr, 0, -10, 6, 0, 2 * M_PI);
         Fill(cr, {0.35, 0.08, 0.1});
         Eyes(cr, -12, 2.5, 1.4, {1.0, 0.85, 0.3});
     }},
    Crawlers(kBlood, 11, 4, 10, 52),  // 8 Rusher: spider crawler
    {56,
     [](cairo_t* cr) {  // 9 Rusher: mantis with scythes
         for (double side : {-1.0, 1.0}) {
             // Each scythe arm has an elbow at 14 px out; the pale second segment turns back
             // inward to end 6 px from the middle line.
             Line(cr, side * 6, -6, side * 14, -14, 2.5, kEmber.flesh);
             Line(cr, side * 14, -14, side * 6, -25, 2, {0.9, 0.85, 0.75});
         }
         EllipsePath(cr, 0, 6, 7, 12);
         Fill(cr, kEmber.flesh);
         EllipsePath(cr, 0, -7, 6, 7);
         Fill(cr, kEmber.mark);
         Eyes(cr, -11, 4, 1.8, {1.0, 0.9, 0.4});
     }},
    {52,
     [](cairo_t* cr) {  // 10 Rusher: gas carrier, bile sacs
         // Partly hidden by the body painted after them, so the sacs bulge from its sides.
         for (double side : {-1.0, 1.0}) {
             cairo_arc(cr, side * 9, 5, 7, 0, 2 * M_PI);
             Fill(cr, {0.45, 0.62, 0.18});
         }
         EllipsePath(cr, 0, 0, 10, 14);
         Fill(cr, kBile.flesh);
         RadialGlowFill(cr, 0, -9, 6, {0.8, 1.0, 0.4, 0.9}, {0.6, 0.9, 0.2, 0});
         cairo_arc(cr, 0, -9, 6, 0, 2 * M_PI);
         cairo_fill(cr);
         Eyes(cr, -12, 3, 1.3, {1.0, 0.9, 0.4});
     }},
    {72,
     [](cairo_t* cr) {  // 11 BroodMother, boss: egg-laden sac
         Crawler(cr, kBruise, 14, 4, 14);
         for (int k = 0; k < 7; ++k) {
             // Seven eggs from 0.25 pi to 1.51 pi: they start at the lower right, pass round the
             // rear and the left side, and end at the top of the sac.
             const double a = M_PI * (0.25 + 0.21 * k);
             cairo_arc(cr, std::cos(a) * 13, 6 + std::sin(a) * 9, 3.6, 0, 2 * M_PI);
             Fill(cr, {1.0, 0.65, 0.8}, 0.8);
         }
     }},
    Rifleman(kRustTrim, Helmet::Antenna, 10),       // 12 PatrolShooter: carbine, radio antenna
    Bowman(kRedTrim, Helmet::Hooded, false),        // 13 Archer: hooded scout
    Rocketeer(kOrangeTrim, 30, 56),                 // 14 Rocketeer: launcher on the shoulder
    Swordsman(kRedTrim, 36, 26, 68),                // 15 Lunger, boss: blade knight
    Rifleman(kMagentaTrim, Helmet::Crested, 13),    // 16 PatrolShooter: crested marksman
    Bowman(kAmberTrim, Helmet::Round, true),        // 17 Archer: crossbow
    Walker(kRedTrim, 1, 30, 56),                    // 18 Strafer: walker with two guns
    Walker(kAmberTrim, 2, 36, 68),                  // 19 Strafer, boss: four guns
    Rifleman({1.0, 0.35, 0.3}, Helmet::Round, 20),  // 20 PatrolShooter: long rifle
    {56,
     [](cairo_t* cr) {  // 21 PatrolShooter: heavy gunner with a shield
         Gun(cr, 7, -26, 24, 5);
         SoldierBody(cr, Trooper(kMagentaTrim, Helmet::Round, 32));
         // Angles from 1.15 pi to 1.55 pi cover the left and front, so the shield guards the side
         // away from the gun at x = 7.
         cairo_arc(cr, 0, 4, 18, M_PI * 1.15, M_PI * 1.55);
         cairo_set_line_width(cr, 4);
         SetColour(cr, kSteelLight);
         cairo_stroke(cr);
     }},
    Swordsman(kOrangeTrim, 29, 18, 52),  // 22 Lunger: twin blades
    {72,
     [](cairo_t* cr) {  // 23 Commander, boss: cape, crest, two guns
         // The cape lies lowest, then both guns, then the body over their rear ends.
         EllipsePath(cr, 0, 8, 20, 12);
         Fill(cr, {0.4, 0.06, 0.09});
         Gun(cr, 14, -24, 26, 4.5);
         Gun(cr, -12, -18, 20, 3.5);
         SoldierBody(cr, {34, {0.32, 0.1, 0.12}, kAmberTrim, Helmet::Crested});
     }},
    Crawlers(kBrood, 7, 3, 6, 36),  // 24 minion of the BroodMother
};

// The row number picks both the drawing and the file name, so inserting a kind in the middle of
// kKinds would shift every later image to another type.
void DrawKind(AssetSink& sink, int row) {
    const Kind& kind = kKinds[row];
    Canvas canvas(kind.size, kind.size);
    const double c = kind.size / 2.0;
    auto draw = [&](cairo_t* cr) {
        // Runs twice, for the shadow and for the figure itself. Saving and restoring undoes the
        // shift of origin and any line settings, so both passes begin alike and land in the same
        // place.
        cairo_save(cr);
        cairo_translate(cr, c, c);
        kind.draw(cr);
        cairo_restore(cr);
    };
    SoftShadow(
        canvas, [&](cairo_t* cr) { draw(cr); }, {0, 0, 0, 0.55}, 4, 2, 3);
    // Must follow the shadow, or the figure would end up beneath it.
    draw(canvas.cr());
    char path[64];
    // Two digits with a leading zero: row 7 becomes e_07.png. The finished path takes 34
    // characters plus the terminator, well within the buffer.
    std::snprintf(path, sizeof path, "data\\Image\\ch\\enemy\\stage\\e_%02d.png", row);
    AddImage(sink, path, canvas);
}

}  // namespace

void GenerateEnemyImages(AssetSink& sink) {
    // The bound must equal the number of entries in kKinds, since DrawKind indexes the table
    // without checking.
    for (int row = 0; row < 25; ++row) DrawKind(sink, row);
}
