// Shot hits, explosions, kills, combo and score.
#include "battle/hits.h"

#include "core/sound_effects.h"

#include <cmath>

#include "arena/battle_state.h"
#include "arena/effects.h"
#include "battle/firing.h"
#include "battle/player.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"
#include "enemy/spawner.h"
#include "platform/platform.h"

namespace {

constexpr float kShotHitRadius = 15.0f;
constexpr int32_t kBlastRadius = 65;
// A kill sets the combo timer to this many frames, so the next kill has to come before it runs out
// for the combo to go on.
constexpr int kComboFrames = 300;
constexpr float kMaxCombo = 999.0f;
constexpr int32_t kMaxScore = 9999999;
constexpr int kSkillKillBonus = 500;
constexpr int kHitIndicatorFrames = 5;
// These three are explosion ages in updates: the scorch mark appears at 8, damage is dealt once at
// 10 and the pool slot is freed at 30.
constexpr int kScorchAge = 8;
constexpr int kBlastAge = 10;
constexpr int kExplosionEndAge = 30;
constexpr float kTimeBonusByClass[4] = {1.0f, 2.0f, 5.0f, 10.0f};

// While a skill runs, a timer still above zero is put back to 300, so the combo cannot lapse.
// HurtPlayer breaks a combo by zeroing the timer; the combo is then cleared here, skill or not,
// unless a kill restarts the timer first.
void UpdateComboTimer() {
    if (battle.comboTimer > 0) {
        --battle.comboTimer;
        if (player.skillRunning == 1) battle.comboTimer = kComboFrames;
    } else {
        battle.comboTimer = 0;
        battle.combo = 0.0f;
    }
}

// A hit sets the timer to 5 after this has run, so hitRecently reads 1 for the five following
// calls and falls to 0 on the sixth.
void UpdateHitIndicator() {
    if (battle.hitRecentlyTimer == 0) {
        battle.hitRecently = 0;
    } else {
        --battle.hitRecentlyTimer;
        battle.hitRecently = 1;
    }
}

// Shots pass through an enemy that is dying or still counting its stun.
bool Hittable(const Enemy& enemy) { return enemy.live == 1 && enemy.hp > 0 && enemy.hitStunFrames == 0; }

// Tests the whole path from the previous to the present position, so a fast shot cannot jump over
// an enemy. The lowest slot wins, not the enemy nearest the start of the path.
int FirstEnemyOnPath(const Shot& shot) {
    for (int slot = 0; slot < kEnemyCount; ++slot) {
        const Enemy& enemy = enemies[slot];
        if (Hittable(enemy) &&
            SegmentHitsCircle(static_cast<float>(shot.prevX), static_cast<float>(shot.prevY),
                              static_cast<float>(shot.x), static_cast<float>(shot.y), static_cast<float>(enemy.x),
                              static_cast<float>(enemy.y), kShotHitRadius)) {
            return slot;
        }
    }
    return -1;
}

void StrikeEnemy(Shot& shot, int slot) {
    Enemy& enemy = enemies[slot];
    // Position 1's skill doubles the damage by taking it once more here: 25 becomes 50.
    if (player.skillRunning == 1 && player.positionClass == 1) enemy.hp -= shot.damage;
    enemy.hp -= shot.damage;
    RequestSound(kSoundShotHit);
    enemy.hitStunned = 1;
    enemy.hitMarkAngle = enemy.angle + RandomUpTo(360) * kDegreesToRadians;
    // Hittable has made sure that hp was above zero before this hit, so a kill is credited once
    // and not again by later shots.
    if (enemy.hp <= 0) CreditKill(slot);
    // A pierce count of 2 allows three hits: 2 to 1, 1 to 0, and the third ends the shot.
    if (shot.pierce == 0) {
        shot.live = 0;
    } else {
        --shot.pierce;
    }
}

void ResolveShot(Shot& shot) {
    const int slot = FirstEnemyOnPath(shot);
    if (slot < 0) return;
    battle.hitRecentlyTimer = kHitIndicatorFrames;
    // An explosive shot does no damage by its touch. It hands its damage to an explosion, which
    // deals it later from UpdateExplosions.
    if (shot.explosive) {
        SpawnExplosion(shot.x, shot.y, shot.angle, shot.damage, 0);
        shot.live = 0;
        return;
    }
    StrikeEnemy(shot, slot);
}

// CreditKill passes the combo with the new kill already counted, so the fifth kill in a row is the
// first to earn more. Halves are cut off: a score of 25 at combo 7 gives 25 + 12 = 37.
int32_t ScoreMultiplied(int32_t s, float combo) {
    if (combo < 5) return s;
    if (combo < 10) return s + s / 2;
    if (combo < 20) return s * 2;
    if (combo < 50) return s * 3;
    if (combo < 80) return s * 4;
    if (combo < 100) return s * 5;
    return s * 10;
}

bool InBlast(const Explosion& explosion, double x, double y) {
    return WithinDistance(kBlastRadius, explosion.x, explosion.y, x, y);
}

bool BlastReaches(const Explosion& explosion, const Enemy& enemy) {
    return enemy.live == 1 && enemy.hp > 0 && InBlast(explosion, enemy.x, enemy.y);
}

// An enemy rocket hurts the player fully and enemies by 5 %; enemies it kills
// earn nothing and may be replaced by the spawner.
void EnemyBlast(const Explosion& explosion) {
    // A hurt sequence in progress shields the player from blasts as well as from direct attacks.
    if (player.hurtFrame == 0 && InBlast(explosion, player.x, player.y)) {
        HurtPlayer(explosion.damage, kSoundDamage);
    }
    // The fraction is cut off, so a blast of 150 takes 7 from each enemy in reach.
    const int32_t splash = static_cast<int32_t>(explosion.damage * 0.05);
    for (Enemy& enemy : enemies) {
        if (!BlastReaches(explosion, enemy)) continue;
        enemy.hp -= splash;
        if (enemy.hp <= 0) RefundSpawn(enemy.enemyClass);
    }
}

// Damage does not fall off with distance inside the radius. Stun is not checked either, so a blast
// also hurts enemies that shots pass through.
void PlayerBlast(const Explosion& explosion) {
    for (int slot = 0; slot < kEnemyCount; ++slot) {
        Enemy& enemy = enemies[slot];
        if (!BlastReaches(explosion, enemy)) continue;
        enemy.hp -= explosion.damage;
        if (enemy.hp <= 0) CreditKill(slot);
    }
}

}  // namespace

