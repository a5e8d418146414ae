// Placeholder until this concern is built; every routine does nothing yet.
#include "enemy/enemy_attacks.h"

EnemyAttack enemyAttacks[kEnemyAttackCount];

void ClearEnemyAttacks() {}
void LaunchEnemyAttack(int32_t, double, double, double, double, int32_t, int32_t, int32_t, int) {}
void UpdateEnemyAttacks() {}
bool AttackIs(const EnemyAttack&, AttackImage) { return false; }
const char* AttackImageStem(int32_t) { return ""; }
