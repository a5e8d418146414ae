#include "shell/pad_context.h"

#include "arena/battle_state.h"
#include "battle/player.h"
#include "core/app_state.h"
#include "core/input.h"
#include "core/pad_input.h"

namespace {

// The launcher's window, where the cursor stays before the game's window opens.
constexpr int kLauncherWidth = 212;
constexpr int kLauncherHeight = 202;

bool BattleScene() { return loadingActive == 0 && SceneId == SCENE_BATTLE; }

// The key the screen waits for to go on.
int GoOnKey() {
    if (quitConfirmOpen == 1) return KEY_RETURN;
    if (loadingActive != 0) return 0;
    switch (SceneId) {
        case SCENE_LOGO:
        case SCENE_BRIEFING:
        case SCENE_DEBRIEFING: return KEY_SPACE;
        case SCENE_BATTLE:
            if (pauseMenuOpen == 1) return 0;
            if (battle.battleOver == 1) return KEY_SPACE;
            return player.health > 0 ? 0 : KEY_RETURN;
        default: return 0;
    }
}

// The key that says no or backs out: N in the quit box; Escape in the pause
// menu, which resumes the battle as Escape does there.
int NoKey() {
    if (quitConfirmOpen == 1) return KEY_N;
    return BattleScene() && pauseMenuOpen == 1 ? KEY_ESCAPE : 0;
}

PadContext GameContext() {
    PadContext context = CursorContext();
    context.runningBattle =
        BattleScene() && pauseMenuOpen == 0 && quitConfirmOpen == 0 && player.health > 0 && battle.battleOver == 0;
    context.goOnKey = GoOnKey();
    context.noKey = NoKey();
    context.playerX = player.x;
    context.playerY = player.y;
    context.cursorTop = CursorTopLimit();
    return context;
}

}  // namespace

void SamplePad() { SamplePadFor(GameContext()); }

void SampleLauncherPad(bool pointerOnBox) {
    PadContext context = CursorContext();
    context.goOnKey = pointerOnBox ? 0 : KEY_RETURN;
    context.cursorRight = kLauncherWidth;
    context.cursorBottom = kLauncherHeight;
    SamplePadFor(context);
}
