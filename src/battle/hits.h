// Shot hits, explosions, kills, combo and score.
#pragma once

#include <cstdint>

#include "arena/explosions.h"

void ResolveShotHits();
void UpdateExplosions();
void CreditKill(int enemySlot);
void UpdateTimeBonusLabels();
bool SegmentHitsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r);
