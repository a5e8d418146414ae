// Placeholder until this concern is built; every routine does nothing yet.
#include "enemy/enemy_types.h"

EnemyType enemyTypes[kEnemyTypeCount];
Enemy enemies[kEnemyCount];

void InitEnemyTypes() {}
void ClearEnemies() {}
int FindFreeEnemySlot() { return -1; }
bool IsMinion(const Enemy&) { return false; }
