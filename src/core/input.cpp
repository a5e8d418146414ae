/*
 * Keeps one snapshot of keys and mouse beside the previous one, so that a press shows as a change
 * between the two. SampleInput and SampleKeys read the devices and add what the pad was last
 * mapped to, so the pad has to be read before them. FilterCursor then scales the motion since the
 * anchor SampleInput set, and steps the sensitivity by the bracket keys.
 */
#include "core/input.h"

#include <cmath>
#include <cstring>

#include "core/app_state.h"
#include "core/pad_input.h"
#include "core/prompt_device.h"
#include "platform/platform.h"

InputState input;
float mouseSensitivity = 1.0f;
int sensitivityPercent = 100;
int sensitivityReadoutTimer = 0;

namespace {

constexpr float kSensitivityStep = 0.01f;
constexpr float kSensitivityMin = 0.1f;
constexpr float kSensitivityMax = 2.0f;
constexpr int kReadoutFrames = 119;
constexpr int kBattleTopLimit = 70;

// Scales the hand motion since the last frame about the anchor, truncated
// toward zero and clamped. Clamped before it becomes an integer, so that no
// sensitivity, however wild, converts a value an int cannot hold.
int ScaledAxis(int anchor, int cursor, int low, int high) {
    const double scaled = anchor + (cursor - anchor) * static_cast<double>(mouseSensitivity);
    // The negated test also sends a NaN to low. With anchor 600, cursor 611 and sensitivity 0.5,
    // scaled is 605.5 and the result 605.
    if (!(scaled > low)) return low;
    if (scaled >= high) return high;
    return static_cast<int>(scaled);
}

}  // namespace

void ResetInput() {
    input = InputState{};
    sensitivityReadoutTimer = 0;
}

namespace {

// The pad's hand on the mouse: the cursor it moved this frame (the system
// cursor goes there too, so the cursor filter measures the hand's motion
// from it) and the buttons it holds.
void AddPadToMouse() {
    const PadInput& pad = PadThisFrame();
    if (pad.setsCursor) {
        // The anchor moves along with the cursor, or FilterCursor would scale the pad's own step
        // as if it were hand motion.
        input.mouseX = input.anchorX = pad.cursorX;
        input.mouseY = input.anchorY = pad.cursorY;
        SetMousePosition(pad.cursorX, pad.cursorY);
    }
    input.leftNow |= pad.buttons & 1;
    input.rightNow |= (pad.buttons >> 1) & 1;
}

}  // namespace

void SampleInput() {
    input.leftPrev = input.leftNow;
    input.rightPrev = input.rightNow;
    GetMousePosition(&input.mouseX, &input.mouseY);
    input.anchorX = input.mouseX;
    input.anchorY = input.mouseY;
    input.leftNow = GetMouseButtons() & 1;
    input.rightNow = (GetMouseButtons() >> 1) & 1;
    // Noted before the pad's buttons are merged, or a pad press would turn the prompts back to the
    // mouse.
    NoteMouseButtons(input.leftNow | input.rightNow << 1);
    AddPadToMouse();
}

void SampleKeys() {
    // Pad keys are in keyNow too, so they get the same edges. A second sampling in one frame would
    // turn a fresh press into a held key.
    std::memcpy(input.keyPrev, input.keyNow, sizeof input.keyPrev);
    std::memset(input.keyNow, 0, sizeof input.keyNow);
    GetKeyStates(input.keyNow);
    NoteKeys(input.keyNow);
    const PadInput& pad = PadThisFrame();
    for (int code = 0; code < 256; ++code) input.keyNow[code] |= pad.keys[code];
}

int CursorTopLimit() { return SceneId == SCENE_BATTLE ? kBattleTopLimit : 0; }

void FilterCursor() {
    // Has to come before the scaling: a NaN would pin the cursor to the low limits.
    KeepSensitivityFinite();
    int cx = 0;
    int cy = 0;
    GetMousePosition(&cx, &cy);
    const int top = CursorTopLimit();
    const int x = ScaledAxis(input.anchorX, cx, 0, 1280);
    const int y = ScaledAxis(input.anchorY, cy, top, 720);
    SetMousePosition(x, y);

    const float before = mouseSensitivity;
    AdjustSensitivity();
    // Compared after clamping, so pressing further at a limit does not restart the read-out.
    if (mouseSensitivity != before) {
        sensitivityReadoutTimer = kReadoutFrames;
    } else if (sensitivityReadoutTimer > 0) {
        --sensitivityReadoutTimer;
    }
}

void KeepSensitivityFinite() {
    if (!std::isfinite(mouseSensitivity)) mouseSensitivity = kDefaultMouseSensitivity;
}

void AdjustSensitivity() {
    if (KeyPressed(KEY_RBRACKET)) mouseSensitivity += kSensitivityStep;
    if (KeyPressed(KEY_LBRACKET)) mouseSensitivity -= kSensitivityStep;
    if (mouseSensitivity <= kSensitivityMin) {
        mouseSensitivity = kSensitivityMin;
    } else if (mouseSensitivity >= kSensitivityMax) {
        mouseSensitivity = kSensitivityMax;
    }
    sensitivityPercent = static_cast<int>(static_cast<double>(mouseSensitivity) * 100.0);
}

// The mask wraps codes into 0..255, within the arrays. Only the value 1 counts as down.
bool KeyPressed(int code) { return input.keyNow[code & 0xFF] == 1 && input.keyPrev[code & 0xFF] == 0; }

bool KeyHeld(int code) { return input.keyNow[code & 0xFF] == 1; }

bool LeftClicked() { return input.leftNow == 1 && input.leftPrev == 0; }

bool RightClicked() { return input.rightNow == 1 && input.rightPrev == 0; }

// Right and bottom edges are outside: x 100 with width 50 covers 100 to 149.
int MouseInRect(int x, int y, int width, int height) {
    return x <= input.mouseX && input.mouseX < x + width && y <= input.mouseY && input.mouseY < y + height;
}
