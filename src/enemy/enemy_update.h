// The per-frame enemy pass, the behaviour dispatch and the shared movement rules.
#pragma once

#include "arena/angles.h"

void UpdateEnemies();
void RunEnemyBehaviour(int slot);
void AimAtPlayer(int slot);
void StepForward(int slot, double factor);
double DistanceToPlayer(int slot);
