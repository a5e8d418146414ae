// The keyboard and mouse inside the platform. Never included by game code.
#pragma once

// Real window: the watch for presses shorter than a frame starts with the
// window, and each presented frame ends one sampling period.
void StartPressWatch();
void EndInputFrame();
