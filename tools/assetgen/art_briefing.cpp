// The story's pages: a picture opening each chapter, then for every mission a
// briefing (over the hangar background) and a debriefing (over the stage's
// arena floor), both veiled rather than opaque so what lies beneath shows.
// Page 2m is mission m's briefing, page 2m + 1 its debriefing; page 36 closes
// the campaign.
#include <cmath>
#include <string>

#include "art.h"
#include "picture_words.h"
#include "story_kit.h"

namespace {

constexpr int kW = 1280, kH = 720;
// Two pages for each mission and one closing page; with 18 missions that is 37, numbered 0 to 36.
constexpr int kPageCount = 2 * kMissionCount + 1;

std::string ChapterLabel(int chapter) {
    return "CHAPTER " + std::to_string(chapter + 1) + "  ·  " + kChapters[chapter].title.english + "  " +
           kChapters[chapter].title.japanese;
}

// "CHAPTER 2 · DEAD AIR 沈黙の回線 · MISSION 1": where a mission stands in the campaign.
std::string MissionPlace(int mission) {
    // Missions are numbered through the whole campaign from 0. With three to a chapter, mission 7
    // gives 7 / 3 = 2 and 7 % 3 = 1, shown as CHAPTER 3 and MISSION 2.
    return ChapterLabel(mission / kMissionsPerChapter) + "  ·  MISSION " +
           std::to_string(mission % kMissionsPerChapter + 1);
}

std::string AreaLine(int stage) {
    return "AREA  " + StageNumber(stage) + "  ·  " + kStages[stage].name.english + "  " + kStages[stage].name.japanese;
}

// The chapter number also picks the stage scene and the area line, so chapter n must be set on
// stage n. Reordering one table without the other would put the wrong place behind the text.
void MakeChapterPictures(AssetSink& sink) {
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        const ChapterInfo& info = kChapters[chapter];
        Canvas canvas(kW, kH);
        cairo_t* cr = canvas.cr();
        DrawStageScene(cr, chapter, kW, kH);
        // The shade falls from 0.9 at the left edge through 0.35 at x 704 to 0.1 at the right, so
        // it is strongest under the text and the scene stays visible beside it. It only becomes
        // the source here; the paint lays it down.
        SetShadeAcross(cr, kW, {{0, 0.9}, {0.55, 0.35}, {1, 0.1}});
        cairo_paint(cr);
        DrawText(cr, "CHAPTER " + std::to_string(chapter + 1), 84, 200, {22, palette::kTeal, true, 10});
        GlowText(canvas, info.title.english, 80, 284, {76, palette::kWhite, true, 10}, 12, 0.35);
        DrawText(cr, info.title.japanese, 84, 330, {30, palette::kText, false, 12});
        cairo_rectangle(cr, 84, 352, 420, 2);
        SetColour(cr, palette::kTeal);
        cairo_fill(cr);
        for (int line = 0; line < 2; ++line)
            DrawText(cr, info.synopsis[line], 84, 400 + line * 34, {20, palette::kText, false, 1});
        DrawText(cr, info.synopsisEnglish, 84, 480, {15, palette::kTextMuted, false, 0, Align::Left, true});
        DrawText(cr, AreaLine(chapter), 84, 530, {13, palette::kAmber, true, 3});
        KeyPrompt(cr, "SPACE", 1230, 680, "NEXT", "次へ");
        AddImage(sink, NumberedPath("data\\Image\\bg\\story\\chapter_", chapter), canvas);
    }
}

