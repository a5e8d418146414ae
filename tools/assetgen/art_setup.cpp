// Free-battle setup: the three step backgrounds, the stage step (overlay,
// tiles, marker, previews), the loadout step (overlay, tiles, marker, name
// plates) and the level step shared with the mission select. Every label sits
// where the game draws the matching tile, digit or image.
#include <cmath>
#include <string>

#include "art.h"
#include "picture_words.h"
#include "story_kit.h"

namespace {

constexpr int kW = 1280, kH = 720;

// Stage step: tiles at (135 + 180i, 445 + 110 (i mod 2)); preview at (36, 60);
// best score digits from x 966 to 1160 at y 180..228; rank centred on (980, 330).
constexpr int kStageTileW = 170, kStageTileH = 100, kStageMarkerMargin = 28;
constexpr int kPreviewX = 36, kPreviewY = 60, kPreviewW = 720, kPreviewH = 360;
// Loadout step: tiles at (120 + 90i, 330 + 80 (i mod 2)); the name plate at (100, 20).
constexpr int kLoadoutTileW = 84, kLoadoutTileH = 100;
// Level step: items at (540, 230 + 100i).
constexpr int kLevelX = 540, kLevelY = 230, kLevelStep = 100, kLevelW = 260, kLevelH = 84;

const char* const kSetup = "data\\Image\\sys\\setup\\";

std::string SetupPath(const char* name) { return std::string(kSetup) + name; }

// Calm, dark step backgrounds: a tactical map, a hangar and a briefing room.
void StepGround(cairo_t* cr) {
    VerticalGradient(cr, 0, kH, {0.045, 0.055, 0.07}, {0.015, 0.02, 0.027});
    cairo_paint(cr);
}

// Rings of light on a briefing room's holo table, centred on (cx, cy).
void HoloTable(cairo_t* cr, double cx, double cy) {
    RadialGlowFill(cr, cx, cy + 10, 420, palette::kTeal.WithAlpha(0.10), palette::kTeal.WithAlpha(0));
    cairo_paint(cr);
    cairo_set_line_width(cr, 1.5);
    for (int ring = 1; ring <= 4; ++ring) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, 0.25);
        cairo_arc(cr, 0, 0, ring * 90, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, palette::kTeal, 0.12);
        cairo_stroke(cr);
    }
}

void MapBackground(cairo_t* cr) {
    TechGrid(cr, 0, 0, kW, kH, 64, palette::kTeal.WithAlpha(0.035));
    Rng rng(101);
    cairo_set_line_width(cr, 1);
    for (int hill = 0; hill < 7; ++hill) {  // contour rings
        const double cx = rng.Range(0, kW), cy = rng.Range(0, kH);
        for (int ring = 1; ring <= 6; ++ring) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1.0, 0.7);
            cairo_arc(cr, 0, 0, ring * rng.Range(24, 34), 0, 2 * M_PI);
            cairo_restore(cr);
            SetColour(cr, palette::kTeal, 0.05);
            cairo_stroke(cr);
        }
    }
    for (int tick = 0; tick < 20; ++tick)
        DrawText(cr, TwoDigits(tick), 4 + tick * 64, 12, {8, palette::kTextMuted.WithAlpha(0.3), true});
}

// The loadout step's hangar: light rails overhead and a deck running to a lit
// back wall, nothing framed that could read as an empty panel.
void HangarBackground(cairo_t* cr) {
    constexpr double kWall = 300, kVanishX = 640;
    cairo_set_line_width(cr, 1);
    for (int rib = 0; rib <= 16; ++rib) {  // deck lines to the vanishing point
        cairo_move_to(cr, kVanishX, kWall);
        cairo_line_to(cr, rib * 80.0, kH);
    }
    SetColour(cr, palette::kTeal, 0.05);
    cairo_stroke(cr);
    for (int rail = 0; rail <= 8; ++rail) {  // ceiling rails, lamps along each
        const double farX = kVanishX - 240 + rail * 60, nearX = -400 + rail * 260;
        cairo_move_to(cr, farX, kWall - 110);
        cairo_line_to(cr, nearX, 0);
        SetColour(cr, palette::kSlateLight, 0.18);
        cairo_stroke(cr);
        for (int lamp = 1; lamp <= 3; ++lamp) {
            const double t = lamp / 4.0;
            cairo_rectangle(cr, farX + (nearX - farX) * t - 2, kWall - 110 - (kWall - 110) * t, 5, 2);
            SetColour(cr, palette::kAmber, 0.2 + 0.1 * lamp);
            cairo_fill(cr);
        }
    }
    RadialGlowFill(cr, kVanishX, kWall, 520, palette::kTeal.WithAlpha(0.07), palette::kTeal.WithAlpha(0));
    cairo_paint(cr);
    cairo_rectangle(cr, 0, kWall - 1, kW, 2);  // the back wall's foot
    SetColour(cr, palette::kTeal, 0.18);
    cairo_fill(cr);
}

