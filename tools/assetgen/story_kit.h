// Shared pieces of the free-battle, mission and briefing screens: numbered file
// names, screen titles, hover frames, the Space prompt and the stage scenery.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "canvas.h"
#include "story_content.h"

struct PictureLanguage;

// "prefix" + two digits + ".png": the game loads numbered series this way.
std::string NumberedPath(const char* prefix, int index);

// A screen title: the English word glowing, the Japanese under it, a rule to ruleEnd.
void ScreenTitle(Canvas& canvas, double x, double y, const char* english, const char* japanese, double ruleEnd);

// A hover frame round an inner box of innerW x innerH that starts margin px in:
// the game draws it with the pivot (margin, margin) on the item's corner.
void AddMarkerFrame(AssetSink& sink, const std::string& path, int innerW, int innerH, int margin);

// The colour of a position skill 1..4, as its cut-in shows it.
Rgba SkillColour(int positionClass);

// A weapon picture centred on (cx, cy) at the given scale (the picture is 50 px at scale 1).
void DrawWeaponAt(cairo_t* cr, int weapon, double cx, double cy, double scale);

// The loadout's name plate, 560 x 110 at the origin: name, skill and both
// weapons, what each weapon is said in language.
constexpr int kNamePlateW = 560, kNamePlateH = 110;
void DrawNamePlate(Canvas& canvas, int loadout, const PictureLanguage& language);

// A tile's hairline edge round w x h at the origin.
void TileEdge(cairo_t* cr, double w, double h);

// Sets a left-to-right shade of the night colour: (offset, alpha) stops over width.
void SetShadeAcross(cairo_t* cr, double width, std::initializer_list<std::pair<double, double>> stops);

// Two-digit number with a leading zero.
std::string TwoDigits(int value);

// "STAGE 03" for stage 2: every screen numbers the stages from 1, as the setup's tiles do.
std::string StageNumber(int stage);

// The stage's scenery, scaled to cover w x h at the origin and cropped to it.
void DrawStageScene(cairo_t* cr, int stage, double w, double h);
