// Placeholder until this concern is built; every routine does nothing yet.
#include "enemy/enemy_death.h"

void RunEnemyDeath(int) {}
void DropSupply(int, double, double, double) {}
