// The enemy type table and the 256-slot enemy pool.
#include "enemy/enemy_types.h"

#include "arena/pool.h"

EnemyType enemyTypes[kEnemyTypeCount];
Enemy enemies[kEnemyCount];

namespace {

struct TypeRow {
    double speed;
    int32_t attackDamage;
    int32_t hitPoints;
    int32_t score;
    int32_t behaviour;
    int32_t enemyClass;
};

// Rows 0..23 are the stage battles' kinds (four per spawn pattern), row 24 the
// BroodMother's minion, rows 25..28 the tutorial's harmless kinds.
constexpr TypeRow kTypeRows[kEnemyTypeCount] = {
    {0.6, 120, 35, 500, 0, 0},    {1.5, 120, 26, 1250, 1, 1},   {0.6, 240, 90, 2500, 2, 2},
    {0.8, 240, 310, 50000, 3, 3}, {0.5, 120, 37, 500, 4, 0},    {1.2, 120, 26, 1250, 5, 1},
    {0.4, 120, 105, 2500, 6, 2},  {0.9, 360, 337, 5000, 7, 3},  {0.3, 120, 26, 500, 8, 0},
    {0.7, 120, 35, 1250, 9, 1},   {0.4, 240, 90, 2500, 10, 2},  {0.5, 360, 310, 5000, 11, 3},
    {0.4, 120, 26, 500, 12, 0},   {0.7, 240, 36, 1250, 13, 1},  {0.6, 120, 90, 2500, 14, 2},
    {1.2, 360, 310, 5000, 15, 3}, {0.4, 240, 26, 500, 16, 0},   {0.6, 120, 35, 1250, 17, 1},
    {1.2, 120, 35, 2500, 18, 2},  {2.4, 240, 150, 5000, 19, 3}, {0.6, 120, 40, 500, 20, 0},
    {0.6, 240, 130, 1250, 21, 2}, {1.2, 120, 70, 2500, 22, 1},  {0.8, 240, 350, 5000, 23, 3},
    {0.6, 120, 16, 10, 8, 1},     {0.6, 0, 40, 10000, 20, 0},   {0.6, 0, 130, 25000, 21, 2},
    {1.2, 0, 70, 50000, 22, 1},   {0.8, 0, 350, 100000, 24, 3},
};

}  // namespace

// imageHandle is the asset loader's to write, so it is left alone here.
void InitEnemyTypes() {
    for (int row = 0; row < kEnemyTypeCount; ++row) {
        const TypeRow& source = kTypeRows[row];
        EnemyType& type = enemyTypes[row];
        type.speed = source.speed;
        type.attackDamage = source.attackDamage;
        type.hitPoints = source.hitPoints;
        type.score = source.score;
        type.behaviour = source.behaviour;
        type.enemyClass = source.enemyClass;
    }
}

void ClearEnemies() {
    for (Enemy& enemy : enemies) {
        enemy.live = 0;
        enemy.x = 0.0;
        enemy.y = 0.0;
        enemy.angle = 0.0;
        enemy.speed = 0.0;
        enemy.imageHandle = 0;
        enemy.attackDamage = 0;
        enemy.hp = 0;
    }
}

int FindFreeEnemySlot() {
    const Enemy* free = FirstFree(enemies);
    return free == nullptr ? -1 : static_cast<int>(free - enemies);
}

// Every row has its own image handle, so the handle tells the kind.
bool IsMinion(const Enemy& enemy) { return enemy.imageHandle == enemyTypes[kMinionRow].imageHandle; }

void TakeTypeValues(Enemy& enemy, const EnemyType& type) {
    enemy.live = 1;
    enemy.imageHandle = type.imageHandle;
    enemy.speed = type.speed;
    enemy.attackDamage = type.attackDamage;
    enemy.score = type.score;
    enemy.behaviour = type.behaviour;
    enemy.hitStunned = 0;
    enemy.hitStunFrames = 0;
    enemy.actionTimer = 0;
}
