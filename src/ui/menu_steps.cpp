/*
 * Turns pointer, click and back input into moves through a stepped menu, whose step and hover
 * values belong to the caller and are changed by reference.
 */
#include "ui/menu_steps.h"

#include "core/app_state.h"
#include "core/assets.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "ui/story_screens.h"

namespace {

ItemPlace LevelPlace(int level) { return {540, 230 + 100 * level, assets.levelHitBox}; }

}  // namespace

int RunLevelStep(int& hovered, int& hoveredBefore) {
    hovered = FindHoveredItem(kLevelChoices, LevelPlace);
    UpdateListHover(hovered, kLevelChoices, hoveredBefore);
    if (hovered == kLevelChoices) return -1;
    const ItemPlace place = LevelPlace(hovered);
    DrawImage(place.x, place.y, assets.levelMarker, 1);
    return LeftClicked() ? hovered : -1;
}

void StepBack(int& step) {
    RequestSound(kSoundBack);
    FadeLevel = 0;
    // Step 0 has no earlier step, so it leaves for the title; step 2 goes back to 1.
    if (step == 0) {
        SceneId = SCENE_TITLE;
    } else {
        --step;
    }
}

void ConfirmAndFade() {
    RequestSound(kSoundConfirm);
    FadeLevel = 0;
}
