// An enemy's death: freeing the slot, the sound, the stain and the supply drop.
#pragma once

void RunEnemyDeath(int slot);
void DropSupply(int enemyClass, double x, double y, double angle);
