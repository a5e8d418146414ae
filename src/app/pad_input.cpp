/*
 * Reads the gamepad and keeps what it adds to the keys and the mouse until the next sampling. Each
 * sampling describes the current screen in a PadContext and hands it to MapPad with the pad's
 * state; the result replaces thisFrame. The same memory goes into every mapping, from the launcher
 * or the game, until ResetPad clears it.
 */
#include "app/pad_input.h"

#include <cstdlib>

#include "app/app_state.h"
#include "app/input.h"
#include "battle/battle_state.h"
#include "battle/player.h"

namespace {

// The launcher's window, where the cursor stays before the game's window opens.
constexpr int kLauncherWidth = 212;
constexpr int kLauncherHeight = 202;
// The window may round a put-back cursor by a pixel on its way through the letterbox.
constexpr int kMouseStillSlack = 1;

PadMemory memory;
PadInput thisFrame;

bool BattleScene() { return loadingActive == 0 && SceneId == SCENE_BATTLE; }

// The key the screen waits for to go on.
int GoOnKey()
{
    // Asked first, so the open quit question gets Return even during loading or a battle.
    if (quitConfirmOpen == 1) return KEY_RETURN;
    if (loadingActive != 0) return 0;
    switch (SceneId) {
    case SCENE_LOGO:
    case SCENE_BRIEFING:
    case SCENE_DEBRIEFING: return KEY_SPACE;
    case SCENE_BATTLE:
        // Comes before the checks for a finished battle or a dead player, so an open pause menu
        // leaves no key to go on with.
        if (pauseMenuOpen == 1) return 0;
        if (battle.battleOver == 1) return KEY_SPACE;
        return player.health > 0 ? 0 : KEY_RETURN;
    default: return 0;
    }
}

bool MouseMoved()
{
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    // Compares with the position kept in input, so this must run before that is refreshed. Against
    // a kept 100, a cursor at 101 is still and one at 102 has moved.
    return std::abs(x - input.mouseX) > kMouseStillSlack || std::abs(y - input.mouseY) > kMouseStillSlack;
}

PadContext CursorContext()
{
    PadContext context;
    context.cursorX = input.mouseX;
    context.cursorY = input.mouseY;
    context.mouseMoved = MouseMoved();
    return context;
}

PadContext GameContext()
{
    PadContext context = CursorContext();
    context.runningBattle = BattleScene() && pauseMenuOpen == 0 && quitConfirmOpen == 0 && player.health > 0 &&
                            battle.battleOver == 0;
    context.goOnKey = GoOnKey();
    context.noKey = quitConfirmOpen == 1 ? KEY_N : 0;
    context.playerX = player.x;
    context.playerY = player.y;
    context.cursorTop = CursorTopLimit();
    return context;
}

void MapPadFrame(const PadContext& context)
{
    PadState pad;
    GetPadState(&pad);
    thisFrame = MapPad(pad, context, memory);
}

}  // namespace

void SamplePad()
{
    MapPadFrame(GameContext());
}

void SampleLauncherPad(bool pointerOnBox)
{
    PadContext context = CursorContext();
    context.goOnKey = pointerOnBox ? 0 : KEY_RETURN;
    // The launcher sets its own right and bottom limits; GameContext leaves these two at their
    // defaults.
    context.cursorRight = kLauncherWidth;
    context.cursorBottom = kLauncherHeight;
    MapPadFrame(context);
}

const PadInput& PadThisFrame() { return thisFrame; }

const PadMemory& PadRemembered() { return memory; }

int KeyDownNow(int code)
{
    // The range check comes first because code indexes keys; codes outside 1 to 255 go straight to
    // IsKeyDown.
    if (code > 0 && code < 256 && thisFrame.keys[code] == 1) return 1;
    return IsKeyDown(code);
}

void ResetPad()
{
    memory = PadMemory{};
    thisFrame = PadInput{};
}
