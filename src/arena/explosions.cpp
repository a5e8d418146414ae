/*
 * Starts explosions in a fixed pool, with their sound and rumble, and supplies the distance test
 * for ranges. When no record is free the explosion is dropped whole, without blast, sound or
 * rumble.
 */
#include "arena/explosions.h"

#include <cmath>

#include "arena/player_state.h"
#include "arena/pool.h"
#include "core/rumble.h"
#include "core/sound_control.h"
#include "core/sound_effects.h"

Explosion explosions[kExplosionCount];

void ClearExplosions() { ClearPool(explosions); }

void SpawnExplosion(double x, double y, double angle, int32_t damage, uint8_t fromEnemy) {
    Explosion* free = FirstFree(explosions);
    if (free == nullptr) return;
    *free = Explosion{1, x, y, angle, damage, 0, fromEnemy};
    RequestSound(kSoundExplosion);
    // Only explosions near the player rumble; one exactly at the range still counts.
    if (WithinDistance(kRumbleExplosionRange, x, y, player.x, player.y)) RequestRumble(RUMBLE_EXPLOSION);
}

bool WithinDistance(int32_t r, double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by) <= r; }
