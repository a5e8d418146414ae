// The wave spawner.
#pragma once

#include <cstdint>

struct SpawnState {
    int32_t spawnFrame;
    int32_t spawnTick;
    int32_t spawnedTotal;
    int32_t spawnedByClass[4];
};

extern SpawnState spawn;

void ResetSpawnState();  // spawnFrame 1, the rest 0
void SpawnTick();
void SpawnIfUnderQuota(int row);
bool SpawnEnemy(int row);  // false (and nothing counted) when the pool is full
void InitEnemyFromType(int slot, int row);
void RefundSpawn(int enemyClass);  // an enemy killed by an enemy blast may be replaced
