// The behaviour families on the paths that decide their play.
#include <cmath>
#include <vector>

#include "combat_fixture.h"

namespace {

using combat_test::CombatTest;
using combat_test::kAttackImage;

class EnemyBehaviourTest : public CombatTest {
protected:
    // The player stands at (640, 360); an enemy `distance` px straight below, facing up at it.
    static int PlaceBelow(int row, double distance) { return PlaceEnemy(row, 640, 360 + distance); }

    // Runs frames and returns how many attacks were launched in them.
    static int LaunchesOver(int frames) {
        const int before = CountLive(enemyAttacks);
        for (int frame = 0; frame < frames; ++frame) UpdateEnemies();
        return CountLive(enemyAttacks) - before;
    }

    static const EnemyAttack& LastLaunched() {
        const EnemyAttack* last = nullptr;
        for (const EnemyAttack& attack : enemyAttacks) {
            if (attack.live == 1) last = &attack;
        }
        return *last;
    }

    // How far an attack's heading lies clockwise of a reference, in degrees.
    static double DegreesFrom(const EnemyAttack& attack, double reference) {
        return std::remainder(attack.angle - reference, 2 * kPi) / kDegreesToRadians;
    }

    static double AngleToPlayer(const Enemy& enemy) {
        return std::atan2(player.y - enemy.y, player.x - enemy.x) + kPi / 2;
    }
};

// One cycle: draw the timer, walk above 90, pause at 90, aim 89..61, fire at
// 60, stand to 1, draw again at 0.
TEST_F(EnemyBehaviourTest, PatrolShooterRunsItsCycle) {
    const int slot = PlaceBelow(25, 400);
    Enemy& enemy = enemies[slot];
    UpdateEnemies();
    ASSERT_GE(enemy.actionTimer, 240);
    ASSERT_LE(enemy.actionTimer, 480);
    EXPECT_EQ(enemy.y, 760);
    while (enemy.actionTimer > 91) UpdateEnemies();
    EXPECT_LT(enemy.y, 760) << "walked in while the timer was above 90";
    const double stoppedX = enemy.x, stoppedY = enemy.y;

    UpdateEnemies();  // 90: a pause
    EXPECT_EQ(enemy.actionTimer, 90);
    player.x = 900;  // the player moves while it aims
    EXPECT_EQ(LaunchesOver(29), 0);
    EXPECT_DOUBLE_EQ(enemy.angle, AngleToPlayer(enemy));
    EXPECT_EQ(LaunchesOver(1), 1);
    const EnemyAttack& arrow = LastLaunched();
    EXPECT_EQ(arrow.imageHandle, kAttackImage + ATTACK_BOW1);
    EXPECT_EQ(arrow.speed, 3.0);
    EXPECT_EQ(arrow.hitRadius, 8);
    EXPECT_EQ(arrow.lifetime, 500);
    EXPECT_EQ(arrow.damage, 0) << "tutorial enemies hit for nothing";
    EXPECT_TRUE(Requested(34));
    EXPECT_LE(std::fabs(DegreesFrom(arrow, enemy.angle)), 1.5);

    EXPECT_EQ(LaunchesOver(59), 0);
    EXPECT_EQ(enemy.actionTimer, 1);
    EXPECT_EQ(enemy.x, stoppedX);
    EXPECT_EQ(enemy.y, stoppedY);
    UpdateEnemies();
    EXPECT_GE(enemy.actionTimer, 240);
}

TEST_F(EnemyBehaviourTest, PatrolShooterAtThePlayersFeetOnlyTurns) {
    const int slot = PlaceEnemy(21, 650, 370);
    Enemy& enemy = enemies[slot];
    enemy.actionTimer = 200;
    enemy.angle = 0;
    UpdateEnemies();
    EXPECT_EQ(enemy.x, 650);
    EXPECT_EQ(enemy.y, 370);
    EXPECT_DOUBLE_EQ(enemy.angle, AngleToPlayer(enemy));
}

// Behaviours 1, 5 and 8 dash on a fixed heading: a side-step is passed by.
TEST_F(EnemyBehaviourTest, RusherDashHoldsItsHeading) {
    const int slot = PlaceEnemy(1, 540, 360);  // 100 px left, facing right
    Enemy& enemy = enemies[slot];
    player.y = 420;  // side-steps
    UpdateEnemies();
    EXPECT_EQ(enemy.angle, kPi / 2);
    EXPECT_EQ(enemy.x, 540 + std::sin(kPi / 2) * 1.5 * static_cast<double>(2.8f));
    EXPECT_EQ(enemy.y, 360 - std::cos(kPi / 2) * 1.5 * static_cast<double>(2.8f));
}

// Up close each Rusher strikes with its own attack, along its heading or at
// the player as its strike turning says, then waits out its cooldown.
TEST_F(EnemyBehaviourTest, RusherStrikesByMember) {
    struct Case {
        int row;
        AttackImage image;
        int lifetime;
        int sound;
        int cooldown;
        bool aimsAtPlayer;
    };
    const Case cases[] = {
        {1, ATTACK_SMASH2, 5, 37, 120, false}, {4, ATTACK_BITE2, 10, 33, 60, false},
        {5, ATTACK_BITE1, 4, 46, 60, false},   {7, ATTACK_SMASH4, 20, 45, 240, true},
        {8, ATTACK_BITE2, 4, 46, 80, false},   {9, ATTACK_SMASH3, 30, 43, 50, true},
        {10, ATTACK_GAS, 40, 35, 180, false},  {24, ATTACK_BITE2, 4, 46, 80, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const int slot = PlaceBelow(c.row, 10);
        Enemy& enemy = enemies[slot];
        const double heading = enemy.angle + kPi / 2;  // turned away from the player
        enemy.angle = heading;
        ASSERT_EQ(LaunchesOver(1), 1) << "row " << c.row;
        const EnemyAttack& strike = LastLaunched();
        EXPECT_EQ(strike.imageHandle, kAttackImage + c.image) << "row " << c.row;
        EXPECT_EQ(strike.lifetime, c.lifetime) << "row " << c.row;
        EXPECT_EQ(strike.damage, enemy.attackDamage);
        EXPECT_TRUE(Requested(c.sound)) << "row " << c.row;
        EXPECT_EQ(enemy.actionTimer, c.cooldown) << "row " << c.row;
        const double expected = c.aimsAtPlayer ? AngleToPlayer(enemy) : heading;
        EXPECT_LE(std::fabs(DegreesFrom(strike, expected)), 1.5) << "row " << c.row;
        EXPECT_EQ(LaunchesOver(c.cooldown), 1) << "row " << c.row << " strikes again when the cooldown ends";
    }
}

TEST_F(EnemyBehaviourTest, ArcherClosesInThenFiresEveryTwentyOneFrames) {
    const int slot = PlaceBelow(2, 600);
    Enemy& enemy = enemies[slot];
    UpdateEnemies();
    EXPECT_DOUBLE_EQ(enemy.y, 960 - 0.6 * 1.5);
    enemy.y = 360 + 230;
    std::vector<int> shotFrames;
    for (int frame = 1; frame <= 50; ++frame) {
        if (LaunchesOver(1) == 1) shotFrames.push_back(frame);
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{1, 22, 43}));
    const EnemyAttack& arrow = LastLaunched();
    EXPECT_EQ(arrow.imageHandle, kAttackImage + ATTACK_BOW2);
    EXPECT_EQ(arrow.hitRadius, 10);
    EXPECT_EQ(arrow.damage, 240);
    EXPECT_TRUE(Requested(36));
}

// Behaviour 14 entering rocket range waits 60 frames; behaviour 3 already in
// range with its timer run out fires at once.
TEST_F(EnemyBehaviourTest, RocketeerLocksOnBeforeFiring) {
    struct Case {
        int row;
        double distance;
        int firstRocketFrame;
        double rocketSpeed;
        int cooldown;
    };
    const Case cases[] = {{14, 241, 61, 4.0, 120}, {3, 200, 1, 5.0, 220}};
    for (const Case& c : cases) {
        SetUp();
        const int slot = PlaceBelow(c.row, c.distance);
        int frame = 1;
        while (LaunchesOver(1) == 0 && frame < 500) ++frame;
        EXPECT_EQ(frame, c.firstRocketFrame) << "row " << c.row;
        const EnemyAttack& rocket = LastLaunched();
        EXPECT_EQ(rocket.imageHandle, kAttackImage + ATTACK_ROCKET);
        EXPECT_EQ(rocket.speed, c.rocketSpeed);
        EXPECT_EQ(rocket.lifetime, 60);
        EXPECT_TRUE(Requested(40));
        EXPECT_EQ(enemies[slot].actionTimer, c.cooldown);
    }
}

TEST_F(EnemyBehaviourTest, NeedlerStandsStillWhileItsZoneLasts) {
    const int slot = PlaceBelow(6, 40);
    Enemy& enemy = enemies[slot];
    ASSERT_EQ(LaunchesOver(1), 1);
    const EnemyAttack& zone = LastLaunched();
    EXPECT_EQ(zone.imageHandle, kAttackImage + ATTACK_NEEDLE);
    EXPECT_EQ(zone.speed, 0.0);
    EXPECT_EQ(zone.hitRadius, 60);
    EXPECT_EQ(zone.lifetime, 90);
    EXPECT_TRUE(Requested(44));
    player.y = 100;  // walks away
    EXPECT_EQ(LaunchesOver(100), 0);
    EXPECT_EQ(enemy.y, 400);
    UpdateEnemies();
    EXPECT_LT(enemy.y, 400);
}

// Ten minions asked into a pool with six free slots: six come, none overwrite.
TEST_F(EnemyBehaviourTest, BroodMotherReleasesMinionsIntoFreeSlots) {
    StartAs(2, 1, 3);
    const int mother = PlaceBelow(11, 100);
    EXPECT_EQ(enemies[mother].hp, 310 * 4);
    FillEnemyPool(0);
    for (int slot : {10, 20, 30, 40, 50, 60}) {
        enemies[slot].live = 0;
        enemies[slot].enemyClass = 2;
    }
    UpdateEnemies();
    EXPECT_EQ(CountLive(enemies), kEnemyCount);
    EXPECT_EQ(enemies[mother].actionTimer, 200);
    EXPECT_TRUE(Requested(47));
    for (int slot : {10, 20, 30, 40, 50, 60}) {
        const Enemy& minion = enemies[slot];
        EXPECT_TRUE(IsMinion(minion));
        EXPECT_EQ(minion.hp, 16) << "no level factor";
        EXPECT_EQ(minion.behaviour, 8);
        // Released at the mother's place; above her slot, each takes its first step this frame.
        EXPECT_LE(std::hypot(minion.x - enemies[mother].x, minion.y - enemies[mother].y), 0.6 + 1e-9);
        EXPECT_EQ(minion.enemyClass, 2) << "kept from the slot's last enemy";
    }
    EXPECT_EQ(spawn.spawnedTotal, 0);

    enemies[mother].actionTimer = 0;  // a full pool: the release still rests and sounds
    ForgetRequests();
    UpdateEnemies();
    EXPECT_EQ(enemies[mother].actionTimer, 200);
    EXPECT_TRUE(Requested(47));
}

TEST_F(EnemyBehaviourTest, LungerPassesASideSteppingPlayer) {
    const int slot = PlaceBelow(27, 240);
    Enemy& enemy = enemies[slot];
    UpdateEnemies();
    player.x = 740;  // side-steps out of the lunge
    while (enemy.y > 200) {
        ASSERT_EQ(LaunchesOver(1), 0);
        ASSERT_EQ(enemy.x, 640) << "the lunge keeps its heading";
    }
    EXPECT_EQ(CountLive(enemyAttacks), 0);
}

TEST_F(EnemyBehaviourTest, LungerSwingsAlongItsHeadingUpClose) {
    struct Case {
        int row;
        double distance;
        double swingSpeed;
        int hitRadius, lifetime;
    };
    const Case cases[] = {{27, 55, 2.0, 38, 30}, {15, 50, 4.0, 65, 12}};
    for (const Case& c : cases) {
        SetUp();
        const int slot = PlaceBelow(c.row, c.distance);
        enemies[slot].angle = 1.0;
        ASSERT_EQ(LaunchesOver(1), 1) << "row " << c.row;
        const EnemyAttack& swing = LastLaunched();
        EXPECT_EQ(swing.imageHandle, kAttackImage + ATTACK_SMASH1);
        EXPECT_EQ(swing.speed, c.swingSpeed);
        EXPECT_EQ(swing.hitRadius, c.hitRadius);
        EXPECT_EQ(swing.lifetime, c.lifetime);
        EXPECT_LE(std::fabs(DegreesFrom(swing, 1.0)), 1.5);
        EXPECT_TRUE(Requested(37));
        EXPECT_EQ(enemies[slot].actionTimer, 180);
    }
}

// Both Strafers shoot on their first frame, to the right and silently.
TEST_F(EnemyBehaviourTest, StraferFiresOnItsFirstFrame) {
    struct Case {
        int row;
        AttackImage image;
        double sideDegrees;
        int hitRadius;
    };
    const Case cases[] = {{18, ATTACK_BOW1, 45, 8}, {19, ATTACK_BOW2, 30, 10}};
    for (const Case& c : cases) {
        SetUp();
        const int slot = PlaceBelow(c.row, 300);
        const double facing = enemies[slot].angle;
        ASSERT_EQ(LaunchesOver(1), 1) << "row " << c.row;
        const EnemyAttack& arrow = LastLaunched();
        EXPECT_EQ(arrow.imageHandle, kAttackImage + c.image);
        EXPECT_EQ(arrow.hitRadius, c.hitRadius);
        EXPECT_NEAR(DegreesFrom(arrow, facing), c.sideDegrees, 1.5);
        EXPECT_TRUE(Requested(0));
        EXPECT_FALSE(Requested(36));
        EXPECT_EQ(enemies[slot].actionTimer, 200);
    }
}

// Behaviour 18 fires at timer 200, 170, 160, ... 10, 0 and again at 200 on
// re-arming: two right-hand shots in a row at the turn of the cycle.
TEST_F(EnemyBehaviourTest, StraferEighteenDoublesItsShotAtTheTurn) {
    const int slot = PlaceBelow(18, 300);
    Enemy& enemy = enemies[slot];
    EXPECT_EQ(LaunchesOver(200), 10);
    EXPECT_EQ(enemy.actionTimer, 1);
    ASSERT_EQ(LaunchesOver(1), 1);
    EXPECT_EQ(enemy.actionTimer, 0);
    EXPECT_NEAR(DegreesFrom(LastLaunched(), enemy.angle), 45, 1.5);
    ASSERT_EQ(LaunchesOver(1), 1);
    EXPECT_EQ(enemy.actionTimer, 200);
    EXPECT_NEAR(DegreesFrom(LastLaunched(), enemy.angle), 45, 1.5);
}

TEST_F(EnemyBehaviourTest, CommanderVolleysByRange) {
    struct Case {
        int row;
        double distance;
        int framesRun;
        int launches;
        AttackImage image;
        int damage;
    };
    const Case cases[] = {
        {28, 450, 60, 0, ATTACK_NULL, 0},     // out of sight: only turns
        {28, 300, 120, 6, ATTACK_BOW2, 0},    // side volleys every 20 frames
        {23, 300, 1, 1, ATTACK_ROCKET, 240},  // the stage boss's side shot is a rocket
        {23, 250, 30, 9, ATTACK_BOW2, 120},   // exactly 250: triples every 10 frames, half damage
        {28, 60, 1, 3, ATTACK_BOW1, 0},       // inside 70: stands and fires its triple
    };
    for (const Case& c : cases) {
        SetUp();
        const int slot = PlaceBelow(c.row, c.distance);
        Enemy& enemy = enemies[slot];
        enemy.speed = 0;  // hold the range
        enemy.angle = 2.0;
        EXPECT_EQ(LaunchesOver(c.framesRun), c.launches) << "row " << c.row << " at " << c.distance;
        EXPECT_DOUBLE_EQ(enemy.angle, AngleToPlayer(enemy));
        if (c.launches == 0) continue;
        EXPECT_EQ(LastLaunched().imageHandle, kAttackImage + c.image);
        EXPECT_EQ(LastLaunched().damage, c.damage);
    }
}

TEST_F(EnemyBehaviourTest, CommanderSideShotsAlternateAndTriplesFan) {
    const int slot = PlaceBelow(28, 300);
    Enemy& enemy = enemies[slot];
    enemy.speed = 0;
    std::vector<double> sides;
    for (int frame = 0; frame < 120; ++frame) {
        if (LaunchesOver(1) == 1) sides.push_back(DegreesFrom(LastLaunched(), enemy.angle));
    }
    ASSERT_EQ(sides.size(), 6u);
    for (size_t i = 0; i < sides.size(); ++i) EXPECT_NEAR(sides[i], i % 2 == 0 ? 45 : -45, 1.5) << "shot " << i;

    SetUp();
    const int close = PlaceBelow(28, 100);
    enemies[close].speed = 0;
    ASSERT_EQ(LaunchesOver(1), 3);
    const double aim = enemies[close].angle;
    EXPECT_NEAR(DegreesFrom(enemyAttacks[0], aim), 10, 1.5);
    EXPECT_NEAR(DegreesFrom(enemyAttacks[1], aim), 0, 1.5);
    EXPECT_NEAR(DegreesFrom(enemyAttacks[2], aim), -10, 1.5);
    EXPECT_TRUE(Requested(34));
}

}  // namespace