void ResolveShotHits() {
    UpdateComboTimer();
    UpdateHitIndicator();
    for (Shot& shot : shots) {
        if (shot.live == 1) ResolveShot(shot);
    }
}

void UpdateExplosions() {
    for (Explosion& explosion : explosions) {
        if (explosion.live != 1) continue;
        // Age grows by one per update, so the equality tests below each match once in the life of
        // an explosion and the blast cannot hit twice.
        ++explosion.age;
        if (explosion.age == kScorchAge) SpawnScorchMark(explosion.x, explosion.y, explosion.angle);
        if (explosion.age == kExplosionEndAge) {
            explosion.live = 0;
        } else if (explosion.age == kBlastAge) {
            if (explosion.fromEnemy == 1) {
                EnemyBlast(explosion);
            } else {
                PlayerBlast(explosion);
            }
        }
    }
}

// Call this once, when a hit brings hp to zero or below: nothing here checks hp or marks the enemy
// as counted.
void CreditKill(int enemySlot) {
    const Enemy& enemy = enemies[enemySlot];
    // A minion feeds the combo and the score, but is no kill and buys no time.
    if (!IsMinion(enemy)) {
        ++battle.killCount;
        CountLifetime(settings.lifetimeKills);
        SpawnTimeBonusLabel(enemy.x, enemy.y, enemy.enemyClass);
        if (enemy.enemyClass >= 0 && enemy.enemyClass < 4) battle.timeLeft += kTimeBonusByClass[enemy.enemyClass];
    }
    battle.comboTimer = kComboFrames;
    battle.combo += 1.0f;
    if (battle.combo >= kMaxCombo) battle.combo = kMaxCombo;
    // The skill bonus is added after the multiplier: an enemy worth 100 at combo 20 gives 300 +
    // 500 = 800.
    const int32_t skillBonus = player.skillRunning == 1 ? kSkillKillBonus : 0;
    battle.score += skillBonus + ScoreMultiplied(enemy.score, battle.combo);
    if (battle.score > kMaxScore) battle.score = kMaxScore;
}

void UpdateTimeBonusLabels() {
    for (TimeBonusLabel& label : timeBonusLabels) {
        if (label.live != 1) continue;
        // The sine reaches 1 at age 60, so the label rises 50 pixels and slows down on the way,
        // with about 35 of them done by age 30.
        label.y = static_cast<int32_t>(label.startY - 50 * std::sin(label.age * 0.02617993877991494));
        if (label.age >= 60) {
            label.live = 0;
        } else {
            ++label.age;
        }
    }
}

// Tests both ends first, then the distance from the centre to the endless line, then whether the
// centre lies beside the segment. From (0, 0) to (100, 0) with radius 15, a centre at (50, 10) is
// hit; one at (130, 10) is as near to the line but lies past the end, so it is missed.
bool SegmentHitsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r) {
    const float rr = r * r;
    if ((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy) <= rr) return true;
    if ((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy) <= rr) return true;
    // Also keeps the division below from having a length of zero.
    if (x1 == x2 && y1 == y2) return false;  // a point: only the end tests apply
    const float lineDistance = std::fabs((x1 - x2) * cy + (y2 - y1) * cx + (x2 * y1 - x1 * y2)) /
                               std::sqrt((x1 - x2) * (x1 - x2) + (y2 - y1) * (y2 - y1));
    if (lineDistance > r) return false;
    // The centre must lie strictly between the two ends along the segment.
    return (x2 - x1) * (cx - x1) + (y2 - y1) * (cy - y1) > 0 && (x1 - x2) * (cx - x2) + (y1 - y2) * (cy - y2) > 0;
}
