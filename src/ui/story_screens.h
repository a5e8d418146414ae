// The story and free-battle screens: the free-battle setup (stage, loadout,
// level), the mission select (chapter, mission, level) with its unlock
// banner, the briefing and debriefing pages and the record board.
#pragma once

#include <cstdint>

#include "story/story_progress.h"

constexpr int kStageChoices = 6;
constexpr int kLoadoutChoices = 12;
constexpr int kLevelChoices = 4;

// Free-battle setup. Each hovered value runs 0..count-1, count meaning none,
// with the previous frame's value beside it for the hover sound.
extern int setupStep;  // 0 stage, 1 loadout, 2 level
extern int setupStage;
extern int setupLoadout;
extern int stageHovered, stageHoveredBefore;
extern int loadoutHovered, loadoutHoveredBefore;
extern int setupLevelHovered, setupLevelHoveredBefore;
extern int portraitX, portraitBigX, namePlateX;  // slide of the loadout preview

// Mission select.
extern int missionStep;  // 0 chapter, 1 mission, 2 level
extern int missionChapter;
extern int missionHovered, missionHoveredBefore;
extern int chapterHovered, chapterHoveredBefore;
extern int missionLevelHovered, missionLevelHoveredBefore;
extern int missionLoadout;
extern int missionLevel;
extern int briefingPage;           // 0 chapter picture, 1 mission picture
extern int previewX, previewBigX;  // slide of the mission preview

// The unlock banner of the mission select.
enum class BannerImage { Chapter, ChapterDone, Final };
extern int bannerActive;
extern int bannerX;
extern int bannerHold;
extern BannerImage bannerImage;
extern int bannerChapter;  // which chapter's banner, for BannerImage::ChapterDone

void ResetStoryScreens();

void RunBattleSetup();
void RunMissionSelect();
void RunBriefing(int debriefing);  // 0 the briefing pages, 1 the debriefing page
void RunRecordBoard();

// The loadout a mission is played with.
int MissionLoadout(int chapter, int row);
// Starts the banner for flags that differ from their working copies, then
// refreshes the copies.
void CheckUnlockBanner();
// One frame of the banner's slide and its dimmed backdrop.
void RunUnlockBanner();
// The stage record's score with the selection digits, right-aligned at the
// top right, at most seven digits.
void DrawSelNumber(int32_t value);
