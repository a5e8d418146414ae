// Mission select and records: the chapter step (overlay, tiles, marker), the
// mission rows (labels, hit box, marker, cleared stamp), the unlock banners,
// the record board overlay and the ten unlock emblems.
#include <cmath>
#include <string>

#include "art.h"
#include "story_kit.h"

namespace {

// Paints the mission-select and record images with cairo and hands each finished canvas to the
// AssetSink under the game's own path. GenerateMissionImages is the way in; the Make functions it
// calls share no canvas, so what ties them together is the constants here and the kUnlocks table.
// The two full-screen overlays are laid out in screen coordinates, while tiles, rows, stamp,
// banners and emblems start at (0, 0) of their own small canvas. A size or position changed here
// must therefore still match where the game draws the piece over its overlay.
constexpr int kW = 1280, kH = 720;
// Chapter tiles at (78 + 175i, 180 + 201 (i mod 2)), drawn opaque.
constexpr int kChapterTileW = 165, kChapterTileH = 190, kChapterMarkerMargin = 10;
// Mission rows at (150, 100 + 75j); cleared stamps at (40, 100 + 75j).
constexpr int kRowW = 620, kRowH = 64, kMissionMarkerMargin = 5;
constexpr int kStampW = 100, kStampH = 64;
constexpr int kBannerW = 1280, kBannerH = 160;
// Record rows: k < 5 at (15, 79 + 115k), k >= 5 at (649, 79 + 115 (k - 5)).
constexpr int kRecordRowW = 616, kRecordRowH = 104;
// kUnlockCount also sizes kUnlocks, kSymbols and kCaptions. Raising it without adding entries
// still compiles and leaves null pointers at the end of the tables, so extend all three together.
constexpr int kUnlockCount = 10, kUnlockSize = 90;

// Ends in a separator because StoryPath simply appends the file name.
const char* const kStory = "data\\Image\\sys\\story\\";

std::string StoryPath(const char* name) { return std::string(kStory) + name; }

// Columns step 175 for tiles 165 wide, which leaves a gap of 10. Tile 3 starts at 78 + 525 = 603.
double ChapterTileX(int i) { return 78 + 175 * i; }
// Even tiles sit at y 180 and odd ones at 381. An upper tile ends at 370, so the two rows stay 11
// apart.
double ChapterTileY(int i) { return 180 + 201 * (i % 2); }

// The colour set once serves both the stroked shackle and the filled body. In cairo y grows
// downwards, so the arc from pi to 2 pi is the upper half circle, and its ends rest on the body's
// top edge at cy - 6.
void Padlock(cairo_t* cr, double cx, double cy, const Rgba& colour) {
    cairo_set_line_width(cr, 4);
    SetColour(cr, colour);
    cairo_arc(cr, cx, cy - 6, 11, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    RoundedRectPath(cr, cx - 16, cy - 6, 32, 26, 4);
    cairo_fill(cr);
}

// Locked chapters show no tile, so the overlay keeps a sealed slot in each place.
void MakeChapterOverlay(AssetSink& sink) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    ScreenTitle(canvas, 60, 96, "CHAPTER SELECT", "章選択", 1220);
    for (int i = 0; i < kChapterCount; ++i) {
        const double x = ChapterTileX(i), y = ChapterTileY(i);
        // The half-pixel inset centres the 1-pixel line on whole pixels, which keeps it sharp. It
        // also keeps the slot within its tile: for x 78 the line's outer edges are 78 and 243,
        // just what a tile 165 wide covers.
        cairo_rectangle(cr, x + 0.5, y + 0.5, kChapterTileW - 1, kChapterTileH - 1);
        SetColour(cr, palette::kVoid, 0.55);
        cairo_fill_preserve(cr);
        const double dash[] = {6, 5};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 1);
        SetColour(cr, palette::kSteel, 0.6);
        cairo_stroke(cr);
        // The dash pattern stays in the context until cleared. Without this the padlock's shackle,
        // stroked next, would come out dashed.
        cairo_set_dash(cr, nullptr, 0, 0);
        Padlock(cr, x + kChapterTileW / 2.0, y + 80, palette::kSteel.WithAlpha(0.6));
        DrawText(cr, "CHAPTER " + std::to_string(i + 1), x + kChapterTileW / 2.0, y + 132,
                 {12, palette::kTextMuted, true, 2, Align::Centre});
        DrawText(cr, "LOCKED  未解放", x + kChapterTileW / 2.0, y + 152,
                 {10, palette::kTextMuted, true, 1, Align::Centre});
    }
    DrawText(cr, "CLEAR A MISSION TO OPEN THE NEXT CHAPTER", 1250, 640,
             {12, palette::kTextMuted, true, 2, Align::Right});
    DrawText(cr, "作戦をクリアすると次の章が解放されます", 1250, 660,
             {11, palette::kTextMuted, false, 1, Align::Right});
    AddImage(sink, StoryPath("chapter_overlay.png"), canvas);
}

