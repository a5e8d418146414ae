// Shot hits, explosions, kills, combo and score.
#include <climits>
#include <cmath>

#include "combat_fixture.h"

namespace {

using combat_test::CombatTest;
using combat_test::kLabelImage;

// Drives the combat code frame by frame through the global pools and checks what is left in them.
// Tests place enemies, shots or explosions directly, then call ResolveShotHits(),
// UpdateExplosions(), UpdateTimeBonusLabels() or CreditKill() a chosen number of times. An
// explosive shot deals no damage itself but leaves an explosion, whose damage comes later from
// UpdateExplosions(). Kills pass into battle, spawn and settings, which hold combo, score, time
// and counters. Pool order decides who is hit and credited first, so the order of PlaceEnemy()
// calls is part of a test.
class HitsTest : public CombatTest {
protected:
    static Shot& AddShot(double prevX, double prevY, double x, double y, int damage, int pierce = 0) {
        // The entry comes straight from the pool, so there must be a free one. The returned
        // reference stays tied to that entry, which lets a test read live after the hit test has
        // run.
        Shot& shot = *FirstFree(shots);
        shot = Shot{};
        shot.live = 1;
        shot.prevX = prevX;
        shot.prevY = prevY;
        shot.x = x;
        shot.y = y;
        shot.damage = damage;
        shot.pierce = pierce;
        return shot;
    }

    // A shot flying on by its own step, as the shot flight moves it.
    static void FlyOn(Shot& shot, double dx, double dy) {
        // The old position must be saved before x and y move. Each new segment then starts where
        // the last one ended, and no enemy can fall into a gap between frames.
        shot.prevX = shot.x;
        shot.prevY = shot.y;
        shot.x += dx;
        shot.y += dy;
    }

    static void RunExplosionFrames(int frames) {
        // Only explosions advance here. TakeEnemyAttacks() is not run, so damage meant for the
        // player is not taken off health.
        for (int i = 0; i < frames; ++i) UpdateExplosions();
    }
};

TEST_F(HitsTest, SegmentHitsCircleInSinglePrecision) {
    struct Case {
        float x1, y1, x2, y2, cx, cy;
        bool hit;
        const char* what;
    };
    // The radius is 15 throughout. In the third case both ends are about 33 px from the centre,
    // but the path passes 14 px from it, so only the test between the ends finds the hit. In the
    // fifth the endless line would pass at 10 px, yet the nearest end is 22.4 px away, so it
    // misses. A shot at its muzzle has a segment of zero length: 10 px away hits, 16 px misses.
    const Case cases[] = {
        {0, 0, 100, 0, 0, 15, true, "start point exactly at the radius"},
        {0, 0, 100, 0, 100, -15, true, "end point exactly at the radius"},
        {0, 30, 0, -30, 14, 0, true, "crossed between the ends"},
        {0, 30, 0, -30, 15.5f, 0, false, "passed just outside the radius"},
        {0, 0, 100, 0, 120, 10, false, "beyond the end point"},
        {0, 0, 100, 0, -20, 5, false, "behind the start point"},
        {50, 50, 50, 50, 60, 50, true, "a shot still at its muzzle: end tests only"},
        {50, 50, 50, 50, 50, 66, false, "a muzzle point out of reach"},
        {-40, -40, 40, 40, 10, -10, true, "diagonal pass at 14.1 px"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, 15), c.hit) << c.what;
    }
}

TEST_F(HitsTest, WithinDistanceIncludesTheRange) {
    // Offsets of 15 and 20 give a distance of exactly 25, which still counts as within. At 20.001
    // the distance is just over 25.
    EXPECT_TRUE(WithinDistance(25, 0, 0, 15, 20));
    EXPECT_FALSE(WithinDistance(25, 0, 0, 15, 20.001));
}

TEST_F(HitsTest, ShotCrossingBetweenFramesHitsAndStuns) {
    const int slot = PlaceEnemy(26, 500, 300);
    // Both ends lie about 41 px from the enemy, while the path runs straight through its centre.
    Shot& shot = AddShot(490, 340, 510, 260, 30);
    ResolveShotHits();
    const Enemy& enemy = enemies[slot];
    EXPECT_EQ(enemy.hp, 100);
    EXPECT_EQ(enemy.hitStunned, 1);
    // Only the range of the mark is fixed: up to one full turn on from the enemy's own angle, with
    // 1e-9 to spare for rounding.
    EXPECT_GE(enemy.hitMarkAngle, enemy.angle);
    EXPECT_LE(enemy.hitMarkAngle, enemy.angle + 2 * kPi + 1e-9);
    EXPECT_EQ(shot.live, 0);
    EXPECT_TRUE(Requested(41));
    EXPECT_EQ(battle.hitRecentlyTimer, 5);
}

