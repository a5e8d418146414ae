// The worst battle frame's drawing with the headless software renderer and
// the generated art: 256 enemies with full health bars at level 0, every
// shot, attack, explosion, supply, marker and effect pool full, and every
// overlay on. Measured alone and as the whole drawn frame (clear, draw, present).
// The drawing runs on several threads, so the times are wall-clock times.
// Between two measured frames everything that moves, turns or animates in
// play does so, so that no draw is helped by a picture that repeats only here.
#include <benchmark/benchmark.h>

#include "globals_snapshot.h"

#include "arena/battle_state.h"
#include "arena/effects.h"
#include "battle/firing.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "battle/supplies.h"
#include "battle/weapons.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "enemy/enemy_attacks.h"
#include "enemy/enemy_types.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/render_internal.h"
#include "platform/renderer/soft_queue.h"
#include "platform/renderer/turned_cache.h"
#include "shell/main_loop.h"
#include "ui/battle_render.h"
#include "ui/cutins.h"

namespace {

constexpr int kToughestRow = 3;

// What the drawing ages, so every measured frame starts from the same worst case.
GlobalsSnapshot TakeWorstFrame() {
    return GlobalsSnapshot().Keep(bloodStains, scorchMarks, muzzleFlashes, supplies, airstrikeMarkers, damageFlashAlpha,
                                  skillTintAlpha, noiseScroll, cutInAlpha);
}

double Spread(int i, int count, double low, double high) { return low + (high - low) * i / count; }

void FillActors() {
    for (int i = 0; i < kEnemyCount; ++i) {
        Enemy& enemy = enemies[i];
        enemy = Enemy{};
        enemy.live = 1;
        enemy.x = Spread(i % 16, 16, 60, 1220);
        enemy.y = Spread(i / 16, 16, 110, 690);
        enemy.angle = 0.1 * i;
        enemy.imageHandle = enemyTypes[kToughestRow].imageHandle;
        enemy.hp = enemyTypes[kToughestRow].hitPoints;  // level 0: a full bar
        enemy.hitStunned = i % 2;
        enemy.hitStunFrames = i % 5;
    }
    for (int i = 0; i < kShotCount; ++i) {
        shots[i] = Shot{1, weaponTable[0].shotImage, Spread(i, kShotCount, 20, 1260), 300, 0, 0, 0.05 * i, 0, 0, 0};
    }
    for (int i = 0; i < kEnemyAttackCount; ++i) {
        enemyAttacks[i] = EnemyAttack{
            1, AttackHandle(ATTACK_BOW1), Spread(i, kEnemyAttackCount, 20, 1260), 500, 0.03 * i, 0, 0, 0, 100};
    }
    for (int i = 0; i < kExplosionCount; ++i) {
        explosions[i] = Explosion{1, Spread(i, kExplosionCount, 40, 1240), 400, 0.1 * i, 0, 1 + i % 29, 0};
    }
}

void FillEffects() {
    for (int i = 0; i < kSupplyCount; ++i) {
        supplies[i] = Supply{1, 40 + 9 * i, 600, 2055, assets.item_drop[i % 3], i % 3, 0.0};
    }
    for (int i = 0; i < kAirstrikeMarkerCount; ++i) {
        airstrikeMarkers[i] = AirstrikeMarker{1, 40 + 9 * i, 250, 200, 0, 0};
    }
    for (int i = 0; i < kBloodStainCount; ++i) SpawnBloodStain(40 + 18 * i, 200, 0);
    for (int i = 0; i < kScorchMarkCount; ++i) SpawnScorchMark(40 + 9 * i, 450, 0);
    for (int i = 0; i < kMuzzleFlashCount; ++i) SpawnMuzzleFlash();
    for (int i = 0; i < kCartridgeCaseCount; ++i) SpawnCartridgeCase(i % 2);
    for (int i = 0; i < kTimeBonusLabelCount; ++i) SpawnTimeBonusLabel(40 + 18 * i, 650, i % 4);
}

// A frame of play on: enemies walk and turn, shots and attacks fly,
// explosions, supplies, markers, cases and labels animate, the player moves
// (and the muzzle flashes with him). Stains and scorch marks stay put, as in play.
void MoveOn(int frame) {
    for (int i = 0; i < kEnemyCount; ++i) {
        enemies[i].x = Spread(i % 16, 16, 60, 1220) + frame % 7;
        enemies[i].angle = 0.1 * i + 0.01 * frame;
    }
    for (int i = 0; i < kShotCount; ++i) shots[i].x = Spread(i, kShotCount, 20, 1260) + frame % 11;
    for (EnemyAttack& attack : enemyAttacks) attack.y = 500 - frame % 13;
    for (int i = 0; i < kExplosionCount; ++i) explosions[i].age = 1 + (i + frame) % 29;
    for (Supply& supply : supplies) supply.life -= frame % 600;
    for (AirstrikeMarker& marker : airstrikeMarkers) marker.timer = 200 - frame % 150;
    for (CartridgeCase& shell : cartridgeCases) shell.spin = 0.05 * frame;
    for (TimeBonusLabel& label : timeBonusLabels) label.y = label.startY - frame % 20;
    player.x = 640 + frame % 9;
}

// Every overlay: low health, the damage flash, the skill tint, the combo, a reload.
void TurnOverlaysOn() {
    player.health = 300;
    player.hurtFrame = 10;
    player.skillRunning = 1;
    battle.combo = 123;
    battle.comboTimer = 300;
    battle.score = 1234567;
    slots[1].reloading = 1;
    slots[1].reloadLeft = 10;
    input.mouseX = 640;
    input.mouseY = 360;
    FadeLevel = 255;
}

bool worstFrameReady = false;

void SetUpWorstFrame() {
    if (worstFrameReady) return;
    EnableHeadless(HeadlessConfig{});
    SetArchivePath(OSTERWYN_TEST_DATA);
    StartUp(StartOptions{StartScene::Tutorial});
    startCutInActive = 0;
    cutInAlpha = 0;
    FillActors();
    FillEffects();
    TurnOverlaysOn();
    worstFrameReady = true;
}

void BM_DrawBattleFrameWorst(benchmark::State& state) {
    SetUpWorstFrame();
    const GlobalsSnapshot start = TakeWorstFrame();
    int frame = 0;
    for (auto _ : state) {
        start.Restore();
        MoveOn(++frame);
        DrawBattleFrame();
        FinishDrawing();
        EndResampledFrame();
    }
}
BENCHMARK(BM_DrawBattleFrameWorst)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the platform holds after the worst frames, in megabytes, and the
// process's peak (the rest of which is SDL, the libraries and the benchmark).
void ReportMemoryUse(benchmark::State& state) {
    const MemoryUse use = PlatformMemoryUse();
    const auto megabytes = [](size_t bytes) { return benchmark::Counter(double(bytes) / (1024.0 * 1024.0)); };
    state.counters["peakMB"] = megabytes(use.peakResident);
    state.counters["imagesMB"] = megabytes(use.imagesMost);
    state.counters["turnedCacheMB"] = megabytes(use.resampled);
    state.counters["textMB"] = megabytes(use.text);
    state.counters["soundsMB"] = megabytes(use.sounds);
}

// The same frame as the main loop draws it: cleared, drawn and presented,
// by as many drawing threads as the argument says.
void BM_WholeWorstFrame(benchmark::State& state) {
    SetUpWorstFrame();
    SetSoftDrawThreads(int(state.range(0)));
    const GlobalsSnapshot start = TakeWorstFrame();
    int frame = 0;
    for (auto _ : state) {
        start.Restore();
        MoveOn(++frame);
        ClearScreen();
        DrawBattleFrame();
        FlipScreen();
    }
    ReportMemoryUse(state);
}
BENCHMARK(BM_WholeWorstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1)->Arg(2);

}  // namespace