void MakeChapterTiles(AssetSink& sink) {
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        Canvas canvas(kChapterTileW, kChapterTileH);
        cairo_t* cr = canvas.cr();
        SetColour(cr, palette::kGunmetal);
        // Paints the whole canvas first, so the strip under the scene has a ground too and the
        // sealed slot beneath the tile is hidden.
        cairo_paint(cr);
        // The scene gets the top 118 rows, the teal rule the next two, and the text baselines from
        // 140 to 181 fill the rest of the 190.
        DrawStageScene(cr, chapter, kChapterTileW, 118);
        cairo_rectangle(cr, 0, 118, kChapterTileW, 2);
        SetColour(cr, palette::kTeal);
        cairo_fill(cr);
        DrawText(cr, "CHAPTER", 10, 140, {10, palette::kTeal, true, 3});
        DrawText(cr, std::to_string(chapter + 1), kChapterTileW - 10, 150, {30, palette::kTeal, true, 0, Align::Right});
        const ChapterInfo& info = kChapters[chapter];
        DrawText(cr, info.title.english, 10, 164, {15, palette::kWhite, true, 1});
        DrawText(cr, info.title.japanese, 10, 181, {11, palette::kTextMuted, false, 2});
        TileEdge(cr, kChapterTileW, kChapterTileH);
        // The file number is the zero-based chapter, one less than the number printed on the tile.
        AddImage(sink, NumberedPath("data\\Image\\sys\\story\\chapter_tile_", chapter), canvas);
    }
}

// The rows are shared by every chapter: each shows its place in the chapter and
// leaves the space from x 150 free, where the game writes the mission's own name.
void MakeMissionLabels(AssetSink& sink) {
    for (int row = 0; row < kMissionsPerChapter; ++row) {
        // `final` is special to C++ only in class and virtual function declarations, so it is a
        // valid variable name here. It marks the last row, which gets amber and the extra caption
        // on the right.
        const bool final = row == kMissionsPerChapter - 1;
        const Rgba accent = final ? palette::kAmber : palette::kTeal;
        Canvas canvas(kRowW, kRowH);
        cairo_t* cr = canvas.cr();
        Panel(cr, 1, 1, kRowW - 2, kRowH - 2, 12, accent, 0.9);
        // The bar runs from y 12 to 52, keeping clear of the panel's corners, which are given the
        // same 12.
        cairo_rectangle(cr, 1, 12, 6, kRowH - 24);
        SetColour(cr, accent);
        cairo_fill(cr);
        DrawText(cr, "MISSION", 24, 28, {11, accent, true, 3});
        DrawText(cr, "作戦", 24, 48, {11, palette::kTextMuted, false, 2});
        // Right-aligned at 126, so the digit grows to the left and stays clear of the divider at
        // 138.
        DrawText(cr, std::to_string(row + 1), 126, 48, {34, palette::kWhite, true, 0, Align::Right});
        cairo_rectangle(cr, 138, 12, 1.5, kRowH - 24);
        SetColour(cr, palette::kSlateLight);
        cairo_fill(cr);
        if (final) {
            DrawText(cr, "FINAL", kRowW - 24, 30, {12, accent, true, 3, Align::Right});
            DrawText(cr, "最終作戦", kRowW - 24, 48, {11, palette::kTextMuted, false, 2, Align::Right});
        }
        AddImage(sink, NumberedPath("data\\Image\\sys\\story\\mission_label_", row), canvas);
    }
}

