// Pad rumble: light when the player is hurt, strong for an explosion within
// 200 px of the player, the strongest of a frame served once at its end.
#include "core/rumble.h"
#include "app_test_support.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "platform/scripted_devices.h"

namespace {

class RumbleTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ResetRumble();
        ClearExplosions();
        player.x = 640;
        player.y = 360;
        player.skillRunning = 0;
        // The simulated pad stays connected until told otherwise, so TearDown unplugs it again.
        HeadlessSetPadConnected(true);
    }
    void TearDown() override {
        HeadlessSetPadConnected(false);
        AppTest::TearDown();
    }
};

TEST_F(RumbleTest, ExplosionsShakeWithinTwoHundredPixels) {
    struct Case {
        double x, y;
        int served;
    };
    // From the player at (640, 360), the first case is 200 px along x and the third 120 across and
    // 160 down, also exactly 200, so the limit itself still shakes; the second, 1 across and 201
    // down, is just outside.
    for (const Case c : {Case{840, 360, RUMBLE_EXPLOSION}, Case{641, 561, RUMBLE_NONE},
                         Case{760, 520, RUMBLE_EXPLOSION}, Case{1000, 100, RUMBLE_NONE}}) {
        ClearExplosions();
        SpawnExplosion(c.x, c.y, 0, 10, 1);
        ServeRumble();
        EXPECT_EQ(rumbleServed, c.served) << c.x << ", " << c.y;
    }
}

TEST_F(RumbleTest, TheStrongestRequestOfAFrameIsServedOnce) {
    HurtPlayer(120, 0);
    ServeRumble();
    EXPECT_EQ(rumbleServed, RUMBLE_HURT);
    // Hurts on both sides of the explosion check that a later, weaker request does not replace a
    // stronger one.
    HurtPlayer(120, 0);
    SpawnExplosion(650, 370, 0, 10, 1);
    HurtPlayer(120, 0);
    ServeRumble();
    EXPECT_EQ(rumbleServed, RUMBLE_EXPLOSION);
    ServeRumble();
    EXPECT_EQ(rumbleServed, RUMBLE_NONE) << "served once";
    // Three serves leave two entries, since the empty one logs nothing; ASSERT stops a shorter log
    // from being indexed below.
    ASSERT_EQ(RumbleLog().size(), 2u);
    EXPECT_LT(RumbleLog()[0].lowFrequency, RumbleLog()[1].lowFrequency) << "hurt is lighter";
    EXPECT_LT(RumbleLog()[0].milliseconds, RumbleLog()[1].milliseconds) << "and shorter";
}

}  // namespace
