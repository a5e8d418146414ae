/*
 * Draws pieces that several screens share and builds the numbered names they use. Most functions
 * draw through the caller's cairo context, in its coordinates and over what is already there;
 * AddMarkerFrame instead makes a canvas of its own and hands it to the sink. DrawNamePlate is the
 * largest piece: it looks a loadout up in the story tables, takes its accent from SkillColour and
 * leaves each weapon to WeaponSlot, which calls DrawWeaponAt. Loadout and weapon numbers index
 * those tables directly, so callers must keep them in range.
 */
#include "story_kit.h"

#include <algorithm>
#include <cstdio>

#include "picture_words.h"
#include "weapon_art.h"

std::string TwoDigits(int value) {
    char text[16];
    // The width is a minimum: 7 gives "07", but 123 stays "123".
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string StageNumber(int stage) { return "STAGE " + TwoDigits(stage + 1); }

// The index is used as it stands, without the one that StageNumber adds: index 2 ends in "02.png".
std::string NumberedPath(const char* prefix, int index) { return prefix + TwoDigits(index) + ".png"; }

void ScreenTitle(Canvas& canvas, double x, double y, const char* english, const char* japanese, double ruleEnd) {
    cairo_t* cr = canvas.cr();
    GlowText(canvas, english, x, y, {38, palette::kText, true, 8}, 8, 0.35);
    DrawText(cr, japanese, x + 2, y + 26, {16, palette::kTeal, false, 6});
    cairo_set_line_width(cr, 2);
    SetColour(cr, palette::kTeal);
    cairo_move_to(cr, x, y + 38.5);
    cairo_line_to(cr, ruleEnd, y + 38.5);
    cairo_stroke(cr);
    // The stroke has cleared the path, so this fill draws just the short bar at the rule's left
    // end, still in teal.
    cairo_rectangle(cr, x, y + 36, 60, 6);
    cairo_fill(cr);
}

void AddMarkerFrame(AssetSink& sink, const std::string& path, int innerW, int innerH, int margin) {
    const int w = innerW + 2 * margin, h = innerH + 2 * margin;
    Canvas canvas(w, h);
    // The line sits just outside the item, or on its edge when there is no margin.
    const double inset = margin > 4 ? margin - 3.0 : 1.5;
    // With margin 12 the inset is 9 and the frame is innerW + 6 wide, 3 px outside the item on
    // each side. With margin 0 it is innerW - 3 wide, inside the item.
    const double fw = w - 2 * inset, fh = h - 2 * inset;
    if (margin > 4) {
        SoftShadow(
            canvas,
            [&](cairo_t* lc) {
                cairo_rectangle(lc, inset, inset, fw, fh);
                cairo_set_line_width(lc, 4);
                cairo_stroke(lc);
            },
            palette::kTeal.WithAlpha(0.9), std::min(margin - 2, 12));
    }
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, inset, inset, fw, fh);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kTeal, 0.85);
    cairo_stroke(cr);
    Brackets(cr, inset, inset, fw, fh, std::min(fw, fh) * 0.22, palette::kWhite, 3);
    if (margin == 0) {  // frames the size of their item light its inside a little
        cairo_rectangle(cr, 3, 3, w - 6, h - 6);
        SetColour(cr, palette::kTeal, 0.12);
        cairo_fill(cr);
    }
    AddImage(sink, path, canvas);
}

Rgba SkillColour(int positionClass) {
    static const Rgba kColours[5] = {
        palette::kSteel, {1.0, 0.45, 0.2}, {0.35, 0.65, 1.0}, {0.35, 0.95, 0.6}, {1.0, 0.3, 0.25}};
    // Entry 0 doubles as the fallback, so a class such as 5 or -1 gives steel instead of reading
    // past the table.
    return kColours[positionClass >= 1 && positionClass <= 4 ? positionClass : 0];
}

