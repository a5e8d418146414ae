// Every firing pattern, the rate check, the shot pool limits and the flight of
// shots and cases.
#include "battle_test_support.h"

#include <cmath>
#include <vector>

namespace {

using battle_test::BattleTest;

// Each test arms slot 0, sets the mouse button and steps frames, then reads the result from the
// shared pools of shots, flashes and cases. Where only the firing step runs, shots stay at their
// starting point, so a rise in the live count is the number fired.
class FiringTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SkipStartCaption();
        PointAt(640, 100);  // aim straight up
        player.aim = 0;
        SleepMilliseconds(2000);  // every weapon's interval has passed since the start
    }
    static void FireFrame() { Frame(FireCurrentWeapon); }
    // Makes a press edge: up in the previous frame, down in this one. Nothing here releases the
    // button, so a test that goes on running frames is holding it.
    static void Click() {
        input.leftPrev = 0;
        input.leftNow = 1;
    }
    // Fills every shot record but the last `leave` free ones.
    static void FillShotPool(int leave) {
        // With leave 5, records 0 to kShotCount - 6 become live and only the last five can take a
        // new shot.
        for (int i = 0; i < kShotCount - leave; ++i) shots[i].live = 1;
    }
    // Holds only for an aim straight up, which SetUp provides; the muzzle is then 27 above the
    // player's centre.
    static double MuzzleY() { return player.y - 27; }
};

TEST_F(FiringTest, AutomaticFiresWhileHeldAtMostOncePerInterval) {
    Arm(1, 30);  // 100 ms between shots
    Left(true);
    std::vector<int> shotTimes;
    for (int frame = 0; frame < 60; ++frame) {
        const int before = LiveShots();
        FireFrame();
        const int fired = LiveShots() - before;
        ASSERT_LE(fired, 1);
        if (fired) shotTimes.push_back(frameStartMs);
    }
    // With fewer than two times the loop below would compare nothing and still pass.
    ASSERT_GE(shotTimes.size(), 2u);
    for (size_t i = 1; i < shotTimes.size(); ++i) EXPECT_GE(shotTimes[i] - shotTimes[i - 1], 100);
    // Five frames are 85 ms, too short, and six are 102 ms, so shots fall on frames 1, 7, 13 and
    // so on to 55.
    EXPECT_EQ(shotTimes.size(), 10u);  // one every sixth 17-ms frame
    EXPECT_EQ(settings.shotsFired, 10);
    EXPECT_EQ(slots[0].magazine, 20);
}

TEST_F(FiringTest, SingleShotFiresOncePerClickHoweverLongItIsHeld) {
    Arm(9, 15);
    Click();
    FireFrame();
    Frames(60, FireCurrentWeapon);  // still held
    EXPECT_EQ(LiveShots(), 1);
    EXPECT_EQ(slots[0].magazine, 14);
    EXPECT_EQ(CountLive(muzzleFlashes), 1);
    EXPECT_EQ(CountLive(cartridgeCases), 1);
    EXPECT_FALSE(Requested(70 + 9));  // the sound belonged to the first frame
}

TEST_F(FiringTest, NewShotStartsAtTheMuzzleInsideTheWeaponsCone) {
    Arm(13, 10);  // weapon 13: 3 degrees of spread, pierce 1
    Click();
    FireFrame();
    const Shot& shot = shots[0];
    EXPECT_DOUBLE_EQ(shot.x, player.x);
    EXPECT_DOUBLE_EQ(shot.y, MuzzleY());
    EXPECT_EQ(shot.prevX, shot.x);
    EXPECT_EQ(shot.prevY, shot.y);
    // A cone of 3 degrees allows 1.5 degrees to each side of the aim, here angle 0; the tiny extra
    // term absorbs rounding.
    EXPECT_LE(std::fabs(shot.angle), 1.5 * 0.017453292519943295 + 1e-12);
    EXPECT_EQ(shot.pierce, 1);
    EXPECT_EQ(shot.damage, 42);
    EXPECT_EQ(shot.image, assets.shotImage[2]);
}

TEST_F(FiringTest, BurstLeavesOnFramesOneSevenAndThirteenAndBlocksReloading) {
    Arm(0, 30, 90);
    Click();
    std::vector<int> shotFrames;
    // Running on to frame 21 would expose a fourth shot, which at the same spacing would come on
    // frame 19.
    for (int frame = 1; frame <= 21; ++frame) {
        const int before = LiveShots();
        if (frame == 4) PressOnce(KEY_R);
        // The whole weapon update is stepped, not the firing step alone, because the test also
        // covers the reload key.
        Frame(UpdateWeapons);
        if (LiveShots() > before) shotFrames.push_back(frame);
        if (frame == 4) {
            EXPECT_EQ(slots[0].reloading, 0) << "reload during a burst";
        }
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{1, 7, 13}));
    EXPECT_EQ(player.burstStep, 0);
    EXPECT_EQ(slots[0].magazine, 27);
    EXPECT_EQ(settings.shotsFired, 3);
}

