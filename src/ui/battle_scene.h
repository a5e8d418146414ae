// The battle scene: a battle's start, the per-frame driver that runs the
// battle's update and then draws it, the death fade and the death screen.
#pragma once

void StartBattle(int stage, int loadout, int level, int mode, int enemyTotal, int timeLeft);
// The tutorial battle: the tutorial arena, loadout 8, 25 kills, 90 seconds.
void StartTutorialBattle();
void RunBattleFrame();
void ShowDeathScreen();