// Page header: where the page stands above, its title glowing with the Japanese
// under it, the page kind on the right.
void PageHeader(Canvas& canvas, const std::string& place, const Bilingual& title, const Bilingual& kind) {
    cairo_t* cr = canvas.cr();
    DrawText(cr, place, 82, 52, {12, palette::kTextMuted, true, 2});
    GlowText(canvas, title.english, 80, 96, {34, palette::kWhite, true, 6}, 8, 0.35);
    DrawText(cr, title.japanese, 82, 122, {15, palette::kTeal, false, 6});
    DrawText(cr, std::string(kind.english) + "  " + kind.japanese, 1200, 96,
             {13, palette::kTextMuted, true, 2, Align::Right});
    // The rule runs from 80 to 1200, the same right edge the page kind is aligned to.
    cairo_rectangle(cr, 80, 134, 1120, 2);
    SetColour(cr, palette::kTeal);
    cairo_fill(cr);
}

// Covers the whole canvas, so it has to come before anything else on a page or it would dim what
// is already drawn. An alpha below 1 on an empty canvas is what keeps the page see-through.
void Veil(cairo_t* cr, double alpha) {
    SetColour(cr, palette::kVoid, alpha);
    cairo_paint(cr);
}

// Stops at the first null line, so a text of fewer than three lines must fill its entries from the
// front. The English keeps its place below room for three lines whatever their number: with y at
// 250 the lines stand at 250, 286 and 322 and the English at 364.
void DrawPageText(cairo_t* cr, const PageText& text, double x, double y) {
    for (int line = 0; line < 3 && text.lines[line]; ++line)
        DrawText(cr, text.lines[line], x, y + line * 36, {21, palette::kText, false, 1});
    DrawText(cr, text.english, x, y + 3 * 36 + 6, {15, palette::kTeal, false, 0, Align::Left, true});
}

// Three pips: the mission's place in its chapter.
void MissionPips(cairo_t* cr, int row, double x, double y) {
    // The pips are 24 wide at steps of 30. From x 1110 three of them end at 1194, just inside the
    // header's right edge.
    for (int pip = 0; pip < kMissionsPerChapter; ++pip) {
        ChamferPath(cr, x + pip * 30, y, 24, 10, 3);
        SetColour(cr, pip == row ? palette::kAmber : palette::kSlateLight, pip == row ? 1.0 : 0.6);
        cairo_fill(cr);
    }
}

// The kill target of every level, as the level step offers them: 50, 100, 150, 200.
void TargetTable(cairo_t* cr, double x, double y) {
    // The targets are worked out here as 50 * (level + 1), and the 30 seconds below are plain
    // text. Neither is read from the game's rules, so a change there has to be repeated here and
    // the pictures made again.
    DrawText(cr, "TARGET KILLS  目標撃破数", x, y, {11, palette::kTeal, true, 2});
    for (int level = 0; level < kLevelCount; ++level) {
        const double cellX = x + level * 138;
        DrawText(cr, kLevels[level].english, cellX, y + 22, {10, palette::kTextMuted, true, 1});
        DrawText(cr, std::to_string(50 * (level + 1)), cellX, y + 46, {20, palette::kText, true, 1});
    }
    DrawText(cr, "30 s ON THE CLOCK  ·  EVERY KILL ADDS TIME      制限時間 30 秒・撃破で延長", x, y + 68,
             {10, palette::kTextMuted, true, 1});
}

