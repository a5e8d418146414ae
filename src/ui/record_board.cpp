// The record board: the images of the unlocks earned so far.
#include "core/app_state.h"
#include "core/assets.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "ui/story_screens.h"
#include "ui/widgets.h"

namespace {

constexpr int kRecordMusic = 2;
constexpr int kUnlockCount = 10;
constexpr int kColumnRows = 5;

void DrawEarnedUnlocks() {
    for (int k = 0; k < kUnlockCount; ++k) {
        // A locked unlock leaves its place empty, so the others do not move up.
        if (settings.unlockLocked[k] != 0) continue;
        const int column = k / kColumnRows;
        // Five rows to a column: unlock 7 falls in column 1, row 2, at x 649, y 309.
        DrawImage(15 + 634 * column, 79 + 115 * (k % kColumnRows), assets.unlockImage[k], 1);
    }
}

}  // namespace

void RunRecordBoard() {
    const bool visible = FadeInStep();
    if (visible) RequestMusicIfNotPlaying(kRecordMusic);
    DrawImage(0, 0, assets.aa_bb_01, 1);
    DrawImage(0, 0, assets.recordOverlay, 1);
    if (visible) DrawEarnedUnlocks();
    DrawBackButton();
    DrawMenuPointer();
    // Back is ignored until FadeInStep reports the screen visible. FadeLevel goes to 0 with the
    // scene change so the title fades in.
    if (visible && BackRequested()) {
        RequestSound(kSoundBack);
        SceneId = SCENE_TITLE;
        FadeLevel = 0;
    }
}
