// The pages around a story mission: the chapter picture and the mission's
// briefing before it, the debriefing over the stage's arena after it.
#include "arena/battle_state.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "story/story_progress.h"
#include "ui/battle_scene.h"
#include "ui/render_steps.h"
#include "ui/story_screens.h"
#include "ui/widgets.h"

namespace {

constexpr int kMissionSeconds = 30;

// Page 2m is mission m's briefing, page 2m + 1 its debriefing.
int MissionPage(int offset) { return FrameAt(assets.briefingImage, 2 * missionNumber + offset); }

bool PageConfirmed(bool visible) {
    if (!visible || !KeyPressed(KEY_SPACE)) return false;
    RequestSound(kSoundConfirm);
    FadeLevel = 0;
    return true;
}

void RunBriefingPages(bool visible) {
    DrawImage(0, 0, assets.menuBackground[1], 1);
    if (briefingPage == 0) {
        DrawImage(0, 0, FrameAt(assets.chapterPicture, missionChapter), 1);
        if (PageConfirmed(visible)) briefingPage = 1;
        return;
    }
    DrawImage(0, 0, MissionPage(0), 1);
    if (PageConfirmed(visible)) {
        StartBattle(missionChapter, missionLoadout, missionLevel, MODE_STORY, 50 * (missionLevel + 1), kMissionSeconds);
        SceneId = SCENE_BATTLE;
    }
}

void RunDebriefingPage(bool visible) {
    DrawImage(0, 0, FrameAt(assets.stageBackground, battle.stage), 1);
    DrawImage(0, 0, MissionPage(1), 1);
    if (PageConfirmed(visible)) {
        missionStep = 0;
        SceneId = SCENE_MISSION_SELECT;
    }
}

}  // namespace

void RunBriefing(int debriefing) {
    const bool visible = FadeInStep();
    if (debriefing) {
        RunDebriefingPage(visible);
    } else {
        RunBriefingPages(visible);
    }
}
