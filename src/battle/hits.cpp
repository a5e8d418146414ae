// Placeholder until this concern is built; every routine does nothing yet.
#include "battle/hits.h"

Explosion explosions[kExplosionCount];

void ClearExplosions() {}
void ResolveShotHits() {}
void UpdateExplosions() {}
void SpawnExplosion(double, double, double, int32_t, uint8_t) {}
void CreditKill(int) {}
void UpdateTimeBonusLabels() {}
bool SegmentHitsCircle(float, float, float, float, float, float, float) { return false; }
bool WithinDistance(int32_t, double, double, double, double) { return false; }
