// Everything an enemy does to the player: arrows, rockets, gas, needles, bites, swings.
#pragma once

#include <cstdint>

struct EnemyAttack {
    uint8_t live;
    int32_t imageHandle;  // also the attack's kind
    double x, y;
    double angle;
    double speed;
    int32_t damage;
    int32_t hitRadius;
    int32_t lifetime;
};

enum AttackImage : int {
    ATTACK_BITE1 = 0,
    ATTACK_BITE2,
    ATTACK_BOW1,
    ATTACK_BOW2,
    ATTACK_GAS,
    ATTACK_NEEDLE,
    ATTACK_ROCKET,
    ATTACK_SMASH1,
    ATTACK_SMASH2,
    ATTACK_SMASH3,
    ATTACK_SMASH4,
    ATTACK_NULL,
};

constexpr int kEnemyAttackCount = 256;
extern EnemyAttack enemyAttacks[kEnemyAttackCount];

void ClearEnemyAttacks();
void LaunchEnemyAttack(int32_t image, double x, double y, double angle, double speed, int32_t damage, int32_t hitRadius,
                       int32_t lifetime, int sound);
void UpdateEnemyAttacks();
int32_t AttackHandle(AttackImage kind);                      // assets.attackImage[kind]
bool AttackIs(const EnemyAttack& attack, AttackImage kind);  // compares with assets.attackImage[kind]
const char* AttackImageStem(int32_t imageHandle);            // "06_rocket", or "" when unknown
