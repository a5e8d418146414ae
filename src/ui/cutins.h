// The start, clear and time-up captions of a battle.
#pragma once

// Their alpha and the start caption flag are the battle's (arena/battle_state.h).

void DrawStartCutIn();
void DrawClearCutIn();
void DrawTimeUpCutIn();

// The last three steps of the battle drawing: each caption while its condition
// holds (start caption still fading, kill target reached, clock run out).
void DrawBattleCutIns();