TEST_F(HitsTest, TenPelletsOfOneBlastAllHit) {
    const int slot = PlaceEnemy(28, 500, 300);
    // All ten pellets are resolved in one call, so the stun from the first must not shield the
    // enemy from the other nine: 10 times 12 is 120 off 350.
    for (int pellet = 0; pellet < 10; ++pellet) AddShot(500 - pellet, 330, 500 + pellet, 290, 12);
    ResolveShotHits();
    EXPECT_EQ(enemies[slot].hp, 350 - 120);
    EXPECT_EQ(CountLive(shots), 0);
}

// Frames 1..4 after a hit a shot flies through; on the fifth the enemy update
// has cleared the stun before the hit test runs.
TEST_F(HitsTest, ShotsPassThroughForFourFramesAfterAHit) {
    const int slot = PlaceEnemy(28, 500, 300);
    AddShot(500, 330, 500, 290, 10);
    ResolveShotHits();
    ASSERT_EQ(enemies[slot].hp, 340);
    for (int frame = 1; frame <= 5; ++frame) {
        // The shot that flew through on the last frame is still live and has to go, or the count
        // on frame 5 would not come from one shot. UpdateEnemies() must run before the hit test,
        // as it is what ends the stun.
        ClearShots();
        UpdateEnemies();
        Shot& shot = AddShot(500, 330, 500, 290, 10);
        ResolveShotHits();
        const bool hit = frame == 5;
        EXPECT_EQ(enemies[slot].hp, hit ? 330 : 340) << "frame " << frame;
        EXPECT_EQ(shot.live, hit ? 0 : 1) << "frame " << frame;
    }
}

TEST_F(HitsTest, PierceTwoHitsThreeEnemiesThenEnds) {
    const int first = PlaceEnemy(28, 200, 300);
    const int second = PlaceEnemy(28, 300, 300);
    const int third = PlaceEnemy(28, 400, 300);
    // The steps cover x 150 to 250, 250 to 350 and 350 to 450, one enemy in each. Two hits use up
    // the pierce of 2 and the third ends the shot.
    Shot& shot = AddShot(150, 300, 250, 300, 10, 2);
    for (int frame = 0; frame < 3; ++frame) {
        ResolveShotHits();
        FlyOn(shot, 100, 0);
    }
    EXPECT_EQ(enemies[first].hp, 340);
    EXPECT_EQ(enemies[second].hp, 340);
    EXPECT_EQ(enemies[third].hp, 340);
    EXPECT_EQ(shot.live, 0);
}

TEST_F(HitsTest, FirstEnemyInPoolOrderTakesTheShot) {
    // The farther enemy is placed first on purpose. The one segment crosses both, and the shot
    // goes to the earlier pool entry, not to the enemy it would reach first.
    const int farther = PlaceEnemy(28, 400, 300);
    const int nearer = PlaceEnemy(28, 300, 300);
    AddShot(250, 300, 450, 300, 10);
    ResolveShotHits();
    EXPECT_EQ(enemies[farther].hp, 340);
    EXPECT_EQ(enemies[nearer].hp, 350);
}

TEST_F(HitsTest, DyingEnemyNoLongerStopsShots) {
    const int dying = PlaceEnemy(28, 300, 300);
    enemies[dying].hp = 0;
    const int behind = PlaceEnemy(28, 400, 300);
    AddShot(250, 300, 450, 300, 10);
    ResolveShotHits();
    EXPECT_EQ(enemies[dying].hp, 0);
    EXPECT_EQ(enemies[behind].hp, 340);
}