void MakeClearedMark(AssetSink& sink) {
    Canvas canvas(kStampW, kStampH);
    cairo_t* cr = canvas.cr();
    // Moving the origin to the centre before rotating makes the stamp turn about its own middle;
    // all later coordinates are relative to that point. At 0.14 radians the 84 x 44 frame reaches
    // about 45 sideways and 28 up or down, plus 1.5 for half the line, which fits the half canvas
    // of 50 x 32.
    cairo_translate(cr, kStampW / 2.0, kStampH / 2.0);
    cairo_rotate(cr, -0.14);
    RoundedRectPath(cr, -42, -22, 84, 44, 5);
    SetColour(cr, palette::kTeal, 0.15);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, palette::kTeal);
    cairo_stroke(cr);
    // A second, thinner frame 5 inside the first on every side. It sets no colour and so takes the
    // teal of the stroke before it.
    RoundedRectPath(cr, -37, -17, 74, 34, 3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    DrawText(cr, "CLEAR", 0, 5, {20, palette::kTeal, true, 2, Align::Centre});
    DrawText(cr, "作戦完了", 0, 16, {8, palette::kTeal, false, 4, Align::Centre});
    AddImage(sink, StoryPath("cleared.png"), canvas);
}

// Shared layout for every unlock banner; callers choose the texts and accent. The strip covers y
// 20 to 140, so the canvas stays transparent above and below it apart from the edge lines.
void Banner(AssetSink& sink, const std::string& path, const std::string& kicker, const std::string& title,
            const std::string& japanese, const Rgba& accent) {
    Canvas canvas(kBannerW, kBannerH);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 20, kBannerW, kBannerH - 40);
    SetShadeAcross(cr, kBannerW, {{0, 0.95}, {0.7, 0.9}, {1, 0.6}});
    cairo_fill(cr);
    // Both edges go into one path and are stroked together after the loop. The list's elements
    // must have one type for the loop to compile, and both are double here.
    for (double y : {20.5, kBannerH - 20.5}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kBannerW, y);
    }
    cairo_set_line_width(cr, 2);
    SetColour(cr, accent);
    cairo_stroke(cr);
    // Three arrowheads pointing right, symmetric about y 80, the banner's middle. Their alphas are
    // 0.4, 0.7 and 1.0, brightening towards the text; the last one ends at x 230, before the title
    // at 268.
    for (int chevron = 0; chevron < 3; ++chevron) {
        const double x = 150 + chevron * 26;
        cairo_move_to(cr, x, 52);
        cairo_line_to(cr, x + 18, 80);
        cairo_line_to(cr, x, 108);
        cairo_line_to(cr, x + 10, 108);
        cairo_line_to(cr, x + 28, 80);
        cairo_line_to(cr, x + 10, 52);
        cairo_close_path(cr);
        SetColour(cr, accent, 0.4 + 0.3 * chevron);
        cairo_fill(cr);
    }
    DrawText(cr, kicker, 270, 56, {13, accent, true, 6});
    GlowText(canvas, title, 268, 100, {40, palette::kWhite, true, 6}, 8, 0.4);
    DrawText(cr, japanese, 270, 126, {16, palette::kText, false, 4});
    AddImage(sink, path, canvas);
}

void MakeBanners(AssetSink& sink) {
    Banner(sink, StoryPath("banner_chapter.png"), "UNLOCK", "NEW CHAPTER UNLOCKED", "新たな章が解放されました",
           palette::kTeal);
    Banner(sink, StoryPath("banner_final.png"), "UNLOCK", "FINAL MISSION UNLOCKED", "最終作戦が解放されました",
           palette::kRed);
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        const std::string number = std::to_string(chapter + 1);
        // Missions are numbered straight through all chapters, so this picks the chapter's last
        // one: with three per chapter, chapter index 1 gives 1 * 3 + 3 - 1 = 5. The banner texts
        // below spell out the 3 literally, so changing kMissionsPerChapter means changing them as
        // well.
        const Bilingual third = MissionTitle(chapter * kMissionsPerChapter + kMissionsPerChapter - 1);
        Banner(sink, NumberedPath("data\\Image\\sys\\story\\banner_done_", chapter),
               "CHAPTER " + number + "  ·  " + kChapters[chapter].title.english + "  ·  UNLOCKED",
               std::string("MISSION 3: ") + third.english,
               "第" + number + "章「" + kChapters[chapter].title.japanese + "」作戦 3「" + third.japanese +
                   "」が解放されました",
               palette::kAmber);
    }
}

