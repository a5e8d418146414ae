// Input edges, the cursor filter's clamps and the sensitivity edge cases.
#include <cmath>
#include <limits>

#include "app_test_support.h"

namespace {

using app_test::AppTest;

using InputTest = AppTest;

// Feeds keys, buttons and cursor positions through the headless window and checks what the input
// code makes of them. Each sampling is compared with the one before, so a press or click shows on
// one sampling only, and the number of calls matters. FilterCursor() scales the cursor's motion
// away from the anchor, applies the sensitivity keys and runs the read-out timer down;
// SampleInput() then reads the cursor it left.
TEST_F(InputTest, HeldKeyIsPressedOnlyOnItsFirstSampling) {
    SampleKeysWith({KEY_W});
    EXPECT_TRUE(KeyPressed(KEY_W));
    for (int frame = 0; frame < 3; ++frame) {
        SampleKeysWith({KEY_W});
        EXPECT_FALSE(KeyPressed(KEY_W));
        EXPECT_TRUE(KeyHeld(KEY_W));
    }
    SampleKeysWith({});
    EXPECT_FALSE(KeyHeld(KEY_W));
    EXPECT_FALSE(KeyPressed(KEY_W));
}

TEST_F(InputTest, ClicksAreEdgesOfEachButtonSeparately) {
    HeadlessSetMouseButton(0, true);
    SampleInput();
    EXPECT_TRUE(LeftClicked());
    EXPECT_FALSE(RightClicked());
    HeadlessSetMouseButton(1, true);
    // The left button is still down on this second sampling, so only the right one counts as a new
    // click.
    SampleInput();
    EXPECT_FALSE(LeftClicked());
    EXPECT_TRUE(RightClicked());
    EXPECT_EQ(input.leftNow, 1);
    EXPECT_EQ(input.rightNow, 1);
    HeadlessSetMouseButton(0, false);
    HeadlessSetMouseButton(1, false);
}

TEST_F(InputTest, MouseInRectIncludesTheLeftEdgeOnly) {
    input.mouseY = 120;
    struct Case {
        int x;
        int expected;
    };
    // The rectangle covers x 18 to 227, since 18 + 210 = 228 is already outside. The same holds
    // downwards, where 116 + 38 = 154 is the first row outside.
    for (const Case c : {Case{17, 0}, Case{18, 1}, Case{227, 1}, Case{228, 0}}) {
        input.mouseX = c.x;
        EXPECT_EQ(MouseInRect(18, 116, 210, 38), c.expected) << "x " << c.x;
    }
    input.mouseX = 18;
    input.mouseY = 154;
    EXPECT_EQ(MouseInRect(18, 116, 210, 38), 0);
}

// The anchor is where motion is measured from, the cursor is the raw position, and the expected
// pair is what SampleInput() reads after filtering.
struct FilterCase {
    int scene;
    float sensitivity;
    int anchorX, anchorY;
    int cursorX, cursorY;
    int expectedX, expectedY;
};

TEST_F(InputTest, FilterCursorScalesMotionAndClamps) {
    // The result is the anchor plus the motion times the sensitivity: 100 + 101 * 0.5 = 150.5, cut
    // to 150. The third case comes to 1400 and 800 and is held at 1280 and 720.
    const FilterCase cases[] = {
        {SCENE_TITLE, 1.0f, 300, 300, 310, 280, 310, 280},
        {SCENE_TITLE, 0.5f, 100, 100, 201, 100, 150, 100},     // 150.5 truncated
        {SCENE_TITLE, 2.0f, 1000, 600, 1200, 700, 1280, 720},  // reaches one past the last pixel
        {SCENE_TITLE, 2.0f, 100, 100, 40, 40, 0, 0},
        {SCENE_BATTLE, 2.0f, 100, 100, 40, 40, 0, 70},  // the HUD strip is out of reach in battle
        {SCENE_BATTLE, 1.0f, 640, 71, 640, 70, 640, 70},
        // Damaged values: no wild factor converts a number an int cannot hold,
        // and one that is not a number moves the cursor at the default speed.
        {SCENE_TITLE, 1e30f, 100, 100, 101, 99, 1280, 0},
        {SCENE_TITLE, -1e30f, 100, 100, 101, 99, 0, 720},
        {SCENE_TITLE, std::numeric_limits<float>::quiet_NaN(), 300, 300, 310, 280, 310, 280},
        {SCENE_TITLE, std::numeric_limits<float>::infinity(), 300, 300, 310, 280, 310, 280},
    };
    for (const FilterCase& c : cases) {
        SceneId = c.scene;
        mouseSensitivity = c.sensitivity;
        input.anchorX = c.anchorX;
        input.anchorY = c.anchorY;
        HeadlessSetMouse(c.cursorX, c.cursorY);
        // The filter must run before the sampling, which would otherwise read the raw cursor.
        FilterCursor();
        SampleInput();
        EXPECT_EQ(input.mouseX, c.expectedX) << "cursor " << c.cursorX << "," << c.cursorY;
        EXPECT_EQ(input.mouseY, c.expectedY) << "cursor " << c.cursorX << "," << c.cursorY;
        // The anchor follows the filtered position, so the next motion is measured from there and
        // not counted twice.
        EXPECT_EQ(input.anchorX, input.mouseX);
    }
}

struct SensitivityCase {
    const char* name;
    float start;
    std::initializer_list<int> keys;
    float expected;
    int expectedPercent;
    int timerBefore;
    int expectedTimer;
};

TEST_F(InputTest, SensitivityKeysStepInSinglePrecisionAndClamp) {
    // A change sets the read-out to 120 and the same call takes one off, hence 119; without a
    // change 5 just becomes 4. Replacing an infinite value by the default does not count as a
    // change, but pulling -1 or 1e30 into range does. In single precision 1.0f + 0.01f lies just
    // under 1.01, so the percentage is cut to 100.
    const SensitivityCase cases[] = {
        {"one up from 1.00 stays below 1.01", 1.0f, {KEY_RBRACKET}, 1.0f + 0.01f, 100, 0, 119},
        {"two up from 1.00", 1.0f + 0.01f, {KEY_RBRACKET}, 1.0f + 0.01f + 0.01f, 101, 0, 119},
        {"one up from the minimum still shows 10", 0.1f, {KEY_RBRACKET}, 0.1f + 0.01f, 10, 0, 119},
        {"down at the minimum is no change", 0.1f, {KEY_LBRACKET}, 0.1f, 10, 5, 4},
        {"up at the maximum is no change", 2.0f, {KEY_RBRACKET}, 2.0f, 200, 0, 0},
        {"a short file's -1 rises to the minimum", -1.0f, {}, 0.1f, 10, 0, 119},
        {"a damaged huge value falls to the maximum", 1e30f, {}, 2.0f, 200, 0, 119},
        {"down from 0.5", 0.5f, {KEY_LBRACKET}, 0.5f - 0.01f, 49, 0, 119},
        {"not a number takes the default",
         std::numeric_limits<float>::quiet_NaN(),
         {KEY_LBRACKET},
         1.0f - 0.01f,
         99,
         0,
         119},
        {"infinity takes the default", std::numeric_limits<float>::infinity(), {}, 1.0f, 100, 0, 0},
        {"minus infinity takes the default",
         -std::numeric_limits<float>::infinity(),
         {KEY_RBRACKET},
         1.0f + 0.01f,
         100,
         0,
         119},
    };
    for (const SensitivityCase& c : cases) {
        SceneId = SCENE_TITLE;
        mouseSensitivity = c.start;
        sensitivityReadoutTimer = c.timerBefore;
        // An empty sampling first lets go of the last case's keys. Without it a bracket used twice
        // running would count as held, not pressed.
        SampleKeysWith({});
        SampleKeysWith(c.keys);
        FilterCursor();
        EXPECT_EQ(mouseSensitivity, c.expected) << c.name;
        EXPECT_EQ(sensitivityPercent, c.expectedPercent) << c.name;
        EXPECT_EQ(sensitivityReadoutTimer, c.expectedTimer) << c.name;
    }
}

TEST_F(InputTest, BothBracketsInOneCallApplyUpThenDown) {
    mouseSensitivity = 1.5f;
    SampleKeysWith({});
    SampleKeysWith({KEY_LBRACKET, KEY_RBRACKET});
    AdjustSensitivity();
    // The expected value repeats the two steps in the same order, because in single precision the
    // sum need not come back to exactly 1.5.
    EXPECT_EQ(mouseSensitivity, 1.5f + 0.01f - 0.01f);
}

TEST_F(InputTest, ReadoutTimerRunsDownOncePerFilterAndStopsAtZero) {
    mouseSensitivity = 1.0f;
    sensitivityReadoutTimer = 2;
    SampleKeysWith({});
    // No key is pressed and 1.0 is in range, so nothing restarts the timer, and the third call
    // must leave it at zero.
    for (int expected : {1, 0, 0}) {
        FilterCursor();
        EXPECT_EQ(sensitivityReadoutTimer, expected);
    }
}

}  // namespace
