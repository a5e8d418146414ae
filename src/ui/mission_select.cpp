// The story's mission select: a chapter, one of its missions, then a level
// leads to the briefing. Unlocks are worked out here and announced by a banner.
#include <strings.h>

#include <algorithm>

#include "core/app_state.h"
#include "core/assets.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "core/texts.h"
#include "platform/platform.h"
#include "story/story_progress.h"
#include "ui/menu_steps.h"
#include "ui/mission_names.h"
#include "ui/scene_pictures.h"
#include "ui/story_screens.h"

namespace {

constexpr int kMissionMusic = 3;
constexpr int kLastRow = kMissionRows - 1;
constexpr int kRowNameX = 150 + 150;  // where the row image leaves room for the name

// Row 2, the chapter's third mission, stays closed until its first two are cleared.
bool ThirdMissionOpen() { return settings.chapterDone[missionChapter] != 1; }

// A chapterLocked value of 1 means closed. Chapter 0 is offered whatever the settings hold, so
// there is always somewhere to start.
bool ChapterOffered(int chapter) { return chapter == 0 || settings.chapterLocked[chapter] != 1; }

bool RowOffered(int row) { return row != kLastRow || ThirdMissionOpen(); }

// Odd chapters sit 201 px lower: chapter 3 lands at x 78 + 525 = 603, y 381.
ItemPlace ChapterPlace(int chapter) {
    return {78 + 175 * chapter, 180 + 201 * (chapter % 2), assets.chapterTile[chapter]};
}

int RowY(int row) { return 100 + 75 * row; }

ItemPlace RowPlace(int row) { return {150, RowY(row), assets.missionHitBox}; }

// Locked chapters are passed over by ChapterOffered during the search, so they can be neither
// hovered nor clicked.
void HandleChapterStep() {
    chapterHovered = FindHoveredItem(kChapterCount, ChapterPlace, ChapterOffered);
    UpdateListHover(chapterHovered, kChapterCount, chapterHoveredBefore);
    if (chapterHovered == kChapterCount) return;
    const ItemPlace place = ChapterPlace(chapterHovered);
    DrawImagePivotF(place.x, place.y, 10, 10, 1.0, 0.0, assets.chapterMarker, 1);
    if (!LeftClicked()) return;
    ConfirmAndFade();
    missionChapter = chapterHovered;
    missionStep = 1;
}

void HandleMissionStep() {
    missionHovered = FindHoveredItem(kMissionRows, RowPlace, RowOffered);
    UpdateListHover(missionHovered, kMissionRows, missionHoveredBefore);
    if (missionHovered == kMissionRows) return;
    // Set on hover, not just on a click, because SlideMissionPreview picks its portrait and name
    // plate by missionLoadout in the next frame.
    missionLoadout = MissionLoadout(missionChapter, missionHovered);
    DrawImagePivotF(150, RowY(missionHovered), 5, 5, 1.0, 0.0, assets.missionMarker, 1);
    if (!LeftClicked()) return;
    ConfirmAndFade();
    // Missions are numbered through all chapters, three to each: chapter 2, row 1 is mission 3 * 2
    // + 1 = 7. kMissionNames and missionCleared are indexed the same way.
    missionNumber = kMissionRows * missionChapter + missionHovered;
    PrepareBattlePictures(missionChapter, missionLoadout);
    missionStep = 2;
}

void HandleLevelStep() {
    const int level = RunLevelStep(missionLevelHovered, missionLevelHoveredBefore);
    if (level < 0) return;
    ConfirmAndFade();
    missionLevel = level;
    // Page 0 is the chapter picture, so the briefing starts there even if it was left on the
    // mission's page last time.
    briefingPage = 0;
    SceneId = SCENE_BRIEFING;
}

// The hovered mission's operator and name plate slide in.
void SlideMissionPreview() {
    // Only a frame with no row hovered rewinds the slide. Moving straight from one row to the next
    // swaps the pictures where they stand.
    if (missionHovered == kMissionRows) {
        previewX = -640;
        previewBigX = 1280;
        return;
    }
    // From the parked places the portrait takes 6 frames to reach 320 and the name plate 14 to
    // reach 160.
    previewX = std::min(previewX + 160, 320);
    previewBigX = std::max(previewBigX - 80, 160);
    DrawImagePivotF(previewX, 0, 0, 0, 2.0, 0.0, assets.portrait[missionLoadout], 1);
    DrawImagePivotF(previewBigX, 350, 0, 0, 1.0, 0.0, assets.namePlate[missionLoadout], 1);
}

// The row images are shared by every chapter; each mission's own name is written
// into the space they leave for it, the English name over the name in the
// player's words (left out where it would only say the English again).
void DrawMissionName(int row) {
    // The table holds 18 names, so missionChapter must stay within 0 to 5 here; unlike
    // MissionLoadout, nothing clamps it.
    const MissionName& name = kMissionNames[kMissionRows * missionChapter + row];
    DrawText(kRowNameX, RowY(row) + 9, name.english, colourWhite, assets.fontHeading);
    const char* words = PlayerWords(name.japanese);
    if (strcasecmp(words, name.english) != 0) DrawText(kRowNameX, RowY(row) + 40, words, colourGrey, assets.fontSmall);
}

void DrawMissionRows() {
    for (int row = 0; row < kMissionRows; ++row) {
        if (row != kLastRow || settings.chapterDone[missionChapter] == 0) {
            DrawImage(150, RowY(row), assets.missionLabel[row], 1);
            DrawMissionName(row);
        }
        // The flag reads backwards from its name: 0 means cleared and brings up the mark.
        if (settings.missionCleared[kMissionRows * missionChapter + row] == 0)
            DrawImage(40, RowY(row), assets.clearedMark, 1);
    }
}

void DrawStep() {
    switch (missionStep) {
        case 0:
            DrawImage(0, 0, assets.menuBackground[0], 1);
            DrawImage(0, 0, assets.chapterOverlay, 1);
            for (int chapter = 0; chapter < kChapterCount; ++chapter) {
                const ItemPlace place = ChapterPlace(chapter);
                // Uses the same test as the hover search, so a tile is drawn exactly when it can
                // be chosen; a locked chapter leaves its place empty.
                if (ChapterOffered(chapter)) DrawImage(place.x, place.y, place.hitImage, 0);
            }
            break;
        case 1:
            DrawImage(0, 0, assets.menuBackground[2], 1);
            // Comes before the rows so that their labels and names stay readable over the sliding
            // portrait.
            SlideMissionPreview();
            DrawMissionRows();
            break;
        default:
            DrawImage(0, 0, assets.menuBackground[1], 1);
            DrawImage(0, 0, assets.levelOverlay, 1);
            break;
    }
}

// Back is looked at first and ends the frame's input, so a click made together with it cannot also
// choose something.
void HandleStepInput() {
    if (BackRequested()) {
        StepBack(missionStep);
        return;
    }
    switch (missionStep) {
        case 0: HandleChapterStep(); break;
        case 1: HandleMissionStep(); break;
        default: HandleLevelStep(); break;
    }
}

}  // namespace

