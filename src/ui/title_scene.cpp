// The title menu: tutorial, Config, Help and Exit, over the spinning maker's logo.
#include "arena/battle_state.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "ui/battle_scene.h"
#include "ui/front_end.h"
#include "ui/scene_pictures.h"
#include "ui/widgets.h"

namespace {

constexpr int kButtonTutorial = 0;
constexpr int kButtonConfig = 1;
constexpr int kButtonHelp = 2;
constexpr int kButtonExit = 3;
// One past the last button, so it must not be used as an index into the button arrays.
constexpr int kNoButton = kTitleButtonCount;
constexpr int kLabelRestX = -25;  // a hovered label slides 25 px right, to x 0
constexpr double kDegreesToRadians = 0.017453292519943295;

int ButtonRowY(int index) { return 499 + 52 * index; }

// Tests the rows from the top down against the hitbox image placed at x 43; row 2, for example,
// starts at y 603.
int FindHoveredButton() {
    for (int i = 0; i < kTitleButtonCount; ++i)
        if (IsInside(input.mouseX, input.mouseY, 43, ButtonRowY(i), assets.Button_Title_Hitbox)) return i;
    return kNoButton;
}

// kNoButton matches no case, so a click beside the buttons does nothing.
void PressButton(int index) {
    switch (index) {
        case kButtonTutorial:
            RequestSound(kSoundConfirm);
            StartTutorialBattle();
            // Reads the stage and loadout from battle, so it has to follow StartTutorialBattle.
            PrepareBattlePictures(battle.stage, battle.loadout);
            FadeLevel = 0;
            SceneId = SCENE_BATTLE;
            break;
        case kButtonConfig:
            RequestSound(kSoundConfirm);
            FadeLevel = 0;
            SceneId = SCENE_CONFIG;
            break;
        case kButtonHelp:
            RequestSound(kSoundConfirm);
            FadeLevel = 0;
            SceneId = SCENE_HELP;
            break;
        case kButtonExit:
            RequestSound(kSoundConfirm);
            // Exit leaves the scene and the fade alone and just opens the confirmation.
            quitConfirmOpen = 1;
            break;
    }
}

void HandleTitleInput() {
    titleHovered = FindHoveredButton();
    // The check keeps kNoButton from writing past the end of titleButtonX.
    if (titleHovered != kNoButton) titleButtonX[titleHovered] = 0;
    UpdateListHover(titleHovered, kNoButton, titleHoveredBefore);
    if (LeftClicked()) PressButton(titleHovered);
}

void DrawTitle() {
    DrawImage(0, 0, assets.aa_aa_01, 1);
    // Turns one degree a frame and wraps after 360; the angle is converted to radians for drawing.
    logoSpin = logoSpin >= 360 ? 0 : logoSpin + 1;
    DrawImageRotated(450, 140, 0.6f, logoSpin * kDegreesToRadians, assets.VELLOGO, 1);
    DrawImage(0, 0, assets.aa_aa_02, 1);
    for (int i = 0; i < kTitleButtonCount; ++i) {
        DrawImage(0, ButtonRowY(i), assets.Button_Title_Table[i], 1);
        DrawImage(titleButtonX[i], ButtonRowY(i), assets.Button_Title[i], 1);
    }
    DrawMenuPointer();
}

}  // namespace

void RunTitleScene() {
    const bool visible = FadeInStep();
    // Every label goes back to rest before the input step moves the hovered one to 0, so a label
    // returns as soon as the cursor leaves it. During the fade-in none is moved.
    for (int& x : titleButtonX) x = kLabelRestX;
    if (visible) {
        RequestMusicIfNotPlaying(1);
        HandleTitleInput();
    }
    DrawTitle();
}
