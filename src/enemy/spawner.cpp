// Placeholder until this concern is built; every routine does nothing yet.
#include "enemy/spawner.h"

SpawnState spawn;

void ResetSpawnState() {}
void SpawnTick() {}
void SpawnIfUnderQuota(int) {}
void SpawnEnemy(int) {}
void InitEnemyFromType(int, int) {}
void RefundSpawn(int) {}
