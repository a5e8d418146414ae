#include "shell/pause_menu.h"

#include "battle/player.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/pad_input.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "ui/session_home.h"
#include "ui/widgets.h"

namespace {

constexpr int kPauseButtonCount = 3;
constexpr int kQuitButtonIndex = 1;

// Hot rectangle x 18, y 116 + 40i, 210 x 38; image drawn at 24, 125 + 40i.
bool PointerOnPauseButton(int index) { return MouseInRect(18, 116 + 40 * index, 210, 38) == 1; }
void DrawPauseButton(int index, int image) { DrawImage(24, 125 + 40 * index, image, 1); }

void ApplyPauseButton(int index) {
    switch (index) {
        case 0:  // abandon the battle
            ReturnHome();
            // The skill ends with the battle: its slower frame pace must not follow
            // the player out of it.
            player.skillRunning = 0;
            break;
        case 1: quitConfirmOpen = 1; break;
        case 2:  // resume: the battle fades back in from 200
            pauseMenuOpen = 0;
            FadeLevel = 200;
            break;
    }
}

void DrawCentred(int x, int y, int image) { DrawImageRotated(x, y, 1.0, 0.0, image, 1); }

bool PointerOnYes() { return MouseInRect(548, 371, 88, 32) == 1; }
bool PointerOnNo() { return MouseInRect(644, 371, 88, 32) == 1; }

// Keys are read as held, so a Y already down when the box opens answers it at once.
bool QuitAccepted() {
    return KeyDownNow(KEY_Y) == 1 || KeyDownNow(KEY_RETURN) == 1 || (PointerOnYes() && LeftClicked());
}
bool QuitDeclined() {
    return KeyDownNow(KEY_N) == 1 || KeyDownNow(KEY_BACKSPACE) == 1 || (PointerOnNo() && LeftClicked());
}

}  // namespace

void RunPauseMenu() {
    FadeLevel = 150;
    DrawImage(250, 0, assets.HelpScreen_s, 1);
    DrawImage(0, 0, assets.table, 1);

    if (quitConfirmOpen == 1) {
        // The quit box on top owns the input; show the quit button as chosen.
        for (int i = 0; i < kPauseButtonCount; ++i)
            DrawPauseButton(i, i == kQuitButtonIndex ? assets.button01 : assets.button00);
        return;
    }

    for (int i = 0; i < kPauseButtonCount; ++i) {
        if (!PointerOnPauseButton(i)) {
            DrawPauseButton(i, assets.button00);
            continue;
        }
        DrawPauseButton(i, assets.button01);
        if (LeftClicked()) {
            RequestSound(kSoundBack);
            ApplyPauseButton(i);
        }
    }

    DrawCentred(640, 360, assets.pause);
    DrawCentred(input.mouseX, input.mouseY, assets.Cursor00);

    if (KeyPressed(KEY_ESCAPE)) {
        RequestSound(kSoundBack);
        pauseMenuOpen = 0;
        FadeLevel = 200;
    }
}

void RunQuitConfirm() {
    FadeLevel = 100;

    // Yes and no are independent: when both hold, the program still ends.
    if (QuitAccepted()) {
        quitRequested = 1;
        WriteSettingsFile();
        ShowMouseCursor(0);
        FadeLevel = 0;
    }
    if (QuitDeclined()) {
        quitConfirmOpen = 0;
        // Take a fresh sampling so the answering click or key is not seen again below.
        SampleInput();
        SampleKeys();
    }

    DrawImage(512, 296, assets.pop_01, 1);
    DrawCentred(input.mouseX, input.mouseY, PointerOnYes() || PointerOnNo() ? assets.Cursor01 : assets.Cursor00);
}
