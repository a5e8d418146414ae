// Explosions: set off by the player's explosive shots and bombs and by the
// enemies' rockets; their blast is worked out with the hits.
#pragma once

#include <cstdint>

struct Explosion {
    uint8_t live;
    double x, y;
    double angle;
    int32_t damage;
    int32_t age;
    uint8_t fromEnemy;
};

constexpr int kExplosionCount = 128;
extern Explosion explosions[kExplosionCount];

void ClearExplosions();
void SpawnExplosion(double x, double y, double angle, int32_t damage, uint8_t fromEnemy);
// The distance rule of every range test: within when at most r apart.
bool WithinDistance(int32_t r, double ax, double ay, double bx, double by);
