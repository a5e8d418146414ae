// The enemy attack pool: launch with scatter, flight, and the end of each attack.
#include "enemy/enemy_attacks.h"

#include <cmath>

#include "arena/explosions.h"
#include "arena/pool.h"
#include "core/assets.h"
#include "core/sound_control.h"
#include "enemy/enemy_update.h"
#include "platform/platform.h"

// Flies up to 256 attacks from a fixed pool, where live equal to 1 marks a slot in use. A launch
// fills the first free slot, and UpdateEnemyAttacks moves each live attack until its lifetime runs
// out or it leaves the area. An attack's kind is held only as its image handle, so kind tests
// compare it with the handles in assets.
EnemyAttack enemyAttacks[kEnemyAttackCount];

namespace {

constexpr int kAttackKindCount = 12;
// Must keep the order of AttackImage, because AttackImageStem uses one index for both this table
// and assets.attackImage.
constexpr const char* kAttackStems[kAttackKindCount] = {
    "00_bite1",  "01_bite2",  "02_bow1",   "03_bow2",   "04_gas",    "05_needle",
    "06_rocket", "07_smash1", "08_smash2", "09_smash3", "10_smash4", "11_null",
};

// The screen plus a 200-pixel margin; the limits themselves are inside.
bool OutsideArea(const EnemyAttack& attack) {
    return attack.x > 1480 || attack.x < -200 || attack.y > 920 || attack.y < -200;
}

// Up to 1.5 degrees either way, in steps of a thousandth of a degree.
double Scatter() { return ((RandomUpTo(3000) + 0.0001) / 1000 - 1.5) * (kPi / 180); }

}  // namespace

void ClearEnemyAttacks() { ClearPool(enemyAttacks); }

void LaunchEnemyAttack(int32_t image, double x, double y, double angle, double speed, int32_t damage, int32_t hitRadius,
                       int32_t lifetime, int sound) {
    EnemyAttack* free = FirstFree(enemyAttacks);
    // With the pool full the launch is dropped, and its sound with it.
    if (free == nullptr) return;
    EnemyAttack& attack = *free;
    attack.live = 1;
    attack.x = x;
    attack.y = y;
    attack.imageHandle = image;
    attack.speed = speed;
    attack.damage = damage;
    attack.hitRadius = hitRadius;
    attack.lifetime = lifetime;
    attack.angle = angle + Scatter();
    RequestSound(sound);
}

void UpdateEnemyAttacks() {
    for (EnemyAttack& attack : enemyAttacks) {
        if (attack.live != 1) continue;
        // Angle 0 points up the screen and grows clockwise, hence sine for x and a subtracted
        // cosine for y.
        attack.x = attack.x + std::sin(attack.angle) * attack.speed;
        attack.y = attack.y - std::cos(attack.angle) * attack.speed;
        --attack.lifetime;
        if (attack.lifetime > 0 && !OutsideArea(attack)) continue;
        // A rocket explodes however its flight ends, at the position reached by this last step.
        if (AttackIs(attack, ATTACK_ROCKET)) SpawnExplosion(attack.x, attack.y, attack.angle, attack.damage, 1);
        attack.live = 0;
    }
}

int32_t AttackHandle(AttackImage kind) { return assets.attackImage[kind]; }

bool AttackIs(const EnemyAttack& attack, AttackImage kind) { return attack.imageHandle == AttackHandle(kind); }

const char* AttackImageStem(int32_t imageHandle) {
    for (int kind = 0; kind < kAttackKindCount; ++kind) {
        if (assets.attackImage[kind] == imageHandle) return kAttackStems[kind];
    }
    return "";
}