// Draws one language's form of the page. The veil goes first, then the header, the text panel on
// the left, and the loadout and scene on the right. The chapter doubles as the stage number for
// the area, the hostiles and the scene, as in the chapter pictures.
void DrawBriefing(Canvas& canvas, int mission, const PictureLanguage& language) {
    const int chapter = mission / kMissionsPerChapter, row = mission % kMissionsPerChapter;
    const MissionInfo& info = kMissions[mission];
    cairo_t* cr = canvas.cr();
    Veil(cr, 0.45);
    PageHeader(canvas, MissionPlace(mission), MissionTitle(mission), {"BRIEFING", "作戦説明"});
    MissionPips(cr, row, 1110, 110);
    Panel(cr, 60, 160, 600, 460, 16, palette::kTealDim, 0.85);
    DrawText(cr, "OBJECTIVE  作戦目標", 84, 196, {13, palette::kTeal, true, 3});
    DrawPageText(cr, info.briefing, 84, 250);
    DrawText(cr, AreaLine(chapter), 84, 468, {13, palette::kAmber, true, 2});
    DrawText(cr, std::string("HOSTILES  ") + kStages[chapter].hostiles, 84, 492, {12, palette::kRed, true, 1});
    TargetTable(cr, 84, 526);
    DrawText(cr, "ASSIGNED LOADOUT  使用装備", 682, 178, {13, palette::kTeal, true, 3});
    cairo_save(cr);
    cairo_translate(cr, 680, 190);
    // The name plate is drawn from its own origin on a separate canvas and then painted as an
    // image at 680, 190. The save and restore around it keep the shift from moving what follows.
    Canvas plate(kNamePlateW, kNamePlateH);
    DrawNamePlate(plate, info.loadout, language);
    cairo_set_source_surface(cr, plate.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // The scene is drawn at the plate's width and 300 high, moved to 680, 320. The brackets come
    // after the restore because they are given in page coordinates.
    cairo_translate(cr, 680, 320);
    DrawStageScene(cr, chapter, kNamePlateW, 300);
    cairo_restore(cr);
    Brackets(cr, 680, 320, kNamePlateW, 300, 20, palette::kTeal, 2);
    DrawText(cr, "RECON IMAGE", 694, 612, {10, palette::kTeal, true, 3});
    KeyPrompt(cr, "SPACE", 1230, 680, "START MISSION", "作戦開始");
}

// The briefing names its weapons, so it comes in every language.
void Briefing(AssetSink& sink, int mission) {
    // The drawing is passed as a function to be run for each language's canvas. It captures only
    // the mission number, by value.
    AddPictureForms(
        sink, NumberedPath("data\\Image\\bg\\story\\briefing_", 2 * mission), {kW, kH},
        [mission](Canvas& canvas, const PictureLanguage& language) { DrawBriefing(canvas, mission, language); });
}

// Serves the debriefings and the closing page alike, so it takes the page number itself and not a
// mission. Unlike the briefing it adds a single picture with both languages on it.
void Report(AssetSink& sink, int page, const std::string& place, const Bilingual& title, const PageText& text,
            const char* promptEnglish, const char* promptJapanese) {
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    Veil(cr, 0.55);
    PageHeader(canvas, place, title, {"DEBRIEFING", "作戦報告"});
    Panel(cr, 200, 200, 880, 340, 16, palette::kAmber, 0.85);
    DrawText(cr, "AFTER-ACTION REPORT  戦闘後報告", 230, 240, {13, palette::kAmber, true, 3});
    DrawPageText(cr, text, 230, 300);
    KeyPrompt(cr, "SPACE", 1230, 680, promptEnglish, promptJapanese);
    AddImage(sink, NumberedPath("data\\Image\\bg\\story\\briefing_", page), canvas);
}

// For each mission the briefing is added before the report, so mission 4 gives pages 8 and 9 in
// turn.
void MakeBriefingPages(AssetSink& sink) {
    for (int mission = 0; mission < kMissionCount; ++mission) {
        Briefing(sink, mission);
        Report(sink, 2 * mission + 1, MissionPlace(mission), MissionTitle(mission), kMissions[mission].debriefing,
               "MISSION SELECT", "作戦選択へ");
    }
    // A mission count other than 18 stops the build here, before the page numbers can drift from
    // what the game loads.
    static_assert(kPageCount == 37, "the game loads 37 pages");
    // The last mission, 17, takes pages 34 and 35, so the closing page follows at 36 without
    // meeting a briefing's number.
    Report(sink, kPageCount - 1, "KRVD  ·  OSTERWYN", {"ALL OPERATIONS COMPLETE", "全作戦完了"}, kEpilogue, "CONTINUE",
           "次へ");
}

}  // namespace

// All the chapter pictures go to the sink before the first mission page; swapping the calls would
// change the order of the images.
void GenerateBriefingImages(AssetSink& sink) {
    MakeChapterPictures(sink);
    MakeBriefingPages(sink);
}
