// The worst battle frame's update: 256 live enemies of the toughest kinds,
// 256 shots and 256 attacks in flight, 128 explosions bursting at once, and
// every effect and supply pool full. Drawing is measured by the renderer's
// own benchmark; this is the update alone, in the driver's order.
#include <benchmark/benchmark.h>

#include "globals_snapshot.h"

#include "arena/battle_state.h"
#include "arena/effects.h"
#include "arena/pool.h"
#include "battle/battle_update.h"
#include "battle/firing.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "battle/supplies.h"
#include "battle/weapons.h"
#include "core/input.h"
#include "enemy/enemy_attacks.h"
#include "enemy/enemy_death.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"
#include "enemy/spawner.h"
#include "platform/headless.h"
#include "ui/battle_scene.h"
#include "ui/cutins.h"

namespace {

constexpr int kToughestRows[] = {3, 7, 11, 15, 19, 23, 28};

// Everything the update writes, so each measured frame starts from the same worst case.
GlobalsSnapshot TakeWorstFrame() {
    return GlobalsSnapshot().Keep(battle, player, spawn, slots, enemies, enemyAttacks, shots, explosions, supplies,
                                  bloodStains, scorchMarks, muzzleFlashes, cartridgeCases, timeBonusLabels);
}

void FillEnemies() {
    for (int slot = 0; slot < kEnemyCount; ++slot) {
        InitEnemyFromType(slot, kToughestRows[slot % 7]);
        enemies[slot].x = 100 + (slot % 16) * 70;  // a grid over the arena, clear of the shots' strip
        enemies[slot].y = 200 + (slot / 16) * 30;
        AimAtPlayer(slot);
    }
}

// Shots fly along the top strip, so each is tested against every enemy and misses.
void FillShots() {
    for (int i = 0; i < kShotCount; ++i) {
        Shot& shot = shots[i];
        shot = Shot{};
        shot.live = 1;
        shot.x = 20 + i * 4.5;
        shot.y = 120;
        shot.prevX = shot.x - 10;
        shot.prevY = shot.y;
        shot.angle = kPi / 2;
        shot.damage = 25;
    }
}

void FillAttacks() {
    for (int i = 0; i < kEnemyAttackCount; ++i) {
        LaunchEnemyAttack(AttackHandle(i % 2 ? ATTACK_BOW2 : ATTACK_ROCKET), 20 + i * 4.5, 700, 0, 0.5, 240, 20, 500,
                          36);
    }
}

// Player-made blasts that all go off this frame, each reaching into the enemy grid.
void FillExplosions() {
    for (int i = 0; i < kExplosionCount; ++i) {
        SpawnExplosion(100 + (i % 16) * 70, 200 + (i / 16) * 60, 0, 1, 0);
        explosions[i].age = 9;
    }
}

void FillEffectsAndSupplies() {
    for (int i = 0; i < kBloodStainCount; ++i) SpawnBloodStain(100 + i, 650, 0);
    for (int i = 0; i < kScorchMarkCount; ++i) SpawnScorchMark(100 + i, 650, 0);
    for (int i = 0; i < kMuzzleFlashCount; ++i) SpawnMuzzleFlash();
    for (int i = 0; i < kCartridgeCaseCount; ++i) SpawnCartridgeCase(i % 2);
    for (int i = 0; i < kTimeBonusLabelCount; ++i) SpawnTimeBonusLabel(100 + i * 10, 650, i % 4);
    for (int i = 0; i < kSupplyCount; ++i) DropSupply(3, 20 + i * 9, 690, 0);
}

void SetUpWorstFrame() {
    EnableHeadless(HeadlessConfig{});
    InitEnemyTypes();
    InitWeaponTable();
    StartBattle(5, 0, 3, 1, 200, 30);
    startCutInActive = 0;
    FillEnemies();
    FillShots();
    FillAttacks();
    FillExplosions();
    FillEffectsAndSupplies();
}

void BM_WorstBattleFrameUpdate(benchmark::State& state) {
    SetUpWorstFrame();
    static const GlobalsSnapshot worst = TakeWorstFrame();
    for (auto _ : state) {
        state.PauseTiming();
        worst.Restore();
        state.ResumeTiming();
        UpdateBattle();
        benchmark::ClobberMemory();
    }
    state.counters["liveEnemies"] = CountLive(enemies);
}
BENCHMARK(BM_WorstBattleFrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