TEST_F(HitsTest, ExplosiveShotBlastsInsteadOfStriking) {
    const int slot = PlaceEnemy(28, 500, 300);
    // The blast is centred on the shot's end point, 500, 295, and not on the enemy. It takes over
    // the shot's angle and damage, and the enemy keeps all 350 hit points until explosions are
    // updated.
    Shot& shot = AddShot(500, 330, 500, 295, 200);
    shot.explosive = 1;
    shot.angle = 0.5;
    ResolveShotHits();
    EXPECT_EQ(enemies[slot].hp, 350);
    EXPECT_EQ(enemies[slot].hitStunned, 0);
    EXPECT_EQ(shot.live, 0);
    ASSERT_EQ(explosions[0].live, 1);
    EXPECT_EQ(explosions[0].x, 500);
    EXPECT_EQ(explosions[0].y, 295);
    EXPECT_EQ(explosions[0].angle, 0.5);
    EXPECT_EQ(explosions[0].damage, 200);
    EXPECT_EQ(explosions[0].fromEnemy, 0);
    EXPECT_EQ(battle.hitRecentlyTimer, 5);
}

TEST_F(HitsTest, OnlyPositionOneSkillDoublesShotDamage) {
    struct Case {
        int positionClass;
        uint8_t skillRunning;
        int hpLeft;
    };
    const Case cases[] = {{1, 1, 330}, {1, 0, 340}, {2, 1, 340}};
    for (const Case& c : cases) {
        // Every case needs a fresh start, or the enemy, stun and combo of the case before would
        // carry over.
        SetUp();
        player.positionClass = c.positionClass;
        player.skillRunning = c.skillRunning;
        const int slot = PlaceEnemy(28, 500, 300);
        AddShot(500, 330, 500, 290, 10);
        ResolveShotHits();
        EXPECT_EQ(enemies[slot].hp, c.hpLeft) << "class " << c.positionClass << " skill " << int(c.skillRunning);
    }
}

TEST_F(HitsTest, ComboLapsesUnlessTheSkillHoldsIt) {
    battle.combo = 7;
    // A timer of 2 lasts two calls with the combo intact; the third call finds it run out and
    // clears the combo.
    battle.comboTimer = 2;
    ResolveShotHits();
    ResolveShotHits();
    EXPECT_EQ(battle.combo, 7);
    ResolveShotHits();
    EXPECT_EQ(battle.combo, 0);

    battle.combo = 7;
    battle.comboTimer = 1;
    player.skillRunning = 1;
    // The running skill does more than freeze the timer: it starts at 1 and is found at 300
    // afterwards.
    for (int frame = 0; frame < 1000; ++frame) ResolveShotHits();
    EXPECT_EQ(battle.comboTimer, 300);
    EXPECT_EQ(battle.combo, 7);
}

TEST_F(HitsTest, HitIndicatorShowsForFiveFrames) {
    battle.hitRecentlyTimer = 5;
    for (int frame = 1; frame <= 6; ++frame) {
        ResolveShotHits();
        EXPECT_EQ(battle.hitRecently, frame <= 5 ? 1 : 0) << "frame " << frame;
    }
}

// A 1250-point enemy (row 1) killed with the combo standing before the kill.
TEST_F(HitsTest, KillPointsFollowTheComboMultiplier) {
    struct Case {
        float comboBefore;
        uint8_t skillRunning;
        int points;
        float comboAfter;
    };
    // The multiplier is chosen by the combo after the kill is counted: 4 before becomes 5, which
    // earns 1.5 times 1250, or 1875. The steps seen here are 1.5 at 5, 2 at 10, 3 at 20, 4 at 50,
    // 5 at 80 and 10 at 100. A running skill adds 500 in the fourth case. The combo itself stops
    // at 999.
    const Case cases[] = {
        {0, 0, 1250, 1},   {3, 0, 1250, 4},     {4, 0, 1875, 5},      {4, 1, 2375, 5},
        {8, 0, 1875, 9},   {9, 0, 2500, 10},    {19, 0, 3750, 20},    {49, 0, 5000, 50},
        {79, 0, 6250, 80}, {99, 0, 12500, 100}, {998, 0, 12500, 999}, {999, 0, 12500, 999},
    };
    for (const Case& c : cases) {
        SetUp();
        battle.combo = c.comboBefore;
        player.skillRunning = c.skillRunning;
        CreditKill(PlaceEnemy(1, 300, 300));
        EXPECT_EQ(battle.score, c.points) << "combo before " << c.comboBefore;
        EXPECT_EQ(battle.combo, c.comboAfter) << "combo before " << c.comboBefore;
        EXPECT_EQ(battle.comboTimer, 300);
    }
}

