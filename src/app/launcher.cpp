#include "app/app_state.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/settings.h"
#include "platform/platform.h"

namespace {

constexpr int kBoxSize = 14;
constexpr int kBoxX = 65;

struct LauncherChoices {
    int windowed;
    int colourDepth;
};

// The first box under a left click sets its choice; clicks between boxes do nothing.
void ApplyBoxClick(LauncherChoices& choices)
{
    if (!LeftClicked()) return;
    if (MouseInRect(kBoxX, 35, kBoxSize, kBoxSize)) {
        choices.windowed = 0;
    } else if (MouseInRect(kBoxX, 51, kBoxSize, kBoxSize)) {
        choices.windowed = 1;
    } else if (MouseInRect(kBoxX, 119, kBoxSize, kBoxSize)) {
        choices.colourDepth = 16;
    } else if (MouseInRect(kBoxX, 139, kBoxSize, kBoxSize)) {
        choices.colourDepth = 32;
    }
}

void DrawLauncher(int panel, int checkMark, const LauncherChoices& choices)
{
    DrawImage(0, 0, panel, 0);
    DrawImage(66, choices.windowed == 0 ? 36 : 56, checkMark, 0);
    DrawImage(66, choices.colourDepth == 16 ? 120 : 140, checkMark, 0);
}

bool LauncherConfirmed()
{
    return IsKeyDown(KEY_Y) == 1 || IsKeyDown(KEY_RETURN) == 1 || (LeftClicked() && MouseInRect(116, 170, 88, 24));
}

}  // namespace

void RunLauncher()
{
    const int panel = LoadImage("data\\Image\\sys\\pop\\pop_00.png");
    const int checkMark = LoadImage("data\\Image\\sys\\pop\\check.png");
    LauncherChoices choices{settings.windowedMode, settings.imageColourDepth};

    bool confirmed = false;
    while (!confirmed && ProcessMessages() == 0 && !ProgramStopRequested()) {
        // The close button only raises a flag, so the launcher asks for it:
        // closing it means the player does not want to start at all.
        if (UserRequestedClose() == 1) {
            RequestProgramStop();
            break;
        }
        SampleInput();
        SampleKeys();
        ClearScreen();
        ApplyBoxClick(choices);
        DrawLauncher(panel, checkMark, choices);
        confirmed = LauncherConfirmed();
        if (!confirmed) FlipScreen();
    }
    if (!confirmed) return;  // window closed: the settings keep their values

    ConfirmLauncherChoices(choices.windowed, choices.colourDepth);
    DeleteImage(checkMark);
    DeleteImage(panel);
}

void ConfirmLauncherChoices(int windowed, int colourDepth)
{
    SetScreenMode(1280, 720, 32, 60);
    SetWindowed(windowed);
    SetImageColourDepth(colourDepth);
    SetCursorConfined(1);
    SetSystemKeysOff(1);
    SetBackgroundColour(0, 0, 0);
    SetWindowStyle(0);
    settings.windowedMode = windowed;
    settings.imageColourDepth = colourDepth;
}
