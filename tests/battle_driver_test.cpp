// The battle's start, its frame driver, the clock and the captions that end it.
#include "battle_test_support.h"

#include "battle/hits.h"

namespace {

using battle_test::BattleTest;

// Sets up the driver tests on a field cleared by NoEnemies(), so what changes comes from the
// clock, the captions and the input. The base SetUp() must run first, because it would otherwise
// be hidden by this override.
class DriverTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        NoEnemies();
    }
};

TEST_F(DriverTest, StartBattleSetsEveryStartValue) {
    // Leftovers of an earlier battle. Each differs from the value expected after the start, so a
    // field that StartBattle() leaves alone shows up, as skillWasRunning is meant to.
    battle.killCount = 9;
    battle.combo = 3;
    battle.dropThreshold = 7;
    settings.unlockLocked[3] = 1;
    player.skillWasRunning = 1;
    shots[5].live = 1;
    airstrikeMarkers[2].live = 1;
    SpawnBloodStain(10, 10, 0);
    StartBattle(2, 4, 3, 1, 200, 30);
    EXPECT_EQ(battle.stage, 2);
    EXPECT_EQ(battle.musicIndex, 6);
    EXPECT_EQ(battle.level, 3);
    EXPECT_EQ(battle.dropThreshold, 100);
    EXPECT_EQ(battle.mode, 1);
    EXPECT_EQ(battle.enemyTotal, 200);
    EXPECT_EQ(battle.timeLeft, 30.0f);
    EXPECT_EQ(battle.killCount, 0);
    EXPECT_EQ(battle.combo, 0.0f);
    EXPECT_EQ(battle.unlockAtStart[3], 1);
    EXPECT_EQ(player.positionClass, 2);
    EXPECT_EQ(player.health, 1200.0f);
    EXPECT_EQ(player.skillGauge, 600.0f);
    EXPECT_EQ(player.skillWasRunning, 1) << "kept across battles";
    EXPECT_EQ(player.x, 640);
    EXPECT_EQ(player.y, 360);
    EXPECT_EQ(slots[1].weapon, 12);
    EXPECT_EQ(slots[1].reserve, 24);
    EXPECT_EQ(shots[5].live, 0);
    EXPECT_EQ(airstrikeMarkers[2].live, 0);
    EXPECT_EQ(CountLive(bloodStains), 0);
    EXPECT_EQ(cutInAlpha, 255);
    EXPECT_EQ(startCutInActive, 1);

    // Level 9 has no threshold of its own, so the 100 seen here is still the one level 3 set
    // above.
    StartBattle(2, 4, 9, 1, 200, 30);
    EXPECT_EQ(battle.dropThreshold, 100) << "an unknown level leaves it";
}

TEST_F(DriverTest, FirstFrameFadesInAndStartsTheCaption) {
    Frame();
    EXPECT_EQ(FadeLevel, 5);
    EXPECT_EQ(battle.deathCountdown, 315);
    EXPECT_EQ(cutInAlpha, 254);
    EXPECT_EQ(battle.timeLeft, 90.0f - 0.016666668f);
    // 61 frames at 5 a frame would make 305, so this also checks that the fade stops at 255.
    Frames(60);
    EXPECT_EQ(FadeLevel, 255);
}

TEST_F(DriverTest, WeaponsWaitForTheStartCaptionThenTheFirstClickFires) {
    PointAt(640, 100);
    for (int frame = 1; frame <= 256; ++frame) {
        // Odd frames press and even frames release. Frame 256 therefore leaves the button up, and
        // the press on frame 257 counts as a new click.
        Left(frame % 2 == 1);  // a click on every other frame
        Frame();
    }
    EXPECT_EQ(LiveShots() + CountLive(muzzleFlashes), 0);
    EXPECT_EQ(startCutInActive, 0);
    EXPECT_EQ(slots[0].magazine, 20);

    Left(true);
    Frame();
    EXPECT_EQ(slots[0].magazine, 19);
    EXPECT_EQ(settings.shotsFired, 1);
    EXPECT_EQ(LiveShots(), 1);
    EXPECT_EQ(CountLive(muzzleFlashes), 1);
    EXPECT_EQ(CountLive(cartridgeCases), 1);
}

