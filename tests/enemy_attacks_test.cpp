// The enemy attack pool: launch with its scatter, flight, area limits and the rocket's end.
#include <cmath>

#include "combat_fixture.h"

namespace {

using combat_test::CombatTest;
using combat_test::kAttackImage;

using EnemyAttackTest = CombatTest;

// Launches attacks into the pool and steps them with UpdateEnemyAttacks, checking the scatter, a
// full pool, and the two ways an attack ends: its lifetime runs out or it leaves the area. With
// the pool cleared, a launch takes slot 0, so the tests read enemyAttacks[0] directly, even after
// live drops to 0, because the slot keeps its last values.
TEST_F(EnemyAttackTest, LaunchScattersUpToOneAndAHalfDegrees) {
    double low = 1, high = -1;
    for (int i = 0; i < 3000; ++i) {
        ClearEnemyAttacks();
        LaunchEnemyAttack(AttackHandle(ATTACK_BOW1), 10, 20, 1.0, 3.0, 120, 8, 500, 34);
        const double scatter = (enemyAttacks[0].angle - 1.0) / kDegreesToRadians;
        ASSERT_GE(scatter, -1.5);
        ASSERT_LE(scatter, 1.5);
        low = std::min(low, scatter);
        high = std::max(high, scatter);
    }
    // Shows the scatter reaches close to both ends. If it is spread evenly, each 0.01 degree band
    // is 1/300 of the range, so 3000 launches miss one only about once in 20000 runs.
    EXPECT_LT(low, -1.49);
    EXPECT_GT(high, 1.49);
    const EnemyAttack& attack = enemyAttacks[0];
    EXPECT_EQ(attack.imageHandle, kAttackImage + ATTACK_BOW1);
    EXPECT_EQ(attack.x, 10);
    EXPECT_EQ(attack.y, 20);
    EXPECT_EQ(attack.speed, 3.0);
    EXPECT_EQ(attack.damage, 120);
    EXPECT_EQ(attack.hitRadius, 8);
    EXPECT_EQ(attack.lifetime, 500);
    EXPECT_TRUE(Requested(34));
    EXPECT_STREQ(AttackImageStem(attack.imageHandle), "02_bow1");
    EXPECT_STREQ(AttackImageStem(-1), "");
}

TEST_F(EnemyAttackTest, FullPoolDropsTheLaunchSilently) {
    for (int i = 0; i < kEnemyAttackCount; ++i) LaunchEnemyAttack(AttackHandle(ATTACK_GAS), 0, 0, 0, 0, 1, 1, 100, 35);
    // Clears the sounds of the filling launches, so a request for 40 could only come from the
    // rocket.
    ForgetRequests();
    LaunchEnemyAttack(AttackHandle(ATTACK_ROCKET), 50, 50, 0, 5, 240, 20, 60, 40);
    EXPECT_FALSE(Requested(40));
    // Still the gas attack's 0 and not the rocket's 50: a full pool does not give up its last
    // slot.
    EXPECT_EQ(enemyAttacks[kEnemyAttackCount - 1].x, 0);
}

// With lifetime L an attack moves L times and ends in the L-th update.
TEST_F(EnemyAttackTest, AttackEndsWithItsLifetime) {
    LaunchEnemyAttack(AttackHandle(ATTACK_BITE1), 300, 300, kPi / 2, 5.0, 120, 12, 4, 46);
    enemyAttacks[0].angle = kPi / 2;  // drop the scatter to follow the path exactly
    for (int update = 1; update <= 3; ++update) UpdateEnemyAttacks();
    EXPECT_EQ(enemyAttacks[0].live, 1);
    // An angle of kPi / 2 points along +x: three steps of 5 give 315. The fourth update still
    // moves the attack, to 320, before it ends.
    EXPECT_NEAR(enemyAttacks[0].x, 315, 1e-9);
    UpdateEnemyAttacks();
    EXPECT_EQ(enemyAttacks[0].live, 0);
    EXPECT_NEAR(enemyAttacks[0].x, 320, 1e-9);
}

TEST_F(EnemyAttackTest, AreaLimitsAreInside) {
    struct Case {
        double x, y;
        bool stays;
    };
    // The limits lie 200 beyond a 1280 by 720 arena on each side, and a position exactly on one
    // stays. Speed 0 keeps the launch position, and a lifetime of 90 rules out ending by age.
    const Case cases[] = {{1480, 300, true}, {1480.001, 300, false}, {-200, 300, true}, {-200.001, 300, false},
                          {300, 920, true},  {300, 920.001, false},  {300, -200, true}, {300, -200.001, false}};
    for (const Case& c : cases) {
        ClearEnemyAttacks();
        LaunchEnemyAttack(AttackHandle(ATTACK_NEEDLE), c.x, c.y, 0, 0, 120, 60, 90, 44);
        UpdateEnemyAttacks();
        EXPECT_EQ(enemyAttacks[0].live == 1, c.stays) << c.x << ", " << c.y;
    }
}

TEST_F(EnemyAttackTest, NeedleZoneStaysPutForItsLifetime) {
    LaunchEnemyAttack(AttackHandle(ATTACK_NEEDLE), 400, 300, 2.0, 0, 120, 60, 90, 44);
    for (int update = 1; update < 90; ++update) UpdateEnemyAttacks();
    EXPECT_EQ(enemyAttacks[0].live, 1);
    EXPECT_EQ(enemyAttacks[0].x, 400);
    EXPECT_EQ(enemyAttacks[0].y, 300);
    UpdateEnemyAttacks();
    EXPECT_EQ(enemyAttacks[0].live, 0);
}

// A rocket bursts wherever it ends; other attacks simply vanish.
TEST_F(EnemyAttackTest, EndingRocketExplodes) {
    struct Case {
        AttackImage image;
        double x;
        int lifetime;
        bool explodes;
    };
    // The first rocket ends by age after one update. The second still has lifetime left but moves
    // from 1478 to about 1482, past the limit of 1480; the scatter takes off less than 0.01.
    const Case cases[] = {{ATTACK_ROCKET, 600, 1, true}, {ATTACK_ROCKET, 1478, 60, true}, {ATTACK_BOW2, 600, 1, false}};
    for (const Case& c : cases) {
        // Empties the pools again, so slot 0 of both holds this case's attack and explosion.
        SetUp();
        LaunchEnemyAttack(AttackHandle(c.image), c.x, 500, kPi / 2, 4.0, 240, 20, c.lifetime, 40);
        UpdateEnemyAttacks();
        EXPECT_EQ(enemyAttacks[0].live, 0);
        ASSERT_EQ(explosions[0].live == 1, c.explodes) << c.x;
        if (!c.explodes) continue;
        EXPECT_EQ(explosions[0].x, enemyAttacks[0].x);
        EXPECT_EQ(explosions[0].y, enemyAttacks[0].y);
        EXPECT_EQ(explosions[0].angle, enemyAttacks[0].angle);
        EXPECT_EQ(explosions[0].damage, 240);
        EXPECT_EQ(explosions[0].fromEnemy, 1);
    }
}

}  // namespace
