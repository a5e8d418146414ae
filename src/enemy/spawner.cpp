// The wave spawner: beats, class quotas and edge placement.
#include "enemy/spawner.h"

#include "arena/battle_state.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"
#include "platform/platform.h"

SpawnState spawn;

namespace {

constexpr int kPatternCount = 7;

// On every multiple of `every` beats, `requests` requests for `row`.
struct BeatRule {
    int every;
    int requests;
    int row;
};

// One row on every beat, then the three rules in order.
struct SpawnPattern {
    int period;  // SpawnTick calls per beat
    int everyBeatRow;
    BeatRule rules[3];
};

// Patterns 0..5 are the stage battles, 6 the tutorial.
constexpr SpawnPattern kPatterns[kPatternCount] = {
    {180, 0, {{6, 4, 1}, {8, 4, 2}, {24, 1, 3}}},     {180, 4, {{6, 4, 5}, {8, 4, 6}, {24, 1, 7}}},
    {180, 8, {{6, 4, 9}, {8, 4, 10}, {24, 1, 11}}},   {180, 12, {{6, 4, 13}, {8, 4, 14}, {24, 1, 15}}},
    {180, 16, {{6, 4, 17}, {8, 4, 18}, {24, 1, 19}}}, {120, 20, {{6, 4, 21}, {8, 4, 22}, {24, 1, 23}}},
    {300, 25, {{5, 4, 27}, {7, 3, 26}, {14, 1, 28}}},
};

constexpr int kTutorialQuota[4] = {12, 7, 5, 1};
constexpr int kStageQuotaPerLevel[4] = {24, 15, 10, 1};

void RunBeat(const SpawnPattern& pattern) {
    SpawnIfUnderQuota(pattern.everyBeatRow);
    const int beat = ++spawn.spawnTick;
    for (const BeatRule& rule : pattern.rules) {
        if (beat % rule.every != 0) continue;
        for (int i = 0; i < rule.requests; ++i) SpawnIfUnderQuota(rule.row);
    }
}

int ClassQuota(int enemyClass) {
    if (battle.mode == MODE_TUTORIAL) return kTutorialQuota[enemyClass];
    return kStageQuotaPerLevel[enemyClass] * (battle.level + 1);
}

// Just outside one of the four screen edges, anywhere along it.
void PlaceOnEdge(Enemy& enemy) {
    if (RandomUpTo(1) == 0) {
        enemy.x = RandomUpTo(1280);
        enemy.y = RandomUpTo(1) == 0 ? -50 : 770;
    } else {
        enemy.y = RandomUpTo(720);
        enemy.x = RandomUpTo(1) == 0 ? -50 : 1330;
    }
}

}  // namespace

void ResetSpawnState() { spawn = SpawnState{1, 0, 0, {0, 0, 0, 0}}; }

void SpawnTick() {
    const int pattern = battle.stage;
    if (pattern >= 0 && pattern < kPatternCount && spawn.spawnFrame % kPatterns[pattern].period == 0) {
        RunBeat(kPatterns[pattern]);
    }
    ++spawn.spawnFrame;
}

// A request the full pool turned away is not counted, so a later beat makes
// it: otherwise the battle could never reach its kill target.
void SpawnIfUnderQuota(int row) {
    const int enemyClass = enemyTypes[row].enemyClass;
    if (spawn.spawnedByClass[enemyClass] >= ClassQuota(enemyClass)) return;
    if (SpawnEnemy(row)) ++spawn.spawnedByClass[enemyClass];
}

bool SpawnEnemy(int row) {
    const int slot = FindFreeEnemySlot();
    if (slot < 0) return false;
    ++spawn.spawnedTotal;
    InitEnemyFromType(slot, row);
    PlaceOnEdge(enemies[slot]);
    AimAtPlayer(slot);
    return true;
}

void InitEnemyFromType(int slot, int row) {
    const EnemyType& type = enemyTypes[row];
    Enemy& enemy = enemies[slot];
    TakeTypeValues(enemy, type);
    enemy.enemyClass = type.enemyClass;
    enemy.hp = type.hitPoints * (battle.level + 1);
    enemy.approachSlack = 100;
}

void RefundSpawn(int enemyClass) {
    --spawn.spawnedTotal;
    if (enemyClass >= 0 && enemyClass < 4) --spawn.spawnedByClass[enemyClass];
}
