// The enemy type table and the enemy pool.
#pragma once

#include <cstdint>

struct EnemyType {
    int32_t imageHandle;
    double speed;
    int32_t attackDamage;
    int32_t hitPoints;
    int32_t score;
    int32_t behaviour;
    int32_t enemyClass;
};

struct Enemy {
    uint8_t live;
    int32_t score;
    uint8_t hitStunned;
    double x, y;
    double angle;
    double hitMarkAngle;
    double speed;
    int32_t imageHandle;
    int32_t behaviour;
    int32_t attackDamage;
    int32_t hp;
    int32_t hitStunFrames;
    int32_t actionTimer;
    int32_t approachSlack;
    int32_t enemyClass;
};

constexpr int kEnemyTypeCount = 29;
constexpr int kEnemyCount = 256;
constexpr int kMinionRow = 24;

extern EnemyType enemyTypes[kEnemyTypeCount];
extern Enemy enemies[kEnemyCount];

void InitEnemyTypes();
void ClearEnemies();      // frees every slot and zeroes its position, speed, image, damage and hp
int FindFreeEnemySlot();  // lowest index whose live is not 1, or -1
bool IsMinion(const Enemy& enemy);
// Brings a slot to life with a type's image, speed, damage, score and
// behaviour, unstunned and with its timer at 0; hit points, class, slack and
// position are left to the caller.
void TakeTypeValues(Enemy& enemy, const EnemyType& type);
