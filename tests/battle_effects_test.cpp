// The visual effect pools: capacities and the values each insert sets.
#include "battle_test_support.h"

#include <cmath>

namespace {

using battle_test::BattleTest;

// Radians in one degree, used to turn stored angles back into degrees.
constexpr double kDegree = 0.017453292519943295;

using EffectsTest = BattleTest;

TEST_F(EffectsTest, FullPoolsDropTheInsertAndKeepTheirRecords) {
    struct Case {
        const char* pool;
        int capacity;
        // Plain function pointers are enough, since the lambdas capture nothing and work on the
        // global pools.
        void (*insert)();
        int (*live)();
    } cases[] = {
        {"blood stains", 64, [] { SpawnBloodStain(1, 1, 0); }, [] { return CountLive(bloodStains); }},
        {"scorch marks", 128, [] { SpawnScorchMark(1, 1, 0); }, [] { return CountLive(scorchMarks); }},
        {"muzzle flashes", 16, [] { SpawnMuzzleFlash(); }, [] { return CountLive(muzzleFlashes); }},
        {"cartridge cases", 256, [] { SpawnCartridgeCase(0); }, [] { return CountLive(cartridgeCases); }},
        {"time labels", 64, [] { SpawnTimeBonusLabel(1, 1, 0); }, [] { return CountLive(timeBonusLabels); }},
    };
    for (const Case& c : cases) {
        // One insert more than the pool holds. The extra one must vanish without raising the live
        // count or overwriting a record.
        for (int i = 0; i < c.capacity + 1; ++i) c.insert();
        EXPECT_EQ(c.live(), c.capacity) << c.pool;
    }
    // With the pool full, record 10 is the one free place, so the next insert has to land there.
    // Rounding down would give -4 for -3.9, while truncation gives -3.
    bloodStains[10].live = 0;
    SpawnBloodStain(77.9, -3.9, 0);
    EXPECT_EQ(bloodStains[10].x, 77) << "the freed record is reused, truncated toward zero";
    EXPECT_EQ(bloodStains[10].y, -3);
    EXPECT_EQ(bloodStains[10].life, 855);
}

TEST_F(EffectsTest, StainsAtOnePointTurnIndependently) {
    for (int i = 0; i < 8; ++i) SpawnBloodStain(100, 100, 1.0);
    bool differ = false;
    for (int i = 0; i < 8; ++i) {
        // The turn added to the given angle, in degrees. It must be a whole number from 0 to 179,
        // with a little room for rounding.
        const double turn = (bloodStains[i].angle - 1.0) / kDegree;
        EXPECT_GE(turn, -1e-9);
        EXPECT_LE(turn, 179 + 1e-9);
        EXPECT_NEAR(turn, std::round(turn), 1e-6);
        // Two stains may draw the same turn by chance, so one that differs from the first is
        // enough.
        differ |= bloodStains[i].angle != bloodStains[0].angle;
    }
    EXPECT_TRUE(differ);
}

TEST_F(EffectsTest, FlashTakesEachColumnFromItsOwnRow) {
    for (int i = 0; i < 16; ++i) SpawnMuzzleFlash();
    for (const MuzzleFlash& flash : muzzleFlashes) {
        EXPECT_EQ(flash.age, 0);
        EXPECT_EQ(flash.scale, 1.0f);
        for (int k = 0; k < 3; ++k) {
            // The 15 frames lie in rows of three, so the remainder by 3 is the column. Frames 3,
            // 10 and 8 would pass: columns 0, 1 and 2 from rows 1, 3 and 2.
            EXPECT_EQ(flash.frames[k] % 3, k);
            EXPECT_LT(flash.frames[k], 15);
        }
    }
}

TEST_F(EffectsTest, CaseLeavesTwentyPixelsAheadAndDriftsBackRight) {
    player.x = 500;
    player.y = 400;
    player.aim = 0.5 * 3.14159265358979323846;  // facing right
    for (int i = 0; i < 50; ++i) SpawnCartridgeCase(1);
    for (int i = 0; i < 50; ++i) {
        const CartridgeCase& shell = cartridgeCases[i];
        EXPECT_DOUBLE_EQ(shell.x, 520);
        EXPECT_NEAR(shell.y, 400, 1e-9);
        EXPECT_GE(shell.life, 435);
        EXPECT_LE(shell.life, 440);
        // 1.9198621771937625 is 110 degrees. The drift angle is the aim plus 110 degrees less a
        // spread of 0 to 40, so it lies 70 to 110 degrees past the aim.
        const double drift = (player.aim + 1.9198621771937625 - shell.driftAngle) / kDegree;
        EXPECT_GE(drift, -1e-9);
        EXPECT_LE(drift, 40 + 1e-9);
        EXPECT_LE(shell.spin, 360 * kDegree + 1e-12);
        EXPECT_EQ(shell.kind, 1);
    }
}

TEST_F(EffectsTest, TimeLabelShowsItsKindsFrame) {
    for (int kind = 0; kind < 4; ++kind) {
        SpawnTimeBonusLabel(300.7, 200.2, kind);
        // The pool fills from record 0, so in this test the record's index equals the kind.
        EXPECT_EQ(timeBonusLabels[kind].image, assets.Particle_sec[kind]);
        EXPECT_EQ(timeBonusLabels[kind].startY, 200);
        EXPECT_EQ(timeBonusLabels[kind].x, 300);
    }
    SpawnTimeBonusLabel(0, 0, 4);
    EXPECT_EQ(timeBonusLabels[4].image, -1) << "no frame beyond the sheet";
}

}  // namespace
