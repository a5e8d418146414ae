// What the devices answer, read by the outside-answers seam only. Every other
// platform file that talks to the clock, the keyboard, the mouse, the window,
// the loader or the mixer offers its raw answer here; the game's own calls
// (platform.h) go through the seam, which records or replays them.
#pragma once

#include <cstdint>

struct InputSnapshot;
struct PadState;

// Keys (with the presses shorter than a frame), the mouse in game pixels and
// its buttons, as the devices hold them now. Headless: the scripted state.
void ReadInputDevices(InputSnapshot& now);
// The pads, as one (headless: the scripted pad).
void ReadPadDevice(PadState& now);
// Puts the system cursor (headless: the scripted one) on a game pixel.
void MoveDeviceMouse(int x, int y);

// 1 once after the close button was clicked (the flag option on), then 0.
int TakeDeviceClose();
// Pumps the window's messages; nonzero when the program must end.
int DeviceMessages();

int DeviceClockMs();  // milliseconds; headless: the virtual clock
void DeviceSleep(int milliseconds);
// A real window's start: a fresh seed unless one was set.
void ChooseChanceSeedOnce();

int DevicePendingLoads();
// Finishes loads in submission order until at most `pending` are left
// (waiting for the worker in a real window).
void FinishLoadsDownTo(int pending);

int DeviceSoundPlaying(int sound);  // 1 playing, 0 not, -1 invalid handle
