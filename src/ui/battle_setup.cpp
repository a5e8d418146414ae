// The free-battle setup: a stage, then a loadout, then a level starts the battle.
#include <algorithm>

#include "arena/battle_state.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "ui/battle_scene.h"
#include "ui/menu_steps.h"
#include "ui/render_steps.h"
#include "ui/result_board.h"
#include "ui/scene_pictures.h"
#include "ui/story_screens.h"

namespace {

// Passed to StartBattle as the clock's starting value; the level changes the kill target but not
// this time.
constexpr int kFreeBattleSeconds = 30;
constexpr int kSetupMusic = 3;
constexpr int kPreviewAlpha = 150;
constexpr float kRankScale = 0.3f;

// Odd stages sit 110 px lower, so the row zigzags: stage 3 lands at x 135 + 540 = 675, y 555.
ItemPlace StagePlace(int stage) { return {135 + 180 * stage, 445 + 110 * (stage % 2), assets.stageTile[stage]}; }

ItemPlace LoadoutPlace(int loadout) {
    return {120 + 90 * loadout, 330 + 80 * (loadout % 2), assets.loadoutTile[loadout]};
}

void DrawStageRecord(int stage) {
    DrawImage(36, 60, assets.stagePreview[stage], 1);
    DrawSelNumber(settings.stageBestScore[stage]);
    DrawImageRotated(980, 330, kRankScale, 0.0, RankImage(settings.stageBestRank[stage]), 1);
}

// Runs after DrawStep in the same frame, so the marker and the record land on top of the tiles.
// kStageChoices stands for no stage and must not get past the early return, because the lines
// below index per-stage tables.
void HandleStageStep() {
    stageHovered = FindHoveredItem(kStageChoices, StagePlace);
    UpdateListHover(stageHovered, kStageChoices, stageHoveredBefore);
    if (stageHovered == kStageChoices) return;
    const ItemPlace place = StagePlace(stageHovered);
    DrawImagePivotF(place.x, place.y, 28, 28, 1.0, 0.0, assets.stageMarker, 1);
    DrawStageRecord(stageHovered);
    if (!LeftClicked()) return;
    ConfirmAndFade();
    setupStage = stageHovered;
    // No loadout is picked yet, so -1 goes in its place; HandleLoadoutStep calls this again with
    // both choices.
    PrepareBattlePictures(setupStage, -1);
    setupStep = 1;
    // Drops the hover of an earlier visit, so SlideLoadoutPreview parks its pictures and the first
    // loadout pointed at counts as new.
    loadoutHovered = kLoadoutChoices;
}

void HandleLoadoutStep() {
    const int hovered = FindHoveredItem(kLoadoutChoices, LoadoutPlace);
    // Compares with the hover of the previous frame, so loadoutHovered may only be overwritten
    // after this test.
    if (hovered != kLoadoutChoices && hovered != loadoutHovered) {
        // A newly hovered loadout slides its preview in from the start.
        portraitX = -200;
        portraitBigX = 1480;
        namePlateX = 1280;
    }
    loadoutHovered = hovered;
    UpdateListHover(loadoutHovered, kLoadoutChoices, loadoutHoveredBefore);
    if (loadoutHovered == kLoadoutChoices) return;
    const ItemPlace place = LoadoutPlace(loadoutHovered);
    DrawImage(place.x, place.y, assets.loadoutMarker, 1);
    if (!LeftClicked()) return;
    ConfirmAndFade();
    setupLoadout = loadoutHovered;
    PrepareBattlePictures(setupStage, setupLoadout);
    setupStep = 2;
}

// Nothing happens until RunLevelStep returns a clicked level. The kill target grows by 50 a level:
// level 0 asks for 50 kills, level 2 for 150.
void HandleLevelStep() {
    const int level = RunLevelStep(setupLevelHovered, setupLevelHoveredBefore);
    if (level < 0) return;
    ConfirmAndFade();
    // The next visit to the setup then begins at the stage list again.
    setupStep = 0;
    StartBattle(setupStage, setupLoadout, level, MODE_FREE, 50 * level + 50, kFreeBattleSeconds);
    SceneId = SCENE_BATTLE;
}

// The hovered loadout's portraits and name plate slide in; drawn at full fade only.
void SlideLoadoutPreview() {
    // The early return also keeps kLoadoutChoices, which is no loadout, from being used as an
    // index below.
    if (loadoutHovered == kLoadoutChoices) {
        portraitX = -300;
        portraitBigX = 1480;
        namePlateX = 1280;
        return;
    }
    // Each call moves one step and the clamps stop it at the resting place. After a new hover the
    // portrait needs 19 calls from -200 to 1080, the large one 42 from 1480 to 850, the name plate
    // 12 from 1280 to 100.
    portraitX = std::min(portraitX + 69, 1080);
    portraitBigX = std::max(portraitBigX - 15, 850);
    namePlateX = std::max(namePlateX - 100, 100);
    const int portrait = assets.portrait[loadoutHovered];
    WithAlpha(kPreviewAlpha, [&] { DrawImageRotated(portraitBigX, 720, 2.5, 0.0, portrait, 1); });
    DrawImageRotatedF(portraitX, 360, 1.0, 0.0, portrait, 1);
    DrawImagePivot(namePlateX, 20, 0, 0, 1.0, 0.0, assets.namePlate[loadoutHovered], 1);
}

// Draws the same image that serves as the hit box, so what the player sees and what can be clicked
// stay the same size.
void DrawTiles(int count, ItemPlace (*place)(int)) {
    for (int i = 0; i < count; ++i) {
        const ItemPlace p = place(i);
        DrawImage(p.x, p.y, p.hitImage, 1);
    }
}

void DrawStep(bool visible) {
    switch (setupStep) {
        case 0:
            DrawImage(0, 0, assets.menuBackground[0], 1);
            DrawImage(0, 0, assets.stageOverlay, 1);
            DrawTiles(kStageChoices, StagePlace);
            break;
        case 1:
            DrawImage(0, 0, assets.menuBackground[1], 1);
            // Drawn between background and overlay, so the sliding pictures pass beneath the
            // tiles.
            if (visible) SlideLoadoutPreview();
            DrawImage(0, 0, assets.loadoutOverlay, 1);
            DrawTiles(kLoadoutChoices, LoadoutPlace);
            break;
        default:
            DrawImage(0, 0, assets.menuBackground[2], 1);
            DrawImage(0, 0, assets.levelOverlay, 1);
            break;
    }
}

void HandleStepInput() {
    // Back wins over a click in the same frame: the step's own handler is skipped, so setupStep
    // changes at most once.
    if (BackRequested()) {
        StepBack(setupStep);
        return;
    }
    switch (setupStep) {
        case 0: HandleStageStep(); break;
        case 1: HandleLoadoutStep(); break;
        default: HandleLevelStep(); break;
    }
}

}  // namespace

void DrawSelNumber(int32_t value) { DrawDigitsRightAligned(value, 1160, 180, assets.Number_26x48_Sel); }

// Input waits for the full fade. Since each confirmed choice sets FadeLevel to 0, one click cannot
// run on into the next step. The pointer is drawn last to stay above markers drawn by the input
// handlers.
void RunBattleSetup() {
    const bool visible = FadeInStep();
    if (visible) RequestMusicIfNotPlaying(kSetupMusic);
    DrawStep(visible);
    DrawBackButton();
    if (visible) HandleStepInput();
    DrawMenuPointer();
}