// The mission select's own room: its heading above the rows at (150, 100 ..),
// the holo table glowing low on the right where the operator preview rises.
void MissionRoomBackground(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    HoloTable(cr, 900, 690);
    ScreenTitle(canvas, 150, 46, "MISSION SELECT", "作戦選択", 1220);
    // Bottom right, clear of the operator's portrait when it slides in.
    DrawText(cr, "POINT AT A MISSION TO MEET ITS OPERATOR  ·  CLICK TO CHOOSE", 1262, 690,
             {11, palette::kTextMuted, true, 1, Align::Right});
    DrawText(cr, "カーソルで担当オペレーターを確認・クリックで決定", 1262, 708,
             {11, palette::kTextMuted, false, 1, Align::Right});
}

void MakeMenuBackgrounds(AssetSink& sink) {
    for (int i = 0; i < 3; ++i) {
        Canvas canvas(kW, kH);
        cairo_t* cr = canvas.cr();
        StepGround(cr);
        if (i == 0) MapBackground(cr);
        if (i == 1) HangarBackground(cr);
        if (i == 2) MissionRoomBackground(canvas);
        AddImage(sink, NumberedPath("data\\Image\\bg\\menu_", i), canvas);
    }
}

void Label(cairo_t* cr, double x, double y, const char* english, const char* japanese, Align align = Align::Left) {
    DrawText(cr, english, x, y, {14, palette::kTeal, true, 3, align});
    DrawText(cr, japanese, x, y + 17, {11, palette::kTextMuted, false, 2, align});
}

void MakeStageOverlay(AssetSink& sink) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    ScreenTitle(canvas, 800, 78, "STAGE SELECT", "ステージ選択", 1250);
    // Where the hovered stage's preview appears; the hint hides under it.
    Brackets(cr, kPreviewX - 6, kPreviewY - 6, kPreviewW + 12, kPreviewH + 12, 24, palette::kTealDim, 2);
    DrawText(cr, "TACTICAL PREVIEW", kPreviewX, kPreviewY - 12, {10, palette::kTextMuted, true, 3});
    DrawText(cr, "SELECT A STAGE", kPreviewX + kPreviewW / 2, 236, {22, palette::kTextMuted, true, 6, Align::Centre});
    DrawText(cr, "ステージを選択してください", kPreviewX + kPreviewW / 2, 262,
             {13, palette::kTextMuted, false, 2, Align::Centre});
    // The record card: digits from 966 to 1160 at y 180..228, the rank on (980, 330).
    Panel(cr, 790, 140, 460, 270, 14, palette::kTealDim, 0.8);
    Label(cr, 810, 200, "BEST SCORE", "最高スコア");
    ChamferPath(cr, 956, 172, 216, 64, 6);
    SetColour(cr, palette::kVoid, 0.7);
    cairo_fill(cr);
    DrawText(cr, "pt", 1176, 226, {13, palette::kTeal, true});
    Label(cr, 810, 326, "BEST RANK", "最高ランク");
    cairo_new_path(cr);
    cairo_arc(cr, 980, 330, 48, 0, 2 * M_PI);
    SetColour(cr, palette::kVoid, 0.7);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, palette::kAmber, 0.6);
    cairo_stroke(cr);
    DrawText(cr, "FREE BATTLE  フリーバトル", 1230, 392, {10, palette::kTextMuted, true, 2, Align::Right});
    DrawText(cr, "CLICK A STAGE TO DEPLOY  ·  クリックで決定", 1262, 708,
             {11, palette::kTextMuted, true, 1, Align::Right});
    AddImage(sink, SetupPath("stage_overlay.png"), canvas);
}