// Out-of-range arguments are pulled to the nearest entry instead of reading outside the table:
// chapter 7, row -1 gives chapter 5, row 0, which is loadout 10.
int MissionLoadout(int chapter, int row) {
    static constexpr int kLoadouts[kChapterCount][kMissionRows] = {
        {0, 1, 8}, {3, 4, 5}, {2, 5, 6}, {6, 7, 8}, {8, 9, 7}, {10, 11, 8},
    };
    return kLoadouts[std::clamp(chapter, 0, kChapterCount - 1)][std::clamp(row, 0, kLastRow)];
}

void RunMissionSelect() {
    const bool visible = FadeInStep();
    if (visible) {
        RequestMusicIfNotPlaying(kMissionMusic);
    } else {
        // Clearing both hovers during the fade must come before DrawStep: SlideMissionPreview then
        // parks its pictures, and a row hovered on an earlier visit or in another chapter does not
        // show its portrait.
        chapterHovered = kChapterCount;
        missionHovered = kMissionRows;
    }
    DrawStep();
    DrawBackButton();
    if (visible) {
        HandleStepInput();
        ApplyUnlockRules();
        CheckUnlockBanner();
    }
    // Outside the test for full fade, so a banner already active keeps running while a new step
    // fades in. It covers the menu but stays under the pointer.
    if (bannerActive) RunUnlockBanner();
    DrawMenuPointer();
}