TEST_F(HitsTest, KillsBuyTimeByClassWithALabel) {
    struct Case {
        int row;
        float seconds;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 5}, {3, 10}};
    for (const Case& c : cases) {
        SetUp();
        // The fractions are there to show that the label's place is cut to whole pixels, 300 and
        // 200, and not rounded.
        CreditKill(PlaceEnemy(c.row, 300.7, 200.9));
        const int enemyClass = enemyTypes[c.row].enemyClass;
        EXPECT_EQ(battle.timeLeft, 30 + c.seconds) << "class " << enemyClass;
        EXPECT_EQ(battle.killCount, 1);
        EXPECT_EQ(settings.lifetimeKills, 1);
        ASSERT_EQ(timeBonusLabels[0].live, 1);
        EXPECT_EQ(timeBonusLabels[0].x, 300);
        EXPECT_EQ(timeBonusLabels[0].y, 200);
        EXPECT_EQ(timeBonusLabels[0].image, kLabelImage + enemyClass);
    }
}

TEST_F(HitsTest, MinionFeedsOnlyComboAndScore) {
    const int mother = PlaceEnemy(11, 300, 300);
    SpawnMinions(mother);
    // The first minion sits in the entry right after its mother.
    CreditKill(mother + 1);
    EXPECT_EQ(battle.combo, 1);
    EXPECT_EQ(battle.score, 10);
    EXPECT_EQ(battle.killCount, 0);
    EXPECT_EQ(battle.timeLeft, 30);
    EXPECT_EQ(settings.lifetimeKills, 0);
    EXPECT_EQ(CountLive(timeBonusLabels), 0);
}

TEST_F(HitsTest, ScoreAndLifetimeKillsSaturate) {
    battle.score = 9999000;
    settings.lifetimeKills = INT_MAX;  // as a damaged Save.dat might hold
    // One more lifetime kill would overflow the int, so the counter has to stay where it is, while
    // the score stops at seven nines.
    CreditKill(PlaceEnemy(3, 300, 300));
    EXPECT_EQ(battle.score, 9999999);
    EXPECT_EQ(settings.lifetimeKills, INT_MAX);
}

TEST_F(HitsTest, ExplosionScorchesAtEightAndEndsAtThirty) {
    SpawnExplosion(400.5, 300.5, 1.0, 100, 0);
    EXPECT_TRUE(Requested(100));
    // The runs add up to 7, 8, 29 and 30 frames, one on each side of both limits.
    RunExplosionFrames(7);
    EXPECT_EQ(CountLive(scorchMarks), 0);
    RunExplosionFrames(1);
    ASSERT_EQ(CountLive(scorchMarks), 1);
    EXPECT_EQ(scorchMarks[0].x, 400);
    RunExplosionFrames(21);
    EXPECT_EQ(explosions[0].live, 1);
    EXPECT_EQ(explosions[0].age, 29);
    RunExplosionFrames(1);
    EXPECT_EQ(explosions[0].live, 0);
}

TEST_F(HitsTest, FullExplosionPoolDropsSilently) {
    for (int i = 0; i < kExplosionCount; ++i) SpawnExplosion(0, 0, 0, 1, 0);
    // Filling the pool made requests of its own. They must be forgotten first, or the check below
    // would see those and not the dropped explosion's.
    ForgetRequests();
    SpawnExplosion(100, 100, 0, 300, 0);
    EXPECT_FALSE(Requested(100));
    EXPECT_EQ(CountLive(explosions), kExplosionCount);
}

