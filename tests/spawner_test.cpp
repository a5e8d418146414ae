// The wave spawner: beats, quotas, edge placement, the full pool and the refund.
#include <array>
#include <cmath>

#include "combat_fixture.h"

namespace {

using combat_test::CombatTest;

class SpawnerTest : public CombatTest {
protected:
    // One running frame as the driver calls the spawner.
    static void DriverCall() {
        if (spawn.spawnedTotal < battle.enemyTotal) SpawnTick();
    }

    // Live enemies of each row, counted over the whole pool.
    static std::array<int, kEnemyTypeCount> CountByRow() {
        std::array<int, kEnemyTypeCount> counts{};
        for (const Enemy& enemy : enemies) {
            if (enemy.live == 1) ++counts[RowOf(enemy)];
        }
        return counts;
    }
};

// The tutorial's schedule, beat by beat: new enemies of rows 25, 26, 27, 28.
TEST_F(SpawnerTest, TutorialFollowsItsWorkedExample) {
    struct Beat {
        int row25, row26, row27, row28;
    };
    const Beat expected[14] = {
        {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 4, 0}, {1, 0, 0, 0}, {1, 3, 0, 0},
        {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 3, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 2, 0, 1},
    };
    auto before = CountByRow();
    for (int call = 1; call <= 4200; ++call) {
        DriverCall();
        const auto after = CountByRow();
        if (call % 300 != 0) {
            ASSERT_EQ(after, before) << "no enemy enters between beats, call " << call;
            continue;
        }
        const Beat& beat = expected[call / 300 - 1];
        EXPECT_EQ(after[25] - before[25], beat.row25) << "call " << call;
        EXPECT_EQ(after[26] - before[26], beat.row26) << "call " << call;
        EXPECT_EQ(after[27] - before[27], beat.row27) << "call " << call;
        EXPECT_EQ(after[28] - before[28], beat.row28) << "call " << call;
        before = after;
    }
    EXPECT_EQ(spawn.spawnedTotal, 25);
    EXPECT_EQ(spawn.spawnTick, 14);
    EXPECT_EQ(spawn.spawnedByClass[0], 12);
    EXPECT_EQ(spawn.spawnedByClass[1], 7);
    EXPECT_EQ(spawn.spawnedByClass[2], 5);
    EXPECT_EQ(spawn.spawnedByClass[3], 1);
    // The driver has stopped calling: the counter stays where the last call left it.
    for (int call = 0; call < 600; ++call) DriverCall();
    EXPECT_EQ(spawn.spawnFrame, 4201);
    EXPECT_EQ(CountLive(enemies), 25);
}

// Every stage pattern over its first 24 beats at level 3, where no quota is
// reached: R0 on every beat, four R1 on beats 6, 12, 18, 24, four R2 on 8, 16,
// 24, one R3 on 24.
TEST_F(SpawnerTest, StagePatternsFollowTheirBeats) {
    struct Pattern {
        int stage, period, firstRow;
    };
    const Pattern patterns[] = {{0, 180, 0}, {1, 180, 4}, {2, 180, 8}, {3, 180, 12}, {4, 180, 16}, {5, 120, 20}};
    for (const Pattern& pattern : patterns) {
        SetUp();
        StartAs(pattern.stage, 1, 3);
        for (int call = 1; call < pattern.period; ++call) DriverCall();
        EXPECT_EQ(CountLive(enemies), 0) << "stage " << pattern.stage;
        for (int call = pattern.period; call <= 24 * pattern.period; ++call) DriverCall();
        const auto counts = CountByRow();
        EXPECT_EQ(counts[pattern.firstRow], 24) << "stage " << pattern.stage;
        EXPECT_EQ(counts[pattern.firstRow + 1], 16) << "stage " << pattern.stage;
        EXPECT_EQ(counts[pattern.firstRow + 2], 12) << "stage " << pattern.stage;
        EXPECT_EQ(counts[pattern.firstRow + 3], 1) << "stage " << pattern.stage;
        EXPECT_EQ(spawn.spawnedTotal, 53) << "stage " << pattern.stage;
    }
}

TEST_F(SpawnerTest, UnknownPatternOnlyCounts) {
    StartAs(0, 1, 0);
    battle.stage = 7;
    for (int call = 0; call < 1000; ++call) SpawnTick();
    EXPECT_EQ(spawn.spawnFrame, 1001);
    EXPECT_EQ(spawn.spawnedTotal, 0);
}

TEST_F(SpawnerTest, StageQuotasScaleWithLevel) {
    struct Case {
        int level, row, quota;
    };
    const Case cases[] = {{0, 0, 24}, {3, 0, 96}, {0, 1, 15}, {2, 1, 45}, {1, 2, 20}, {0, 3, 1}, {3, 3, 4}};
    for (const Case& c : cases) {
        SetUp();
        StartAs(0, 1, c.level);
        for (int request = 0; request < c.quota + 3; ++request) {
            SpawnIfUnderQuota(c.row);
            ClearEnemies();  // keep the pool from filling up
        }
        EXPECT_EQ(spawn.spawnedByClass[enemyTypes[c.row].enemyClass], c.quota)
            << "level " << c.level << " row " << c.row;
        EXPECT_EQ(spawn.spawnedTotal, c.quota) << "level " << c.level << " row " << c.row;
    }
}

// The tutorial's level rise changes hit points but not its quotas.
TEST_F(SpawnerTest, TutorialLevelRiseKeepsQuotas) {
    battle.level = 2;
    for (int request = 0; request < 5; ++request) SpawnIfUnderQuota(28);
    EXPECT_EQ(spawn.spawnedByClass[3], 1);
    EXPECT_EQ(CountLive(enemies), 1);
    EXPECT_EQ(enemies[0].hp, 350 * 3);
}

// Requests a full pool turns away are not counted, so later beats make them
// once there is room: the battle can still reach its total.
TEST_F(SpawnerTest, FullPoolDefersRequestsToLaterBeats) {
    FillEnemyPool(25);
    const Enemy& last = enemies[kEnemyCount - 1];
    const double lastX = last.x;
    const int lastHp = last.hp;
    StartAs(6, 2, 0);
    for (int call = 0; call < 1500; ++call) SpawnTick();  // beats 1..5
    EXPECT_EQ(spawn.spawnedTotal, 0);
    EXPECT_EQ(spawn.spawnedByClass[0], 0);
    EXPECT_EQ(spawn.spawnedByClass[1], 0);
    EXPECT_EQ(CountLive(enemies), kEnemyCount);
    EXPECT_EQ(last.x, lastX);
    EXPECT_EQ(last.hp, lastHp);

    enemies[3].live = 0;
    enemies[9].live = 0;
    for (int call = 0; call < 300; ++call) SpawnTick();  // beat 6: one row 25
    EXPECT_EQ(spawn.spawnedTotal, 1);
    EXPECT_EQ(spawn.spawnedByClass[0], 1);
    EXPECT_EQ(RowOf(enemies[3]), 25);
    EXPECT_EQ(enemies[9].live, 0);

    while (spawn.spawnedTotal < battle.enemyTotal) {
        for (Enemy& enemy : enemies) enemy.live = 0;  // the player keeps up
        DriverCall();
    }
    EXPECT_EQ(spawn.spawnedByClass[0] + spawn.spawnedByClass[1] + spawn.spawnedByClass[2] + spawn.spawnedByClass[3],
              battle.enemyTotal);
}

TEST_F(SpawnerTest, NewEnemyEntersJustOffAnEdgeFacingThePlayer) {
    bool sawEdge[4] = {};
    bool sawCorner = false;
    battle.level = 1;
    for (int i = 0; i < 2000; ++i) {
        ClearEnemies();
        SpawnEnemy(20);
        const Enemy& enemy = enemies[0];
        ASSERT_EQ(enemy.live, 1);
        const bool horizontalEdge = enemy.y == -50 || enemy.y == 770;
        const bool verticalEdge = enemy.x == -50 || enemy.x == 1330;
        ASSERT_TRUE(horizontalEdge != verticalEdge) << enemy.x << ", " << enemy.y;
        const double along = horizontalEdge ? enemy.x : enemy.y;
        ASSERT_TRUE(along >= 0 && along <= (horizontalEdge ? 1280 : 720) && along == std::trunc(along)) << along;
        sawEdge[0] |= enemy.y == -50;
        sawEdge[1] |= enemy.y == 770;
        sawEdge[2] |= enemy.x == -50;
        sawEdge[3] |= enemy.x == 1330;
        sawCorner |=
            (horizontalEdge && (enemy.x == 0 || enemy.x == 1280)) || (verticalEdge && (enemy.y == 0 || enemy.y == 720));
        EXPECT_DOUBLE_EQ(enemy.angle, std::atan2(player.y - enemy.y, player.x - enemy.x) + kPi / 2);
        EXPECT_EQ(enemy.hp, 40 * 2);
        EXPECT_EQ(enemy.approachSlack, 100);
        EXPECT_EQ(enemy.actionTimer, 0);
    }
    EXPECT_TRUE(sawEdge[0] && sawEdge[1] && sawEdge[2] && sawEdge[3]);
    EXPECT_TRUE(sawCorner) << "the edge coordinate reaches both ends";
    EXPECT_EQ(spawn.spawnedTotal, 2000);
}

TEST_F(SpawnerTest, RefundLowersTheTotalAndTheClass) {
    spawn.spawnedTotal = 20;
    spawn.spawnedByClass[2] = 4;
    RefundSpawn(2);
    EXPECT_EQ(spawn.spawnedTotal, 19);
    EXPECT_EQ(spawn.spawnedByClass[2], 3);
}

}  // namespace
