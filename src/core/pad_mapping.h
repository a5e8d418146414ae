// What a gamepad means to the game: another hand on the keyboard and the
// mouse. The pad's state becomes keys held, mouse buttons held and a cursor
// position, which the input snapshot adds to the real keyboard and mouse, so
// every screen's rules apply unchanged. Pure: no device and no global state.
#pragma once

#include <cstdint>

#include "platform/pad.h"
#include "platform/platform.h"

constexpr int kStickDeadZone = 8000;      // radial, of 32767
constexpr int kTriggerThreshold = 16384;  // pressed past this
constexpr double kAimReach = 250.0;       // battle: the aim point's distance from the player
constexpr double kMostCursorStep = 20.0;  // menus: px per frame at full tilt (about 1200 px/s)

// Where the pad is played this frame.
struct PadContext {
    bool runningBattle = false;  // the battle is being played: not paused, over or lost
    int goOnKey = 0;             // the key the screen waits for to go on, given with A (0: none)
    int noKey = 0;               // the key that says no, given with B (0: none)
    double playerX = 0, playerY = 0;
    int cursorX = 0, cursorY = 0;  // the cursor as the last frame left it
    int cursorTop = 0;             // the cursor's limits, as the cursor filter keeps them
    int cursorRight = 1280, cursorBottom = 720;
    bool mouseMoved = false;  // the hand moved the mouse since the last frame
};

// Carried from frame to frame.
struct PadMemory {
    int wasConnected = 0;
    unsigned buttonsBefore = 0;
    // A button keeps the meaning it had when it went down until it is let go,
    // so a press that leaves a screen is no new press on the next one.
    uint8_t heldKey[PAD_BUTTON_COUNT] = {};
    uint8_t heldMouse[PAD_BUTTON_COUNT] = {};
    bool ownsCursor = false;     // the pad moved the cursor last, not the mouse
    bool aimOffsetKept = false;  // battle: the cursor follows the player at aimOffset
    double aimOffsetX = 0, aimOffsetY = 0;
    double carryX = 0, carryY = 0;  // menus: the part of a pixel not moved yet
};

// What the pad adds this frame.
struct PadInput {
    uint8_t keys[256] = {};
    int buttons = 0;  // bit 0 left, bit 1 right
    bool setsCursor = false;
    int cursorX = 0, cursorY = 0;
};

PadInput MapPad(const PadState& pad, const PadContext& context, PadMemory& memory);

// The pieces, for the tables of tests.
bool StickPushed(int x, int y);  // past the radial dead zone
bool TriggerPressed(int value);
// W, A, S, D held by a pushed stick's octant, written into keys.
void HoldStickKeys(int x, int y, uint8_t keys[256]);
// The battle's aim point: the player + kAimReach along the stick, clamped as the cursor filter clamps.
void AimPoint(int x, int y, const PadContext& context, int* aimX, int* aimY);