TEST_F(FiringTest, BurstEndsWhenTheMagazineRunsDry) {
    Arm(0, 2);
    Click();
    // The two rounds go on frames 1 and 7, and the third shot would be due on frame 13. Running 14
    // frames passes that point, where burstStep must return to 0 although the burst is incomplete.
    Frames(14, FireCurrentWeapon);
    EXPECT_EQ(LiveShots(), 2);
    EXPECT_EQ(slots[0].magazine, 0);
    EXPECT_EQ(player.burstStep, 0);
}

TEST_F(FiringTest, PumpShotgunSpendsOneRoundForTenPelletsAndDropsItsShellLater) {
    Arm(12, 8);
    Click();
    FireFrame();
    EXPECT_EQ(LiveShots(), 10);
    EXPECT_EQ(slots[0].magazine, 7);
    EXPECT_EQ(settings.shotsFired, 1);
    EXPECT_EQ(CountLive(muzzleFlashes), 1);
    EXPECT_EQ(CountLive(cartridgeCases), 0);
    // These are frames 2 to 35, up to 34 frames after the shot; the next FireFrame is the 35th, on
    // which the shell must appear.
    Frames(34, FireCurrentWeapon);
    EXPECT_EQ(CountLive(cartridgeCases), 0);
    FireFrame();
    EXPECT_EQ(CountLive(cartridgeCases), 1) << "35 frames after the shot";
    EXPECT_EQ(cartridgeCases[0].kind, 1);
}

TEST_F(FiringTest, PendingShellWaitsWhileTheShotgunIsPutAway) {
    Arm(12, 8);
    Click();
    FireFrame();
    // With the button up the other weapon cannot fire and add a case of its own, so a count of 0
    // speaks for the pending shell alone.
    Left(false);
    player.currentWeapon = 10;  // the other weapon in hand
    Frames(60, FireCurrentWeapon);
    EXPECT_EQ(CountLive(cartridgeCases), 0);
    EXPECT_EQ(player.pendingCase[0], 1);
}

TEST_F(FiringTest, KnivesFanOutAndStopWhenTheMagazineIsEmpty) {
    Arm(17, 2);
    Click();
    FireFrame();
    // Each knife takes a round and counts as a shot, so two rounds cut the fan to two knives, the
    // second turned by 5 degrees (0.0873 radians). Pellets and ring shots differ: a whole volley
    // costs one round.
    EXPECT_EQ(LiveShots(), 2);
    EXPECT_EQ(shots[0].angle, 0.0);
    EXPECT_EQ(shots[1].angle, 0.08726646259971647);
    EXPECT_EQ(slots[0].magazine, 0);
    EXPECT_EQ(settings.shotsFired, 2);
    EXPECT_TRUE(Requested(70 + 17));
    EXPECT_EQ(CountLive(muzzleFlashes), 0);
    EXPECT_EQ(CountLive(cartridgeCases), 0);
}

TEST_F(FiringTest, RingSendsThirtySixExplosiveShotsFromThePlayersCentre) {
    Arm(19, 12);
    Left(true);
    FireFrame();
    // Stops here on a wrong count, since the loop reads records 0 to 35 and relies on the ring
    // having filled them.
    ASSERT_EQ(LiveShots(), 36);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(shots[i].x, player.x);
        EXPECT_EQ(shots[i].y, player.y);
        EXPECT_EQ(shots[i].explosive, 1);
        // 36 x k radians plus a jitter of at most 15 degrees either way.
        EXPECT_LE(std::fabs(shots[i].angle - 36.0 * i), 15 * 0.017453292519943295 + 1e-9);
    }
    EXPECT_EQ(slots[0].magazine, 11);
    EXPECT_EQ(settings.shotsFired, 1);
    EXPECT_EQ(CountLive(muzzleFlashes), 0);
    EXPECT_EQ(CountLive(cartridgeCases), 1);
}

// A damaged Save.dat may hold the largest count: every way of firing stops there.
TEST_F(FiringTest, ShotsFiredSaturatesOnEveryFiringPattern) {
    struct Case {
        const char* pattern;
        int weapon;
    } cases[] = {{"single", 9}, {"pump shotgun", 12}, {"knives", 17}, {"ring", 19}};
    for (const Case& c : cases) {
        Arm(c.weapon, 8);
        // One more increment from here would overflow a signed 32-bit integer, so each pattern has
        // to check before it counts.
        settings.shotsFired = INT32_MAX;
        // Empties the pool so that shots from the previous pattern cannot satisfy the check that
        // this one fired.
        for (Shot& shot : shots) shot.live = 0;
        Click();
        SleepMilliseconds(2000);
        FireFrame();
        EXPECT_GT(LiveShots(), 0) << c.pattern;
        EXPECT_EQ(settings.shotsFired, INT32_MAX) << c.pattern;
    }
}

