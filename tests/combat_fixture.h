// A clean battle for the enemy and combat tests: every pool empty, the type
// table filled, distinct stand-in image handles (so kinds can be told apart
// without loading any image), a seeded chance and the player alone at the
// centre of the arena.
#pragma once

#include <gtest/gtest.h>

#include "arena/battle_state.h"
#include "arena/effects.h"
#include "arena/pool.h"
#include "battle/firing.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "battle/supplies.h"
#include "core/assets.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "enemy/behaviours.h"
#include "enemy/enemy_attacks.h"
#include "enemy/enemy_death.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"
#include "enemy/spawner.h"
#include "platform/headless.h"

namespace combat_test {

constexpr int kTypeImage = 5000;    // + type row
constexpr int kAttackImage = 6000;  // + AttackImage
constexpr int kSupplyImage = 7000;  // + supply kind
constexpr int kLabelImage = 7100;   // + enemy class

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnableHeadless(HeadlessConfig{});
        ResetSoundControl();
        InitEnemyTypes();
        for (int row = 0; row < kEnemyTypeCount; ++row) enemyTypes[row].imageHandle = kTypeImage + row;
        for (int kind = 0; kind < 12; ++kind) assets.attackImage[kind] = kAttackImage + kind;
        for (int kind = 0; kind < 3; ++kind) assets.item_drop[kind] = kSupplyImage + kind;
        for (int kind = 0; kind < 4; ++kind) assets.Particle_sec[kind] = kLabelImage + kind;
        ClearEnemies();
        ClearEnemyAttacks();
        ClearExplosions();
        ClearSupplies();
        ClearShots();
        ClearEffects();
        ResetSpawnState();
        settings.lifetimeKills = 0;
        battle = BattleState{};
        StartAs(6, 2, 0);
        player = Player{};
        player.x = 640;
        player.y = 360;
        player.health = kMaxHealth;
        player.skillGauge = kFullSkillGauge;
        player.positionClass = 1;
    }

    // The battle parameters the spawner and the drops read.
    static void StartAs(int stage, int mode, int level) {
        constexpr int kDropThreshold[4] = {350, 200, 150, 100};
        battle.stage = stage;
        battle.mode = mode;
        battle.level = level;
        battle.dropThreshold = kDropThreshold[level];
        battle.enemyTotal = mode == MODE_TUTORIAL ? 25 : 50 * (level + 1);
        battle.timeLeft = 30;
    }

    // An enemy of the row at (x, y), facing the player, as the spawner makes it.
    static int PlaceEnemy(int row, double x, double y) {
        const int slot = FindFreeEnemySlot();
        InitEnemyFromType(slot, row);
        enemies[slot].x = x;
        enemies[slot].y = y;
        AimAtPlayer(slot);
        return slot;
    }

    static void FillEnemyPool(int row) {
        while (FindFreeEnemySlot() >= 0) PlaceEnemy(row, 100, 100);
    }

    static int RowOf(const Enemy& enemy) { return enemy.imageHandle - kTypeImage; }
    static bool Requested(int sound) { return effectRequest[sound] == 1; }
    static void ForgetRequests() { ResetSoundControl(); }
};

}  // namespace combat_test