void MakeStageTiles(AssetSink& sink) {
    for (int stage = 0; stage < kStageCount; ++stage) {
        Canvas canvas(kStageTileW, kStageTileH);
        cairo_t* cr = canvas.cr();
        DrawStageScene(cr, stage, kStageTileW, kStageTileH);
        VerticalGradient(cr, 30, kStageTileH, {0, 0, 0, 0}, {0.01, 0.015, 0.02, 0.92});
        cairo_paint(cr);
        DrawText(cr, StageNumber(stage), 8, 17, {10, palette::kTeal, true, 2});
        DrawText(cr, kStages[stage].name.english, 8, 76, {14, palette::kWhite, true, 1});
        DrawText(cr, kStages[stage].name.japanese, 8, 92, {10, palette::kTextMuted, false, 1});
        TileEdge(cr, kStageTileW, kStageTileH);
        AddImage(sink, NumberedPath("data\\Image\\sys\\setup\\stage_tile_", stage), canvas);
    }
}

void MakeStagePreviews(AssetSink& sink) {
    for (int stage = 0; stage < kStageCount; ++stage) {
        Canvas canvas(kPreviewW, kPreviewH);
        cairo_t* cr = canvas.cr();
        DrawStageScene(cr, stage, kPreviewW, kPreviewH);
        TechGrid(cr, 0, 0, kPreviewW, kPreviewH, 40, palette::kTeal.WithAlpha(0.05));
        SetShadeAcross(cr, kPreviewW, {{0, 0.85}, {0.6, 0}});
        cairo_paint(cr);
        DrawText(cr, StageNumber(stage), 28, 250, {14, palette::kTeal, true, 4});
        GlowText(canvas, kStages[stage].name.english, 26, 290, {34, palette::kWhite, true, 3}, 6, 0.3);
        DrawText(cr, kStages[stage].name.japanese, 28, 314, {15, palette::kText, false, 3});
        DrawText(cr, std::string("HOSTILES  ") + kStages[stage].hostiles, 28, 340, {11, palette::kRed, true, 1});
        Brackets(cr, 8, 8, kPreviewW - 16, kPreviewH - 16, 22, palette::kTeal, 2);
        TileEdge(cr, kPreviewW, kPreviewH);
        AddImage(sink, NumberedPath("data\\Image\\sys\\setup\\stage_preview_", stage), canvas);
    }
}

void MakeLoadoutOverlay(AssetSink& sink) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    // Below the name plate (100..660, 20..130) and left of the portraits.
    ScreenTitle(canvas, 60, 210, "LOADOUT SELECT", "装備選択", 660);
    DrawText(cr, "POSITION SKILL  ポジションスキル", 120, 566, {11, palette::kTextMuted, true, 2});
    for (int skill = 1; skill <= 4; ++skill) {
        const double x = 120 + (skill - 1) * 150;
        cairo_rectangle(cr, x, 578, 14, 14);
        SetColour(cr, SkillColour(skill));
        cairo_fill(cr);
        DrawText(cr, kPositionSkills[skill].english, x + 20, 590, {11, palette::kText, true, 1});
        DrawText(cr, kPositionSkills[skill].japanese, x + 20, 606, {10, palette::kTextMuted});
    }
    DrawText(cr, "HOVER TO PREVIEW  ·  CLICK TO EQUIP      カーソルで確認・クリックで決定", 180, 700,
             {11, palette::kTextMuted, true, 1});
    AddImage(sink, SetupPath("loadout_overlay.png"), canvas);
}

void MakeLoadoutTiles(AssetSink& sink) {
    for (int loadout = 0; loadout < kLoadoutCount; ++loadout) {
        const LoadoutInfo& info = kLoadouts[loadout];
        Canvas canvas(kLoadoutTileW, kLoadoutTileH);
        cairo_t* cr = canvas.cr();
        cairo_rectangle(cr, 0, 0, kLoadoutTileW, kLoadoutTileH);
        VerticalGradient(cr, 0, kLoadoutTileH, palette::kSlate, palette::kGunmetal);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, kLoadoutTileW, 4);
        SetColour(cr, SkillColour(info.positionClass));
        cairo_fill(cr);
        DrawText(cr, TwoDigits(loadout), 6, 24, {18, palette::kWhite, true, 1});
        DrawText(cr, info.name.english, 78, 22, {7, palette::kTextMuted, true, 0, Align::Right});
        for (int slot = 0; slot < 2; ++slot) {
            const double centreY = 39 + slot * 35;
            DrawWeaponAt(cr, info.weapons[slot], kLoadoutTileW / 2.0, centreY, 1.0);
            DrawText(cr, kWeapons[info.weapons[slot]].code, kLoadoutTileW / 2.0, centreY + 21,
                     {9, palette::kText, true, 0, Align::Centre});
        }
        TileEdge(cr, kLoadoutTileW, kLoadoutTileH);
        AddImage(sink, NumberedPath("data\\Image\\sys\\setup\\loadout_tile_", loadout), canvas);
    }
}

