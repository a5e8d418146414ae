// The battle's own start and the update of one running frame.
#pragma once

// Everything of the battle's start that belongs to the battle itself: the
// loadout, the player, the empty pools, the scoring, the opening caption, the
// level with its drop threshold, the clock, the mode and the kill target.
void PrepareBattle(int stage, int loadout, int level, int mode, int enemyTotal, int timeLeft);
// The battle update of one running frame (the clock and the fifteen steps, in order).
void UpdateBattle();
