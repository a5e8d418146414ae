// The captions that open and close a battle. They share one alpha counter and
// advance only on frames in which the battle is drawn.
#include "ui/cutins.h"

#include "arena/battle_state.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kOpaque = 255;

void DrawCaption(int image, int alpha) {
    SetBlendMode(BLEND_ALPHA, alpha);
    DrawImage(0, 0, image, 1);
    SetBlendMode(BLEND_NONE, 0);
}

// Clear and time-up fade in together; once opaque the battle is over.
void RaiseEndCaption(int image, bool isClear) {
    const int32_t alpha = cutInAlpha;
    if (alpha >= kOpaque) {
        FadeLevel = 0;
        if (isClear && battle.mode == MODE_TUTORIAL) battle.level = 2;
        battle.battleOver = 1;
        return;
    }
    cutInAlpha = alpha + 1;
    if (cutInAlpha != 0) DrawCaption(image, cutInAlpha);
}

}  // namespace

void DrawStartCutIn() {
    const int32_t alpha = cutInAlpha;
    if (alpha <= 0) {
        startCutInActive = 0;
        cutInAlpha = 0;
        return;
    }
    cutInAlpha = alpha - 1;
    if (cutInAlpha != 0) DrawCaption(assets.StartCut, cutInAlpha);
}

void DrawClearCutIn() { RaiseEndCaption(assets.CompleteCut, true); }

void DrawTimeUpCutIn() { RaiseEndCaption(assets.Timeup, false); }

void DrawBattleCutIns() {
    if (startCutInActive == 1) DrawStartCutIn();
    if (battle.killCount >= battle.enemyTotal) DrawClearCutIn();
    if (battle.timeLeft <= 0) DrawTimeUpCutIn();
}