TEST_F(FiringTest, FullShotPoolLosesShotsButKeepsTheRounds) {
    struct Case {
        int weapon;
        bool held;
        int freeRecords, wantShots, wantMagazine;
    } cases[] = {
        {1, true, 0, 0, 10},    // the interval is used up, no round spent
        {12, false, 5, 5, 10},  // five pellets fly, no round, no flash
        {19, true, 20, 20, 10},
    };
    for (const Case& c : cases) {
        ClearShots();
        ClearEffects();
        // Clears the time stamp left by the previous case, whose interval could otherwise keep
        // this weapon from firing.
        player.lastShotMs = 0;
        Arm(c.weapon, 10);
        FillShotPool(c.freeRecords);
        const int before = LiveShots();
        if (c.held) {
            Left(true);
            // Marks the button as already down in the previous frame, so the weapon has to fire on
            // the hold and not on a press edge.
            input.leftPrev = 1;
        } else {
            Click();
        }
        FireFrame();
        EXPECT_EQ(LiveShots() - before, c.wantShots) << "weapon " << c.weapon;
        EXPECT_EQ(slots[0].magazine, c.wantMagazine) << "weapon " << c.weapon;
        EXPECT_EQ(CountLive(muzzleFlashes), 0) << "weapon " << c.weapon;
        // The stamp is the start of the frame just run, and the clock has since moved on by one
        // frame. It is set even when no record was free.
        EXPECT_EQ(player.lastShotMs, NowMilliseconds() - battle_test::kFrameMs) << "weapon " << c.weapon;
        // Releases the button and steps the input, so the next case does not inherit a held
        // button.
        Left(false);
        NextInput();
    }
    EXPECT_EQ(settings.shotsFired, 0);
}

TEST_F(FiringTest, ClickOnAnEmptyMagazineOnlyClicks) {
    Arm(9, 0, 30);
    Click();
    FireFrame();
    EXPECT_TRUE(Requested(8));
    EXPECT_EQ(LiveShots(), 0);
    EXPECT_EQ(slots[0].reloading, 0);
}

TEST_F(FiringTest, ShotsLeaveOnlyBeyondTheScreenEdge) {
    // A shot moves 20 per frame, with angle 0 pointing up and half pi pointing right. From x 1261
    // it reaches 1281 and is removed; from y 20 it reaches 0, which still counts as on screen, and
    // from y 19 it reaches -1.
    struct Case {
        double x, y, angle;
        bool stays;
    } cases[] = {
        {1260, 360, 0.5 * 3.14159265358979323846, true},  // lands on x 1280 exactly
        {1261, 360, 0.5 * 3.14159265358979323846, false},
        {640, 20, 0, true},
        {640, 19, 0, false},
    };
    for (const Case& c : cases) {
        shots[0] = Shot{1, 0, c.x, c.y, c.x, c.y, c.angle, 0, 0, 0};
        MoveShots();
        EXPECT_EQ(shots[0].live == 1, c.stays) << c.x << ", " << c.y;
        EXPECT_EQ(shots[0].prevX, c.x);
    }
}

TEST_F(FiringTest, CasesSlideWhileYoungThenLieStillAndExpire) {
    // Sliding depends on the life left: starting 5 lower gives 5 fewer sliding frames, and both
    // rows stop at the same point, 440 - 13 = 435 - 8 = 427.
    struct Case {
        int life, slideFrames;
    } cases[] = {{440, 13}, {435, 8}};
    for (const Case& c : cases) {
        cartridgeCases[0] = CartridgeCase{1, 100, 100, c.life, 0.5 * 3.14159265358979323846, 0, 0};
        int slid = 0;
        double lastX = 100;
        // Only MoveCases can end this loop, by clearing live when the life runs out; a case that
        // never expired would hang the test.
        while (cartridgeCases[0].live == 1) {
            MoveCases();
            if (cartridgeCases[0].x != lastX) ++slid;
            lastX = cartridgeCases[0].x;
        }
        EXPECT_EQ(slid, c.slideFrames) << "life " << c.life;
        // Three pixels to the right per sliding frame: 100 + 39 = 139 for the first row and 124
        // for the second.
        EXPECT_EQ(cartridgeCases[0].x, 100 + 3.0 * c.slideFrames);
    }
}

}  // namespace
