// The start, clear and time-up captions of a battle.
#pragma once

#include <cstdint>

extern int32_t cutInAlpha;
extern int32_t startCutInActive;

void DrawStartCutIn();
void DrawClearCutIn();
void DrawTimeUpCutIn();

// The last three steps of the battle drawing: each caption while its condition
// holds (start caption still fading, kill target reached, clock run out).
void DrawBattleCutIns();
