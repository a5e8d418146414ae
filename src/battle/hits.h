// Shot hits, explosions, kills, combo and score.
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
void ResolveShotHits();
void UpdateExplosions();
void SpawnExplosion(double x, double y, double angle, int32_t damage, uint8_t fromEnemy);
void CreditKill(int enemySlot);
void UpdateTimeBonusLabels();
bool SegmentHitsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r);
bool WithinDistance(int32_t r, double ax, double ay, double bx, double by);