// A rocket of damage 240 bursting beside the player: 8 health on each of 30
// frames, 12 hit points off every enemy within 65 px, and a kill refunded.
TEST_F(HitsTest, EnemyRocketBlastHurtsPlayerAndRefundsItsKills) {
    // Distances from the burst at 650, 360 are 40 px for near, 50 for weak and 66 for outside, one
    // pixel out of reach.
    const int near = PlaceEnemy(2, 650, 400);
    const int weak = PlaceEnemy(1, 600, 360);
    enemies[weak].hp = 12;
    const int outside = PlaceEnemy(2, 716, 360);
    spawn.spawnedTotal = 10;
    spawn.spawnedByClass[1] = 4;
    SpawnExplosion(650, 360, 0, 240, 1);
    int hurtFrames = 0;
    // Sixty frames run well past the 30 hurting ones, so the count also proves that the damage
    // stops. In all, 30 times 8 is 240, which leaves 960 of 1200.
    for (int frame = 0; frame < 60; ++frame) {
        const float before = player.health;
        TakeEnemyAttacks();
        UpdateExplosions();
        if (player.health != before) {
            ++hurtFrames;
            EXPECT_EQ(before - player.health, 8.0f);
        }
    }
    EXPECT_EQ(hurtFrames, 30);
    EXPECT_EQ(player.health, 960.0f);
    EXPECT_EQ(enemies[near].hp, 78);
    EXPECT_EQ(enemies[outside].hp, 90);
    EXPECT_EQ(enemies[weak].hp, 0);
    // An enemy killed by its own side's blast is taken off the spawn counters and earns the player
    // neither kill nor score.
    EXPECT_EQ(spawn.spawnedTotal, 9);
    EXPECT_EQ(spawn.spawnedByClass[1], 3);
    EXPECT_EQ(battle.killCount, 0);
    EXPECT_EQ(battle.score, 0);
}

TEST_F(HitsTest, EnemyBlastSparesAPlayerAlreadyHurting) {
    // A hurtFrame above zero means an earlier hit is still being taken. The blast must neither add
    // damage to it nor restart its count.
    player.hurtFrame = 3;
    SpawnExplosion(640, 360, 0, 240, 1);
    RunExplosionFrames(10);
    EXPECT_EQ(player.hurtPerFrame, 0.0f);
    EXPECT_EQ(player.hurtFrame, 3);
}

// An air-strike bomb kills every tutorial enemy of up to 300 hit points in
// reach, crediting each in pool order: the fifth kill earns 1.5 times. A
// second bomb in the same frame finishes the boss and credits nobody twice.
TEST_F(HitsTest, BombCreditsItsKillsInPoolOrder) {
    const int rows[] = {25, 27, 26, 25, 27};
    for (int row : rows) PlaceEnemy(row, 400, 340);
    const int boss = PlaceEnemy(28, 440, 300);
    enemies[boss].hitStunFrames = 3;  // blasts ignore the stun
    const int away = PlaceEnemy(25, 466, 300);
    SpawnExplosion(400, 300, 0, 300, 0);
    RunExplosionFrames(10);
    EXPECT_EQ(battle.killCount, 5);
    EXPECT_EQ(battle.combo, 5);
    // The fifth kill brings the combo to 5, so its 50000 points become 75000.
    EXPECT_EQ(battle.score, 10000 + 50000 + 25000 + 10000 + 75000);
    EXPECT_EQ(battle.timeLeft, 30 + 1 + 2 + 5 + 1 + 2);
    EXPECT_EQ(enemies[boss].hp, 50);

    SpawnExplosion(400, 300, 0, 300, 0);
    RunExplosionFrames(10);
    EXPECT_EQ(battle.killCount, 6);
    // The five dead enemies are still within reach of this bomb, but only the boss adds to the
    // count: 100000 points at combo 6, times 1.5.
    EXPECT_EQ(battle.score, 170000 + 150000);
    EXPECT_EQ(enemies[away].hp, 40);
    EXPECT_EQ(player.health, kMaxHealth);
}

TEST_F(HitsTest, TimeBonusLabelRisesFiftyPixelsInSixtyFrames) {
    timeBonusLabels[0] = TimeBonusLabel{1, 100, 300, 300, 0, 0};
    for (int frame = 1; frame <= 60; ++frame) UpdateTimeBonusLabels();
    EXPECT_EQ(timeBonusLabels[0].live, 1);
    // The first update uses angle zero, so the 60th uses 59 steps of 1.5 degrees. The 61st reaches
    // 90 degrees, where the sine is 1: the label stands at 300 - 50 = 250 and ends.
    EXPECT_EQ(timeBonusLabels[0].y, static_cast<int>(300 - 50 * std::sin(59 * 0.02617993877991494)));
    UpdateTimeBonusLabels();
    EXPECT_EQ(timeBonusLabels[0].y, 250);
    EXPECT_EQ(timeBonusLabels[0].live, 0);
}

}  // namespace