// One unlock as both the emblem and the record row need it: Emblem reads the glyph and colour,
// RecordRow the title and condition.
struct UnlockInfo {
    Bilingual title, condition;
    const char* glyph;  // drawn large in the emblem; empty for a drawn symbol
    Rgba colour;
};

// The position in this table is the unlock's identity. It also selects the symbol, the caption,
// the emblem's file number and the place on the record board, so inserting or reordering entries
// shifts all of those. An entry with an empty glyph needs a function at the same index of
// kSymbols.
const UnlockInfo kUnlocks[kUnlockCount] = {
    {{"FIELD VETERAN", "歴戦の兵"},
     {"Clear the first two missions of every chapter", "全章の作戦 1・作戦 2 をクリア"},
     "",
     palette::kTeal},
    {{"CAMPAIGN HERO", "作戦完遂"},
     {"Clear the last mission of every chapter", "全章の最終作戦をクリア"},
     "",
     {1.0, 0.78, 0.3}},
    {{"A-CLASS", "A ランク制覇"},
     {"Rank A or better on all six stages", "全 6 ステージで A ランク以上"},
     "A",
     {0.6, 0.85, 1.0}},
    {{"S-CLASS", "S ランク制覇"},
     {"Rank S or better on all six stages", "全 6 ステージで S ランク以上"},
     "S",
     palette::kTeal},
    {{"PERFECTIONIST", "完全制覇"}, {"Rank SS on all six stages", "全 6 ステージで SS ランク"}, "SS", {1.0, 0.78, 0.3}},
    {{"MILLIONAIRE", "ミリオンスコア"},
     {"Best score of 1,000,000 or more on all six stages", "全 6 ステージで最高スコア 100 万以上"},
     "1M",
     palette::kAmber},
    {{"CHAIN MASTER", "連鎖の達人"},
     {"A combo of 150 or more in one battle", "1 回の戦闘で最大コンボ 150 以上"},
     "150",
     {1.0, 0.45, 0.2}},
    {{"IRON FINGER", "百万発"}, {"Fire 1,000,000 rounds in all", "累計発射数 100 万発"}, "", palette::kSteel},
    {{"LEGION BREAKER", "五千撃破"}, {"Defeat 5,000 enemies in all", "累計撃破数 5000"}, "", palette::kRed},
    {{"EXTREME SURVIVOR", "極限突破"},
     {"Fight all six stages on EXTREME", "全 6 ステージをエクストリームで戦い抜く"},
     "EX",
     palette::kRed},
};

// Three bands pointing down, gathered in one path and filled once. Each is 7 thick and they step
// by 12, so 5 stays open between them.
void Chevrons(cairo_t* cr, const Rgba& colour) {
    for (int k = 0; k < 3; ++k) {
        const double y = 30 + k * 12;
        cairo_move_to(cr, 25, y);
        cairo_line_to(cr, 45, y + 12);
        cairo_line_to(cr, 65, y);
        cairo_line_to(cr, 65, y + 7);
        cairo_line_to(cr, 45, y + 19);
        cairo_line_to(cr, 25, y + 7);
        cairo_close_path(cr);
    }
    SetColour(cr, colour);
    cairo_fill(cr);
}