void MakeNamePlates(AssetSink& sink) {
    for (int loadout = 0; loadout < kLoadoutCount; ++loadout) {
        AddPictureForms(
            sink, NumberedPath("data\\Image\\sys\\setup\\name_plate_", loadout), {kNamePlateW, kNamePlateH},
            [loadout](Canvas& canvas, const PictureLanguage& language) { DrawNamePlate(canvas, loadout, language); });
    }
}

// Each level's plate fills its item box; its target and score factor stand beside it.
// The step is drawn over either menu's background, so it brings a whole room of
// its own and both menus show the same finished screen.
void MakeLevelOverlay(AssetSink& sink) {
    static const Rgba kLevelColours[kLevelCount] = {palette::kTeal, {0.6, 0.85, 1.0}, palette::kAmber, palette::kRed};
    static const char* const kFactors[kLevelCount] = {"×0.5", "×1.0", "×1.5", "×2.0"};
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    StepGround(cr);
    TechGrid(cr, 0, 0, kW, kH, 64, palette::kTeal.WithAlpha(0.025));
    HoloTable(cr, 670, 690);
    ScreenTitle(canvas, 60, 110, "DIFFICULTY", "難易度選択", 1220);
    DrawText(cr, "THE HIGHER THE LEVEL, THE MORE KILLS IT TAKES AND THE MORE THE SCORE COUNTS", 60, 190,
             {11, palette::kTextMuted, true, 1});
    for (int level = 0; level < kLevelCount; ++level) {
        const double y = kLevelY + level * kLevelStep;
        Panel(cr, kLevelX, y, kLevelW, kLevelH, 12, kLevelColours[level], 0.9);
        cairo_rectangle(cr, kLevelX + 6, y + 14, 6, kLevelH - 28);
        SetColour(cr, kLevelColours[level]);
        cairo_fill(cr);
        DrawText(cr, kLevels[level].english, kLevelX + 28, y + 46, {26, palette::kWhite, true, 4});
        DrawText(cr, kLevels[level].japanese, kLevelX + 30, y + 66, {12, palette::kTextMuted, false, 2});
        for (int pip = 0; pip < kLevelCount; ++pip) {
            cairo_rectangle(cr, kLevelX - 20 - (kLevelCount - pip) * 16, y + 36, 12, 12);
            SetColour(cr, pip <= level ? kLevelColours[level] : palette::kSlateLight, pip <= level ? 1.0 : 0.5);
            cairo_fill(cr);
        }
        const std::string target = std::to_string(50 * (level + 1));
        DrawText(cr, "TARGET  " + target + "  KILLS", kLevelX + kLevelW + 30, y + 36, {14, palette::kText, true, 2});
        DrawText(cr, "目標撃破数 " + target, kLevelX + kLevelW + 30, y + 54, {11, palette::kTextMuted});
        DrawText(cr, std::string("SCORE ") + kFactors[level], kLevelX + kLevelW + 30, y + 74,
                 {11, kLevelColours[level], true, 2});
    }
    AddImage(sink, SetupPath("level_overlay.png"), canvas);
}

}  // namespace

void GenerateSetupImages(AssetSink& sink) {
    MakeMenuBackgrounds(sink);
    MakeStageOverlay(sink);
    MakeStageTiles(sink);
    AddMarkerFrame(sink, SetupPath("stage_marker.png"), kStageTileW, kStageTileH, kStageMarkerMargin);
    MakeStagePreviews(sink);
    MakeLoadoutOverlay(sink);
    MakeLoadoutTiles(sink);
    AddMarkerFrame(sink, SetupPath("loadout_marker.png"), kLoadoutTileW, kLoadoutTileH, 0);
    MakeNamePlates(sink);
    MakeLevelOverlay(sink);
    AddHitBox(sink, SetupPath("level_hitbox.png"), kLevelW, kLevelH);
    AddMarkerFrame(sink, SetupPath("level_marker.png"), kLevelW, kLevelH, 0);
}
