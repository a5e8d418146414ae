// The devices of a headless run: keys, mouse, the close button and one pad,
// set by the driver's script. Each change takes effect for the next sampling.
// Never included by game code.
#pragma once

#include <vector>

void HeadlessSetKey(int code, bool down);
void HeadlessSetMouse(int x, int y);
void HeadlessSetMouseButton(int button, bool down);  // 0 left, 1 right
void HeadlessClickClose();                           // the window's close button

// The scripted pad: plugged in or out (out lets go of every button and
// stick), buttons by PadButton, axes by PadAxis (clamped to their ranges).
void HeadlessSetPadConnected(bool connected);
void HeadlessSetPadButton(int button, bool down);
void HeadlessSetPadAxis(int axis, int value);

// Every RumblePad call made while the scripted pad was plugged in, with the
// frame it was made in (the first frame is 1).
struct RumbleRecord {
    int lowFrequency, highFrequency, milliseconds;
    int frame;
};
const std::vector<RumbleRecord>& RumbleLog();

void ResetScriptedInput();
void ResetScriptedPad();
