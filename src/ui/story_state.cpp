// The story and free-battle screens' state, kept for the whole run.
#include "ui/story_screens.h"

// ReturnHome sets this back to 0 for the setup but leaves the chosen stage and loadout as they
// were.
int setupStep;
int setupStage;
int setupLoadout;
int stageHovered, stageHoveredBefore;
int loadoutHovered, loadoutHoveredBefore;
int setupLevelHovered, setupLevelHoveredBefore;
int portraitX, portraitBigX, namePlateX;

int missionStep;
int missionChapter;
int missionHovered, missionHoveredBefore;
int chapterHovered, chapterHoveredBefore;
int missionLevelHovered, missionLevelHoveredBefore;
int missionLoadout;
int missionLevel;
int briefingPage;
int previewX, previewBigX;

int bannerActive;
int bannerX;
int bannerHold;
BannerImage bannerImage;
int bannerChapter;

// Has to run before the screens are first used: the globals start at zero, which for a hover value
// means the first entry, not none.
void ResetStoryScreens() {
    setupStep = 0;
    setupStage = 0;
    setupLoadout = 0;
    // The count itself stands for none, and setting both values alike leaves no change of hover to
    // react to.
    stageHovered = stageHoveredBefore = kStageChoices;
    loadoutHovered = loadoutHoveredBefore = kLoadoutChoices;
    setupLevelHovered = setupLevelHoveredBefore = kLevelChoices;
    // Start positions of the slides: the small portrait left of the screen's edge, the other two
    // far to the right.
    portraitX = -300;
    portraitBigX = 1480;
    namePlateX = 1280;

    missionStep = 0;
    missionChapter = 0;
    missionHovered = missionHoveredBefore = kMissionRows;
    chapterHovered = chapterHoveredBefore = kChapterCount;
    missionLevelHovered = missionLevelHoveredBefore = kLevelChoices;
    missionLoadout = 0;
    missionLevel = 0;
    briefingPage = 0;
    previewX = -640;
    previewBigX = 1280;

    bannerActive = 0;
    bannerX = 1280;
    bannerHold = 0;
    bannerImage = BannerImage::Chapter;
    bannerChapter = 0;
}
