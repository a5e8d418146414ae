#include "shell/launcher.h"

#include "core/app_state.h"
#include "core/input.h"
#include "core/pad_input.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/pad_context.h"
#include "shell/program_stop.h"

namespace {

constexpr int kBoxSize = 14;
constexpr int kBoxX = 65;

struct LauncherChoices {
    int windowed;
    int colourDepth;
};

constexpr int kBoxY[4] = {35, 51, 119, 139};  // full screen, windowed, 16-bit, 32-bit

// The box under the pointer, 0..3, or -1.
int BoxUnderPointer() {
    for (int box = 0; box < 4; ++box) {
        if (MouseInRect(kBoxX, kBoxY[box], kBoxSize, kBoxSize)) return box;
    }
    return -1;
}

// The first box under a left click sets its choice; clicks between boxes do nothing.
void ApplyBoxClick(LauncherChoices& choices) {
    if (!LeftClicked()) return;
    switch (BoxUnderPointer()) {
        case 0: choices.windowed = 0; break;
        case 1: choices.windowed = 1; break;
        case 2: choices.colourDepth = 16; break;
        case 3: choices.colourDepth = 32; break;
        default: break;
    }
}

void DrawLauncher(int panel, int checkMark, const LauncherChoices& choices) {
    DrawImage(0, 0, panel, 0);
    DrawImage(66, choices.windowed == 0 ? 36 : 56, checkMark, 0);
    DrawImage(66, choices.colourDepth == 16 ? 120 : 140, checkMark, 0);
}

bool LauncherConfirmed() {
    return KeyDownNow(KEY_Y) == 1 || KeyDownNow(KEY_RETURN) == 1 || (LeftClicked() && MouseInRect(116, 170, 88, 24));
}

}  // namespace

void RunLauncher() {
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
        const int frameStart = PaceMilliseconds();
        SampleLauncherPad(BoxUnderPointer() >= 0);
        SampleInput();
        SampleKeys();
        ClearScreen();
        ApplyBoxClick(choices);
        DrawLauncher(panel, checkMark, choices);
        confirmed = LauncherConfirmed();
        if (confirmed) break;
        FlipScreen();
        // Waiting for a choice at the main loop's pace rather than as fast as
        // the machine allows, which kept a core busy for nothing.
        PaceSleep(FrameSleepMs(PaceMilliseconds() - frameStart, MinimumFrameMs()));
    }
    if (!confirmed) return;  // window closed: the settings keep their values

    ConfirmLauncherChoices(choices.windowed, choices.colourDepth);
    DeleteImage(checkMark);
    DeleteImage(panel);
}

void ConfirmLauncherChoices(int windowed, int colourDepth) {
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
