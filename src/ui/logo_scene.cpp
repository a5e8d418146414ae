// The three start-up logos: each fades in, holds, fades out; then the title
// (or the screen a start option named).
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "platform/platform.h"
#include "ui/front_end.h"

namespace {

constexpr int kFadeInPhase = 120;  // logoHold value while a logo fades in
constexpr int kHoldFrames = 119;
constexpr int kLogoCount = 3;

void StepLogoFade() {
    if (logoHold == kFadeInPhase) {
        FadeLevel += 2;
        if (FadeLevel >= 255) {
            FadeLevel = 255;
            logoHold = kHoldFrames;
        }
    } else if (logoHold == 0 && FadeLevel > 0) {
        FadeLevel -= 5;
        if (FadeLevel <= 0) {
            ++logoIndex;
            FadeLevel = 0;
            logoHold = kFadeInPhase;
        }
    } else if (FadeLevel == 255 && logoHold > 0) {
        --logoHold;
    }
}

// The title starts with the pointer in the middle of the screen. The loop puts
// the system cursor back on mouseX, mouseY at the end of the frame, so the
// game's own idea of the cursor moves too.
void CentreCursor() {
    input.anchorX = input.mouseX = 640;
    input.anchorY = input.mouseY = 360;
    SetMousePosition(640, 360);
}

int LogoImage(int index) {
    const int images[kLogoCount] = {assets.Logo01, assets.Logo02, assets.Logo03};
    return index >= 0 && index < kLogoCount ? images[index] : -1;
}

}  // namespace

void RunLogoScene() {
    StepLogoFade();
    if (logoIndex == kLogoCount) {
        FadeLevel = 0;
        SceneId = sceneAfterLogos;
        CentreCursor();
    }
    if (logoIndex != 0) {
        StopSound(assets.loadSoundEnd);
        // Only the later logos can be hurried, and only while they fade in.
        if ((KeyPressed(KEY_SPACE) || LeftClicked()) && logoHold == kFadeInPhase) FadeLevel = 255;
    }
    const int image = LogoImage(logoIndex);
    if (image != -1) DrawImage(0, 0, image, 1);
}
