// The enemy pool, the per-frame pass with its stun, and the shared movement rules.
#include <cmath>

#include "combat_fixture.h"

namespace {

using combat_test::CombatTest;

using EnemyUpdateTest = CombatTest;

TEST_F(EnemyUpdateTest, PoolTakesTheLowestFreeSlot) {
    PlaceEnemy(25, 0, 0);
    PlaceEnemy(25, 0, 0);
    PlaceEnemy(25, 0, 0);
    enemies[1].live = 0;
    EXPECT_EQ(FindFreeEnemySlot(), 1);
    FillEnemyPool(25);
    EXPECT_EQ(FindFreeEnemySlot(), -1);
    SpawnEnemy(25);  // a full pool creates nothing
    EXPECT_EQ(CountLive(enemies), kEnemyCount);
}

// Rows 8 and 24 share behaviour 8; only the minion row's own handle marks a minion.
TEST_F(EnemyUpdateTest, MinionIsKnownByItsImage) {
    EXPECT_FALSE(IsMinion(enemies[PlaceEnemy(8, 0, 0)]));
    EXPECT_TRUE(IsMinion(enemies[PlaceEnemy(24, 0, 0)]));
    EXPECT_EQ(enemyTypes[24].behaviour, enemyTypes[8].behaviour);
}

TEST_F(EnemyUpdateTest, InitKeepsImageHandlesAndClearResetsTheSlots) {
    InitEnemyTypes();
    EXPECT_EQ(enemyTypes[28].imageHandle, combat_test::kTypeImage + 28);
    PlaceEnemy(3, 10, 20);
    ClearEnemies();
    EXPECT_EQ(enemies[0].live, 0);
    EXPECT_EQ(enemies[0].x, 0);
    EXPECT_EQ(enemies[0].hp, 0);
    EXPECT_EQ(enemies[0].imageHandle, 0);
}

// A hit freezes the enemy for exactly five frames; its timer stands meanwhile.
TEST_F(EnemyUpdateTest, StunFreezesForFiveFrames) {
    const int slot = PlaceEnemy(22, 640, 200);  // a Lunger recovering: it moves every frame it acts
    Enemy& enemy = enemies[slot];
    enemy.actionTimer = 50;
    enemy.hitStunned = 1;
    for (int frame = 1; frame <= 5; ++frame) {
        const double y = enemy.y;
        UpdateEnemies();
        EXPECT_EQ(enemy.y, y) << "frame " << frame;
        EXPECT_EQ(enemy.actionTimer, 50) << "frame " << frame;
        EXPECT_EQ(enemy.hitStunFrames, frame < 5 ? frame : 0) << "frame " << frame;
    }
    EXPECT_EQ(enemy.hitStunned, 0);
    UpdateEnemies();
    EXPECT_EQ(enemy.actionTimer, 49);
}

TEST_F(EnemyUpdateTest, DeadEnemyLeavesOnTheNextUpdate) {
    const int slot = PlaceEnemy(28, 300.9, 200.2);
    enemies[slot].hp = 0;
    EXPECT_EQ(enemies[slot].live, 1);
    UpdateEnemies();
    EXPECT_EQ(enemies[slot].live, 0);
    EXPECT_TRUE(Requested(38));
    ASSERT_EQ(bloodStains[0].live, 1);
    EXPECT_EQ(bloodStains[0].x, 300);
    EXPECT_EQ(bloodStains[0].y, 200);
}

TEST_F(EnemyUpdateTest, UnknownBehaviourDoesNothing) {
    const int slot = PlaceEnemy(20, 640, 100);
    enemies[slot].behaviour = 25;
    const Enemy before = enemies[slot];
    for (int frame = 0; frame < 10; ++frame) UpdateEnemies();
    EXPECT_EQ(enemies[slot].x, before.x);
    EXPECT_EQ(enemies[slot].y, before.y);
    EXPECT_EQ(enemies[slot].actionTimer, 0);
}

// Angles point up at 0 and grow clockwise; a step follows the heading.
TEST_F(EnemyUpdateTest, AimAndStepFollowTheAngleConvention) {
    struct Case {
        double x, y, angle;
    };
    const Case cases[] = {{640, 500, 0}, {500, 360, kPi / 2}, {640, 200, kPi}, {800, 360, -kPi / 2}};
    for (const Case& c : cases) {
        const int slot = PlaceEnemy(20, c.x, c.y);
        const double start = DistanceToPlayer(slot);
        EXPECT_NEAR(std::remainder(enemies[slot].angle - c.angle, 2 * kPi), 0, 1e-12) << c.x << ", " << c.y;
        StepForward(slot, 10);
        EXPECT_NEAR(DistanceToPlayer(slot), start - 6.0, 1e-9);
        ClearEnemies();
    }
}

}  // namespace
