#include "ui/session_home.h"

#include "core/app_state.h"
#include "core/assets.h"
#include "ui/story_screens.h"

void ReturnHome() {
    SceneId = homeScene;
    FadeLevel = 0;
    // A story battle is entered from the mission select's level step; home is its first.
    if (homeScene == SCENE_BATTLE_SETUP) setupStep = 0;
    if (homeScene == SCENE_MISSION_SELECT) missionStep = 0;
}

int DeathScreenPicture() {
    switch (homeScene) {
        case SCENE_BATTLE_SETUP: return assets.gameoverHome[0];
        case SCENE_MISSION_SELECT: return assets.gameoverHome[1];
        case SCENE_RECORD_BOARD: return assets.gameoverHome[2];
        default: return assets.gameover;
    }
}
