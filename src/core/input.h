// One shared snapshot of keyboard and mouse per frame, the edge tests, and the
// mouse sensitivity filter.
#pragma once

#include <cstdint>

struct InputState {
    uint8_t keyNow[256];
    uint8_t keyPrev[256];
    int mouseX, mouseY;
    int anchorX, anchorY;
    int leftNow, leftPrev;
    int rightNow, rightPrev;
};

extern InputState input;
extern float mouseSensitivity;  // 0.1 .. 2.0
constexpr float kDefaultMouseSensitivity = 1.0f;
extern int sensitivityPercent;       // trunc(mouseSensitivity * 100)
extern int sensitivityReadoutTimer;  // frames the read-out still shows

void ResetInput();  // zeroes the snapshot and the read-out timer
void SampleInput();
void SampleKeys();
void FilterCursor();
// The cursor's highest row: below the HUD strip in battle, the top elsewhere.
int CursorTopLimit();
void AdjustSensitivity();
// A stored value that is not a finite number (a damaged Save.dat) becomes the default.
void KeepSensitivityFinite();

bool KeyPressed(int code);  // down now, up at the previous sampling
bool KeyHeld(int code);
bool LeftClicked();
bool RightClicked();
int MouseInRect(int x, int y, int width, int height);  // 1 or 0