// 30 s at 60 frames a second are 1800 steps, but float rounding leaves a small rest on the clock
// that takes one more frame, hence 1801.
TEST_F(DriverTest, ThirtySecondsRunOutThenTheTimeUpCaptionEndsTheBattle) {
    StartBattle(0, 2, 0, 1, 50, 30);
    NoEnemies();
    // The key is held through the time-up as well, so an update that still ran would move the
    // player off the 640 set below.
    Hold(KEY_D);
    int updated = 0;
    // The frame limit keeps a clock that does not run down from hanging the test.
    while (battle.timeLeft > 0 && updated < 5000) {
        Frame();
        ++updated;
    }
    EXPECT_EQ(updated, 1801);
    player.x = 640;
    Frame();
    EXPECT_EQ(battle.timeLeft, 0.0f);
    EXPECT_EQ(player.x, 640) << "no update after the time-up";

    // Two caption frames have already passed: the one on which the clock ran out and the one after
    // it.
    int captionFrames = 2;
    while (!battle.battleOver && captionFrames < 1000) {
        Frame();
        ++captionFrames;
    }
    EXPECT_EQ(captionFrames, 256);  // 255 rising frames, then the one that ends it
    EXPECT_EQ(FadeLevel, 0);
    EXPECT_EQ(battle.level, 0);
}

TEST_F(DriverTest, PauseMenuFreezesEverythingEvenTheClockCap) {
    Frames(3);
    // 700 lies above the 600-second cap, so a single clock update would pull it down and show.
    battle.timeLeft = 700;
    const BattleState before = battle;
    const Player playerBefore = player;
    const int fade = FadeLevel;
    pauseMenuOpen = 1;
    Hold(KEY_W);
    Frames(20);
    EXPECT_EQ(battle.timeLeft, before.timeLeft);
    EXPECT_EQ(player.y, playerBefore.y);
    EXPECT_EQ(FadeLevel, fade);
    // The three frames before the pause took the caption from 255 to 252, and the twenty paused
    // ones took nothing.
    EXPECT_EQ(cutInAlpha, 252);
}

TEST_F(DriverTest, ClockIsCappedAtTenMinutesAndMaxComboFollowsTheCombo) {
    battle.timeLeft = 605;
    battle.combo = 12.7f;
    Frame();
    EXPECT_EQ(battle.timeLeft, 600.0f);
    EXPECT_EQ(battle.maxCombo, 12);
}

TEST_F(DriverTest, ClearInTheTutorialEndsWithLevelTwo) {
    SkipStartCaption();
    battle.killCount = 25;
    Frames(255);
    EXPECT_EQ(cutInAlpha, 255);
    EXPECT_EQ(battle.battleOver, 0);
    Frame();
    EXPECT_EQ(battle.battleOver, 1);
    EXPECT_EQ(battle.level, 2);
    EXPECT_EQ(FadeLevel, 0);
    const float clock = battle.timeLeft;
    Frame();
    EXPECT_EQ(battle.timeLeft, clock) << "the result board runs instead of the battle";
}

// Both captions share cutInAlpha and each adds 1 to it, so one frame gives 2.
TEST_F(DriverTest, ClearAndTimeUpTogetherRaiseTheCaptionTwiceAsFast) {
    SkipStartCaption();
    battle.killCount = 25;
    battle.timeLeft = 0;
    Frame();
    EXPECT_EQ(cutInAlpha, 2);
    EXPECT_EQ(CountDraws(assets.CompleteCut), 1);
    EXPECT_EQ(CountDraws(assets.Timeup), 1);
}

TEST_F(DriverTest, SkillLeftRunningInTheLastBattleEndsOnTheNextFirstUpdate) {
    player.skillRunning = 1;
    // This flag survives a new start, so the first update still sees a skill that was running and
    // handles its end.
    player.skillWasRunning = 1;
    StartTutorial();
    Frame();
    EXPECT_TRUE(Requested(50));
    EXPECT_EQ(heartbeatStopRequest, 1);
}

TEST_F(DriverTest, StartCaptionFadesOutOver254FramesAndClearsOnThe256th) {
    for (int frame = 1; frame <= 256; ++frame) {
        ClearScreen();
        DrawStartCutIn();
        const bool drawn = CountDraws(assets.StartCut) == 1;
        // Frame 1 draws at 254 and frame 254 at 1. Frame 255 has reached 0 and draws nothing, and
        // the active flag falls one frame later.
        EXPECT_EQ(drawn, frame <= 254) << "frame " << frame;
        if (drawn) {
            EXPECT_EQ(DrawLog().back().blendValue, 255 - frame);
        }
        EXPECT_EQ(startCutInActive, frame < 256 ? 1 : 0) << "frame " << frame;
    }
}

}  // namespace
