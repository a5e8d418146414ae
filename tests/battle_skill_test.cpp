// The position skill: its cut-in, each class's running effect and the air strike.
#include "battle_test_support.h"

#include "battle/hits.h"
#include "shell/main_loop.h"

#include <vector>

namespace {

using battle_test::BattleTest;

// Runs the skill in two ways: through whole battle frames, for the key press, cut-in and halted
// clock, and through its own routines alone, for its length, sounds, healing and bombs. The latter
// tests set skillRunning and skillWasRunning by hand, as that pair tells a starting skill from one
// under way. Frame clears the request flags first, so Requested speaks of the latest frame alone.
class SkillTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        NoEnemies();
    }
    // The skill's own per-frame steps, in the driver's order.
    static void SkillFrame() {
        Frame([] {
            UpdatePositionSkill();
            UpdateAirstrike();
        });
    }
};

TEST_F(SkillTest, CutInNeedsAFullGaugeAndFreezesTheClockFor171Frames) {
    player.skillGauge = 599.9f;
    PressOnce(KEY_C);
    Frame();
    EXPECT_EQ(player.skillCutIn, 0);

    player.skillGauge = 600.0f;
    PressOnce(KEY_C);
    Frame();
    ASSERT_EQ(player.skillCutIn, 1);
    EXPECT_TRUE(Requested(4));
    // Taken after the frame that opened the cut-in, so the 171 counts the frames after it,
    // including the one in which skillCutIn leaves 1.
    const float clock = battle.timeLeft;
    int frozen = 0;
    while (player.skillCutIn == 1 && frozen < 400) {
        Frame();
        ++frozen;
        EXPECT_EQ(battle.timeLeft, clock);
    }
    EXPECT_EQ(frozen, 171);
    EXPECT_EQ(player.skillRunning, 1);
    Frames(10);
    EXPECT_EQ(battle.timeLeft, clock) << "the clock stands while the skill runs";
}

TEST_F(SkillTest, FullGaugeLastsItsClassesFrames) {
    struct Case {
        int positionClass, frames;
    } cases[] = {{1, 500}, {2, 480}, {3, 200}, {4, 181}};
    for (const Case& c : cases) {
        player.positionClass = c.positionClass;
        player.skillGauge = 600.0f;
        player.skillRunning = 1;
        // Both flags at 1 mean a skill already under way, with no start edge. 600 spent in 500
        // frames averages 1.2 a frame, in 200 frames 3.
        player.skillWasRunning = 1;
        int frames = 0;
        while (player.skillRunning == 1 && frames < 1000) {
            UpdatePositionSkill();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "class " << c.positionClass;
        EXPECT_EQ(player.skillGauge, 0.0f);
    }
}

TEST_F(SkillTest, EdgeSoundsMarkTheSkillsStartAndEnd) {
    player.positionClass = 1;
    player.skillRunning = 1;
    player.skillWasRunning = 0;
    SkillFrame();
    EXPECT_TRUE(Requested(4));
    EXPECT_TRUE(Requested(9));
    // Below class 1's average cost of 1.2 a frame, so the next frame ends the skill.
    player.skillGauge = 1.0f;
    SkillFrame();
    EXPECT_EQ(player.skillRunning, 0);
    EXPECT_TRUE(Requested(50));
    EXPECT_EQ(heartbeatStopRequest, 1);
    EXPECT_EQ(player.skillWasRunning, 0);
}

TEST_F(SkillTest, PositionOneSlowsTheWholeGameToTwentyFiveMillisecondFrames) {
    player.positionClass = 1;
    EXPECT_EQ(MinimumFrameMs(), 17);
    player.skillRunning = 1;
    EXPECT_EQ(MinimumFrameMs(), 25);
    player.positionClass = 2;
    EXPECT_EQ(MinimumFrameMs(), 17);
}

TEST_F(SkillTest, PositionThreeHealsAndStopsAtFullHealth) {
    player.positionClass = 3;
    player.skillRunning = 1;
    player.health = 1198.0f;
    UpdatePositionSkill();
    // The call that adds 6 does not cap the result; the next one brings 1204 down to 1200.
    EXPECT_EQ(player.health, 1204.0f);
    UpdatePositionSkill();
    EXPECT_EQ(player.health, 1200.0f);
}

TEST_F(SkillTest, AirStrikeDropsThirtyFiveBombsFrom300To504Frames) {
    ASSERT_EQ(player.positionClass, 4);
    player.skillRunning = 1;
    player.skillWasRunning = 0;
    SkillFrame();  // frame 0, the skill's first running frame
    ASSERT_EQ(CountLive(airstrikeMarkers), 35);
    for (const AirstrikeMarker& marker : airstrikeMarkers) {
        if (marker.live != 1) continue;
        EXPECT_EQ((marker.x - 40) % 56, 0);
        EXPECT_EQ((marker.y - 110) % 28, 0);
        EXPECT_LE(marker.x, 1160);
        EXPECT_LE(marker.y, 670);
    }
    std::vector<int> landings;
    for (int frame = 1; frame <= 520; ++frame) {
        const int before = CountLive(airstrikeMarkers);
        SkillFrame();
        // Notes the frame once per marker gone, so bombs landing together count separately. An
        // even gap of 6 frames gives 300 + 34 * 6 = 504 for the last of 35.
        for (int k = CountLive(airstrikeMarkers); k < before; ++k) landings.push_back(frame);
    }
    ASSERT_EQ(landings.size(), 35u);
    EXPECT_EQ(landings.front(), 300);
    EXPECT_EQ(landings.back(), 504);
    EXPECT_EQ(CountLive(explosions), 35);
    EXPECT_EQ(explosions[0].damage, 300);
    EXPECT_EQ(explosions[0].fromEnemy, 0);
}

TEST_F(SkillTest, BombsAreAnnouncedThreeHundredAndOneHundredFiftyFramesAhead) {
    // The first frame finds the count at 301, the second at 300, where sound 1 is due. The next
    // 149 frames take it from 299 to 151, and the one at 150 asks for sound 40.
    PlaceAirstrike(301);
    SkillFrame();
    EXPECT_FALSE(Requested(1));
    SkillFrame();
    EXPECT_TRUE(Requested(1));
    Frames(149, UpdateAirstrike);
    Frame(UpdateAirstrike);
    EXPECT_TRUE(Requested(40));
}

}  // namespace
