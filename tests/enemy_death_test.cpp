// Enemy death and the supply it leaves by class.
#include "combat_fixture.h"

namespace {

using combat_test::CombatTest;
using combat_test::kSupplyImage;

using EnemyDeathTest = CombatTest;

TEST_F(EnemyDeathTest, EveryClassButZeroAlwaysDropsItsKind) {
    struct Case {
        int row;
        int kind;
    };
    const Case cases[] = {{28, SUPPLY_HEALTH},     {3, SUPPLY_HEALTH}, {27, SUPPLY_AMMUNITION},
                          {22, SUPPLY_AMMUNITION}, {26, SUPPLY_SKILL}, {21, SUPPLY_SKILL}};
    for (const Case& c : cases) {
        // Each row starts from a fresh fixture, so the count of one and slot 0 below speak of this
        // row's drop alone.
        SetUp();
        // The fractions show that a drop's place is cut to whole pixels: rounding would give 301
        // and 401, not 300 and 400.
        const int slot = PlaceEnemy(c.row, 300.8, 400.6);
        enemies[slot].angle = 1.25;
        // Overkill counts as death too, not just hp of exactly 0.
        enemies[slot].hp = -5;
        UpdateEnemies();
        ASSERT_EQ(CountLive(supplies), 1) << "row " << c.row;
        const Supply& supply = supplies[0];
        EXPECT_EQ(supply.kind, c.kind) << "row " << c.row;
        EXPECT_EQ(supply.image, kSupplyImage + c.kind);
        EXPECT_EQ(supply.x, 300);
        EXPECT_EQ(supply.y, 400);
        EXPECT_EQ(supply.life, 2055);
        EXPECT_EQ(supply.angle, 1.25);
    }
}

TEST_F(EnemyDeathTest, MinionDiesWithoutASupply) {
    const int slot = PlaceEnemy(24, 300, 300);
    enemies[slot].hp = 0;
    UpdateEnemies();
    EXPECT_EQ(enemies[slot].live, 0);
    EXPECT_TRUE(Requested(38));
    EXPECT_EQ(CountLive(bloodStains), 1);
    EXPECT_EQ(CountLive(supplies), 0);
}

// Class 0 drops with chance 351 in 1001; a drop is skill with chance
// (threshold + 1) in 1001, ammunition otherwise.
TEST_F(EnemyDeathTest, ClassZeroDropsByChanceAndThreshold) {
    struct Case {
        int level;
        double skillShare;
    };
    // The threshold falls with the level: 350 at level 0 gives 351 in 1001, 100 at level 3 gives
    // 101 in 1001.
    const Case cases[] = {{0, 351.0 / 1001}, {3, 101.0 / 1001}};
    // About 7013 of these deaths drop something, which puts both tolerances below at more than
    // four standard deviations.
    constexpr int kDeaths = 20000;
    for (const Case& c : cases) {
        StartAs(0, 1, c.level);
        int drops = 0, skill = 0;
        for (int i = 0; i < kDeaths; ++i) {
            // Emptying the pool each time lets slot 0 alone tell whether this death dropped
            // anything.
            ClearSupplies();
            DropSupply(0, 100, 100, 0);
            if (supplies[0].live != 1) continue;
            ++drops;
            skill += supplies[0].kind == SUPPLY_SKILL;
            ASSERT_TRUE(supplies[0].kind == SUPPLY_SKILL || supplies[0].kind == SUPPLY_AMMUNITION);
        }
        EXPECT_NEAR(drops / double(kDeaths), 351.0 / 1001, 0.015) << "level " << c.level;
        // The share is taken of the drops, not of all deaths.
        EXPECT_NEAR(skill / double(drops), c.skillShare, 0.025) << "level " << c.level;
    }
}

TEST_F(EnemyDeathTest, FullSupplyPoolLosesTheDropButNotTheDeath) {
    // Class 3 drops every time, so one call per slot fills the pool; class 0 would leave gaps.
    for (int i = 0; i < kSupplyCount; ++i) DropSupply(3, 10, 10, 0);
    const int slot = PlaceEnemy(28, 300, 300);
    enemies[slot].hp = 0;
    UpdateEnemies();
    EXPECT_EQ(enemies[slot].live, 0);
    EXPECT_EQ(CountLive(supplies), kSupplyCount);
    // Still 10, not 300: the late drop did not overwrite the last slot.
    EXPECT_EQ(supplies[kSupplyCount - 1].x, 10);
}

TEST_F(EnemyDeathTest, UnknownClassDropsNothing) {
    // 4 and -1 lie just outside the known classes 0 to 3.
    DropSupply(4, 10, 10, 0);
    DropSupply(-1, 10, 10, 0);
    EXPECT_EQ(CountLive(supplies), 0);
}

}  // namespace
