/*
 * Hit-tests the pointer against image-sized boxes and draws the Back button, the pointer and the
 * fade of the menu screens. TestBackButton both answers and records the hover in backHovered, and
 * DrawBackButton and BackRequested each call it, so whichever comes first takes the hover sound.
 * FadeLevel must reach 255, as FadeInStep raises it, before Back reacts to the pointer.
 */
#include "ui/widgets.h"

#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/sound_control.h"
#include "platform/platform.h"

namespace {

constexpr int kBackButtonX = 20;
constexpr int kBackButtonY = 654;
constexpr int kBackGlowX = 10;
constexpr int kBackGlowY = 644;
constexpr int kBackFrame = 3;  // frame of the shared button sheets that is Back

}  // namespace

int backHovered = 0;

bool IsInside(int px, int py, int left, int top, int hitImage) {
    int width = 0;
    int height = 0;
    if (GetImageSize(hitImage, &width, &height) != 0) return false;
    // At left 20 and width 100, px hits from 21 to 119.
    return left < px && px < left + width && top < py && py < top + height;
}

int TestBackButton() {
    if (FadeLevel != 255 ||
        !IsInside(input.mouseX, input.mouseY, kBackButtonX, kBackButtonY, assets.button_Common_Hitbox)) {
        backHovered = 0;
        return 0;
    }
    // While the pointer stays, a repeated test finds backHovered at 1 and stays silent.
    if (backHovered != 1) RequestSound(kSoundHover);
    backHovered = 1;
    return LeftClicked() ? 2 : 1;
}

void DrawBackButton() {
    DrawImage(kBackButtonX, kBackButtonY, assets.button_Common[kBackFrame], 1);
    if (TestBackButton() != 0 && FadeLevel == 255)
        DrawImage(kBackGlowX, kBackGlowY, assets.button_Common_Effect[kBackFrame], 1);
}

bool BackRequested() { return RightClicked() || TestBackButton() == 2; }

void DrawMenuPointer() { DrawImageRotated(input.mouseX, input.mouseY, 1.0, 0.0, assets.SIGHT02, 1); }

void UpdateListHover(int hovered, int none, int& hoveredBefore) {
    if (hovered != none && hovered != hoveredBefore) RequestSound(kSoundHover);
    hoveredBefore = hovered;
}

bool FadeInStep() {
    FadeLevel += 5;
    if (FadeLevel > 255) FadeLevel = 255;
    return FadeLevel == 255;
}

void ResetWidgets() { backHovered = 0; }
