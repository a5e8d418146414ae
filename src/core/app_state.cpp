/*
 * Holds the state that the screens share, from the running scene and the fade to the flags and
 * colours, and can put it back to its starting values. The colours stay 0 until BuildColours runs,
 * and a reset does not touch them.
 */
#include "core/app_state.h"

#include "core/assets.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform/platform.h"

int32_t SceneId = SCENE_LOGO;
int32_t FadeLevel = -90;
int32_t sceneAfterLogos = SCENE_TITLE;
int32_t homeScene = SCENE_TITLE;

int pauseMenuOpen = 0;
int quitConfirmOpen = 0;
int quitRequested = 0;
uint8_t loadingActive = 1;
int frameStartMs = 0;

unsigned colourGrey = 0;
unsigned colourRed = 0;
unsigned colourGreen = 0;
unsigned colourBlue = 0;
unsigned colourWhite = 0;

void BuildColours() {
    colourGrey = ColourOf(180, 180, 180);
    colourRed = ColourOf(255, 0, 0);
    colourGreen = ColourOf(0, 255, 0);
    colourBlue = ColourOf(0, 0, 255);
    colourWhite = ColourOf(255, 255, 255);
}

// Repeats the starting values of the definitions above; change both together, or a reset will
// differ from a fresh start.
void ResetAppState() {
    SceneId = SCENE_LOGO;
    FadeLevel = -90;
    sceneAfterLogos = SCENE_TITLE;
    homeScene = SCENE_TITLE;
    pauseMenuOpen = 0;
    quitConfirmOpen = 0;
    quitRequested = 0;
    loadingActive = 1;
    frameStartMs = 0;
    ResetSoundControl();
    ResetAssets();
    ResetSettingsBeforeRead();
}
