// Placeholder until this concern is built; every routine does nothing yet.
#include "enemy/enemy_update.h"

void UpdateEnemies() {}
void RunEnemyBehaviour(int) {}
void AimAtPlayer(int) {}
void StepForward(int, double) {}
double DistanceToPlayer(int) { return 0.0; }
