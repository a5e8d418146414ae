// Placeholder until this concern is built; every routine does nothing yet.
#include "battle/battle_state.h"

BattleState battle;

void StartBattle(int, int, int, int, int, int) {}
void RunBattleFrame() {}
void ShowDeathScreen() {}