// Walks ten points 36 degrees apart, alternating radius 24 for the tips and 10 for the notches.
// Starting at -pi/2 puts the first tip straight up, at (45, 22).
void Star(cairo_t* cr, const Rgba& colour) {
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 10 : 24;
        if (k == 0)
            cairo_move_to(cr, 45 + std::cos(a) * r, 46 + std::sin(a) * r);
        else
            cairo_line_to(cr, 45 + std::cos(a) * r, 46 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// A cartridge outline mirrored about x 45: curved from the tip at y 22 to the full width of 18 at
// y 44, then straight down to 68.
void Round(cairo_t* cr, const Rgba& colour) {
    cairo_move_to(cr, 45, 22);
    cairo_curve_to(cr, 53, 30, 54, 38, 54, 44);
    cairo_line_to(cr, 54, 68);
    cairo_line_to(cr, 36, 68);
    cairo_line_to(cr, 36, 44);
    cairo_curve_to(cr, 36, 38, 37, 30, 45, 22);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
    // Drawn after the body in kVoid, the emblem's ground colour, so it reads as a groove cut
    // across the cartridge.
    cairo_rectangle(cr, 34, 56, 22, 3);
    SetColour(cr, palette::kVoid);
    cairo_fill(cr);
}

void Reticle(cairo_t* cr, const Rgba& colour) {
    cairo_set_line_width(cr, 3);
    SetColour(cr, colour);
    cairo_arc(cr, 45, 44, 16, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Four ticks, a quarter turn apart, each running from radius 8 to 24 and so crossing the ring
    // at 16.
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        cairo_move_to(cr, 45 + std::cos(a) * 8, 44 + std::sin(a) * 8);
        cairo_line_to(cr, 45 + std::cos(a) * 24, 44 + std::sin(a) * 24);
    }
    cairo_stroke(cr);
}

// Draws from the back forwards: glow, filled hexagon, thin inner outline, then symbol or glyph,
// then caption. Here and in the symbol functions the centre is the literal 45, half of
// kUnlockSize, so changing that size means redrawing them too.
void Emblem(Canvas& canvas, int unlock) {
    const UnlockInfo& info = kUnlocks[unlock];
    // Only adds the closed path; the caller decides whether to fill or stroke it. The first corner
    // lies at angle 0, so the hexagon has points left and right and flat edges above and below.
    // Radius 40 spans x 5 to 85.
    auto hex = [](cairo_t* cr, double r) {
        for (int k = 0; k < 6; ++k) {
            const double a = k * M_PI / 3;
            if (k == 0)
                cairo_move_to(cr, 45 + std::cos(a) * r, 45 + std::sin(a) * r);
            else
                cairo_line_to(cr, 45 + std::cos(a) * r, 45 + std::sin(a) * r);
        }
        cairo_close_path(cr);
    };
    SoftShadow(
        canvas,
        [&](cairo_t* lc) {
            hex(lc, 40);
            cairo_set_line_width(lc, 4);
            cairo_stroke(lc);
        },
        info.colour.WithAlpha(0.7), 5);
    cairo_t* cr = canvas.cr();
    hex(cr, 40);
    SetColour(cr, palette::kVoid, 0.95);
    // Keeps the path, so that the same hexagon can be outlined without building it again.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, info.colour);
    cairo_stroke(cr);
    hex(cr, 34);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    using Symbol = void (*)(cairo_t*, const Rgba&);
    static const Symbol kSymbols[kUnlockCount] = {Chevrons, Star,    nullptr, nullptr, nullptr,
                                                  nullptr,  nullptr, Round,   Reticle, nullptr};
    // A null entry means the unlock has no drawn symbol and shows its glyph instead. Glyphs longer
    // than two characters are set at 22 rather than 30 to fit: "150" is reduced, "SS" is not.
    if (kSymbols[unlock])
        kSymbols[unlock](cr, info.colour);
    else
        DrawText(cr, info.glyph, 45, 55,
                 {std::string(info.glyph).size() > 2 ? 22.0 : 30.0, info.colour, true, 0, Align::Centre});
    static const char* const kCaptions[kUnlockCount] = {"1·2",   "3",     "A",  "S",    "SS",
                                                        "SCORE", "COMBO", "1M", "5000", "EXTREME"};
    DrawText(cr, kCaptions[unlock], 45, 77, {8, palette::kText, true, 1, Align::Centre});
}

void MakeUnlockImages(AssetSink& sink) {
    for (int unlock = 0; unlock < kUnlockCount; ++unlock) {
        Canvas canvas(kUnlockSize, kUnlockSize);
        Emblem(canvas, unlock);
        AddImage(sink, NumberedPath("data\\Image\\sys\\record\\unlock_", unlock), canvas);
    }
}

// Each row tells its unlock's condition; the emblem, once earned, covers the sealed slot.
void RecordRow(cairo_t* cr, int unlock, double x, double y) {
    const UnlockInfo& info = kUnlocks[unlock];
    ChamferPath(cr, x, y, kRecordRowW, kRecordRowH, 10);
    SetColour(cr, palette::kVoid, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kSlateLight, 0.8);
    cairo_stroke(cr);
    // An 81-pixel square inset by 4.5 on each side, which centres it in the 90 x 90 place of the
    // emblem at the row's top left corner.
    cairo_rectangle(cr, x + 4.5, y + 4.5, kUnlockSize - 9, kUnlockSize - 9);
    const double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, palette::kSteel, 0.5);
    cairo_stroke(cr);
    // All rows share one context, so a dash left on would also break up the solid frame of the
    // next row.
    cairo_set_dash(cr, nullptr, 0, 0);
    DrawText(cr, "?", x + kUnlockSize / 2.0, y + 58, {30, palette::kSteel.WithAlpha(0.5), true, 0, Align::Centre});
    const double tx = x + kUnlockSize + 18;
    DrawText(cr, "UNLOCK " + TwoDigits(unlock + 1), tx, y + 20, {9, palette::kTextMuted, true, 3});
    DrawText(cr, info.title.english, tx, y + 44, {18, palette::kText, true, 2});
    DrawText(cr, info.title.japanese, kRecordRowW + x - 14, y + 44, {12, palette::kTextMuted, false, 2, Align::Right});
    DrawText(cr, info.condition.english, tx, y + 70,
             {13, palette::kTextMuted.WithAlpha(0.75), false, 0, Align::Left, true});
    DrawText(cr, info.condition.japanese, tx, y + 90, {12, palette::kTextMuted.WithAlpha(0.75), false, 1});
}

void MakeRecordOverlay(AssetSink& sink) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    // Compact, because the first rows start at y 79.
    const TextStyle title{30, palette::kText, true, 6};
    GlowText(canvas, "SERVICE RECORD", 15, 48, title, 6, 0.35);
    // Measured with the same style the title is drawn in, so the Japanese text starts 24 after the
    // title's end even if the style changes.
    DrawText(cr, "戦績・解放記録", 15 + TextWidth(cr, "SERVICE RECORD", title) + 24, 47,
             {15, palette::kTeal, false, 4});
    cairo_rectangle(cr, 15, 60, 1250, 2);
    SetColour(cr, palette::kTeal);
    cairo_fill(cr);
    for (int unlock = 0; unlock < kUnlockCount; ++unlock) {
        // The first five unlocks fill the left column and the rest the right. Unlock 7 lands at x
        // 649, y 79 + 115 * 2 = 309. The last rows end at y 643, above the note at 700.
        const double x = unlock < 5 ? 15 : 649, y = 79 + 115 * (unlock % 5);
        RecordRow(cr, unlock, x, y);
    }
    DrawText(cr, "EARNED UNLOCKS SHOW THEIR EMBLEM  ·  獲得した解放はエンブレムで表示", 1265, 700,
             {11, palette::kTextMuted, true, 1, Align::Right});
    AddImage(sink, "data\\Image\\sys\\record\\record_overlay.png", canvas);
}

}  // namespace

void GenerateMissionImages(AssetSink& sink) {
    MakeRecordOverlay(sink);
    MakeUnlockImages(sink);
    MakeChapterOverlay(sink);
    MakeChapterTiles(sink);
    // Both marker frames and the hit box take their sizes from the same constants as the tiles and
    // rows, so a resized row carries its marker and hit box along.
    AddMarkerFrame(sink, StoryPath("chapter_marker.png"), kChapterTileW, kChapterTileH, kChapterMarkerMargin);
    AddMarkerFrame(sink, StoryPath("mission_marker.png"), kRowW, kRowH, kMissionMarkerMargin);
    MakeBanners(sink);
    MakeClearedMark(sink);
    AddHitBox(sink, StoryPath("mission_hitbox.png"), kRowW, kRowH);
    MakeMissionLabels(sink);
}