void DrawWeaponAt(cairo_t* cr, int weapon, double cx, double cy, double scale) {
    cairo_save(cr);
    // The picture's own centre is (25, 22) in its 50 px box.
    cairo_translate(cr, cx - 25 * scale, cy - 22 * scale);
    // The scale comes after the translation, so the offset above is in the caller's units: at
    // scale 1.8 the picture's origin goes 45 left of cx and 39.6 above cy.
    cairo_scale(cr, scale, scale);
    DrawWeaponPicture(cr, weapon);
    cairo_restore(cr);
}

namespace {

void WeaponSlot(cairo_t* cr, int slot, int weapon, double x, const PictureLanguage& language) {
    const WeaponInfo& info = kWeapons[weapon];
    ChamferPath(cr, x, 10, 140, 90, 6);
    SetColour(cr, palette::kVoid, 0.55);
    // Keeps the path so that the outline below follows the same shape.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kSlateLight);
    cairo_stroke(cr);
    DrawText(cr, slot == 0 ? "SLOT 1" : "SLOT 2", x + 8, 24, {9, palette::kTextMuted, true, 2});
    DrawWeaponAt(cr, weapon, x + 70, 42, 1.8);
    DrawText(cr, info.code, x + 70, 80, {13, palette::kText, true, 1, Align::Centre});
    DrawWords(cr, language, info.kind, x + 70, 94, {9, palette::kTextMuted, false, 0, Align::Centre}, 130);
}

}  // namespace

void DrawNamePlate(Canvas& canvas, int loadout, const PictureLanguage& language) {
    const LoadoutInfo& info = kLoadouts[loadout];
    const Rgba skill = SkillColour(info.positionClass);
    SoftShadow(
        canvas,
        [](cairo_t* lc) {
            ChamferPath(lc, 4, 6, kNamePlateW - 8, kNamePlateH - 10, 14);
            cairo_fill(lc);
        },
        {0, 0, 0, 0.7}, 6, 0, 2);
    cairo_t* cr = canvas.cr();
    Panel(cr, 2, 2, kNamePlateW - 4, kNamePlateH - 6, 14, palette::kTeal, 0.95);
    cairo_rectangle(cr, 2, 16, 5, kNamePlateH - 36);
    SetColour(cr, skill);
    cairo_fill(cr);
    DrawText(cr, "LOADOUT " + TwoDigits(loadout), 22, 26, {11, palette::kTeal, true, 3});
    DrawText(cr, info.name.english, 20, 62, {30, palette::kWhite, true, 3});
    DrawText(cr, info.name.japanese, 22, 80, {12, palette::kTextMuted, false, 4});
    // This lookup has no fallback like SkillColour's, so positionClass has to be a valid index of
    // kPositionSkills.
    const std::string skillLine = std::string("SKILL  ") + kPositionSkills[info.positionClass].english + "  " +
                                  kPositionSkills[info.positionClass].japanese;
    DrawText(cr, skillLine, 22, 97, {10, skill, true, 1});
    // The slots start at x 262 and 408; each is 140 wide, so the second ends at 548, within the
    // plate's 560.
    for (int slot = 0; slot < 2; ++slot) WeaponSlot(cr, slot, info.weapons[slot], 262 + slot * 146, language);
}

void TileEdge(cairo_t* cr, double w, double h) {
    // The inset is half the line width, so the stroke covers 0 to 1.5 and none of it falls outside
    // the tile.
    cairo_rectangle(cr, 0.75, 0.75, w - 1.5, h - 1.5);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kSlateLight);
    cairo_stroke(cr);
}

void SetShadeAcross(cairo_t* cr, double width, std::initializer_list<std::pair<double, double>> stops) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, width, 0);
    for (const auto& [offset, alpha] : stops)
        cairo_pattern_add_color_stop_rgba(shade, offset, 0.01, 0.015, 0.02, alpha);
    cairo_set_source(cr, shade);
    // The context holds its own reference to the pattern, so releasing ours here leaves the source
    // valid for the caller's next fill.
    cairo_pattern_destroy(shade);
}
