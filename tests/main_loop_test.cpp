// One pass of the main loop: pacing, the fade overlay, overlays' flags, the
// sensitivity read-out.
#include "shell/main_loop.h"
#include "app_test_support.h"
#include "battle/player.h"

namespace {

using app_test::AppTest;

// Tests the frame timing as plain arithmetic, then whole passes of the loop on the headless
// platform. A test sets the shared globals such as SceneId, FadeLevel and loadingActive, scripts a
// key or the close button, calls RunFrame and looks at the overlay flags, the drawn texts or the
// clock. Some tests call a single drawing routine instead and check its pixels or its entries in
// the draw log.
TEST(FramePacingTest, SleepsOnlyForTheMissingMilliseconds) {
    struct Case {
        int elapsed, minimum, sleep;
    };
    // The sleep is the minimum less the elapsed time, and not below zero. A clock that went back
    // by 3 ms gives 17 + 3 = 20.
    for (const Case c :
         {Case{5, 17, 12}, Case{30, 17, 0}, Case{17, 17, 0}, Case{16, 17, 1}, Case{0, 25, 25}, Case{-3, 17, 20}}) {
        EXPECT_EQ(FrameSleepMs(c.elapsed, c.minimum), c.sleep) << c.elapsed << " of " << c.minimum;
    }
}

TEST(FramePacingTest, OnlyTheRunningSkillOfPositionClassOneSlowsTheGame) {
    // The player is a global that this test has no fixture to reset, so it is copied here and put
    // back at the end.
    const Player saved = player;
    struct Case {
        uint8_t running;
        int positionClass;
        int minimum;
    };
    // Both conditions are needed for 25 ms: a running skill of class 2 or 4 keeps 17, and so does
    // class 1 with no skill running.
    for (const Case c : {Case{1, 1, 25}, Case{0, 1, 17}, Case{1, 2, 17}, Case{1, 4, 17}}) {
        player.skillRunning = c.running;
        player.positionClass = c.positionClass;
        EXPECT_EQ(MinimumFrameMs(), c.minimum);
    }
    player = saved;
}

class MainLoopTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WriteImage("data/Image/sys/Black.png", 1280, 720, platform_test::kBlack);
        assets.Black = LoadImage(R"(data\Image\sys\Black.png)");
        assets.fontSmall = CreateFont(nullptr, 12, -1, -1);
        BuildColours();
        // A value inside the allowed range, so that a pass of the loop has no reason to correct it
        // and bring up the read-out.
        mouseSensitivity = 1.0f;
        // The close button is ignored during loading, so the tests that click it need this off.
        loadingActive = 0;
        SetCloseButtonRaisesFlag(1);
    }

    static std::vector<std::string> TextsDrawn() {
        std::vector<std::string> texts;
        for (const DrawRecord& record : DrawLog()) {
            if (record.kind == DrawRecord::Text) texts.push_back(record.text);
        }
        return texts;
    }
};

TEST_F(MainLoopTest, FadeOverlayDarkensByTheClampedOpacity) {
    struct Case {
        int fade;
        uint32_t expected;
    };
    // The opacity of the black picture is 255 - FadeLevel, held to 0 to 255. A level of 300 would
    // give -45 and becomes 0, leaving white; -15 would give 270 and becomes 255, full black.
    for (const Case c : {Case{255, 0xFFFFFFFF}, Case{300, 0xFFFFFFFF}, Case{0, 0xFF000000}, Case{-15, 0xFF000000}}) {
        SetBackgroundColour(255, 255, 255);
        ClearScreen();
        FadeLevel = c.fade;
        DrawFadeOverlay();
        EXPECT_EQ(PixelAfterFlip(640, 360), c.expected) << "FadeLevel " << c.fade;
    }
    SetBackgroundColour(255, 255, 255);
    ClearScreen();
    FadeLevel = 155;  // opacity 100 over white
    DrawFadeOverlay();
    const uint32_t grey = PixelAfterFlip(10, 700) & 0xFF;
    // Black at 100 of 255 leaves 155 of 255 of the white. One step either way is allowed for the
    // rounding of the blend.
    EXPECT_NEAR(static_cast<int>(grey), 155, 1);
}

TEST_F(MainLoopTest, NoOverlayIsDrawnAtFullBrightness) {
    FadeLevel = 255;
    ClearScreen();
    DrawFadeOverlay();
    EXPECT_EQ(CountDraws(assets.Black), 0);
    FadeLevel = 254;
    DrawFadeOverlay();
    // The log is not cleared between the two calls, so the count covers both. At 254 the opacity
    // is only 1, but the picture is still drawn.
    EXPECT_EQ(CountDraws(assets.Black), 1);
}

TEST_F(MainLoopTest, SensitivityReadoutHasThreeWordings) {
    struct Case {
        int percent;
        int scene;
        int timer;
        const char* text;
    };
    // The extra word appears at exactly 200 and 10, not at 199 or 11. Nothing is drawn on the
    // config screen or once the timer is at 0. The space at the end is part of the text.
    const Case cases[] = {
        {200, SCENE_TITLE, 5, "Sensitivity 200 MAXIMUM "},
        {199, SCENE_TITLE, 5, "Sensitivity 199 "},
        {11, SCENE_BATTLE, 5, "Sensitivity 11 "},
        {10, SCENE_TITLE, 119, "Sensitivity 10 MINIMUM "},
        {150, SCENE_CONFIG, 5, nullptr},
        {150, SCENE_TITLE, 0, nullptr},
    };
    for (const Case& c : cases) {
        ClearScreen();
        sensitivityPercent = c.percent;
        sensitivityReadoutTimer = c.timer;
        SceneId = c.scene;
        DrawSensitivityReadout();
        const std::vector<std::string> texts = TextsDrawn();
        if (c.text == nullptr) {
            EXPECT_TRUE(texts.empty()) << c.percent;
        } else {
            EXPECT_EQ(texts, std::vector<std::string>{c.text});
        }
    }
}

TEST_F(MainLoopTest, EscapeOnTheTitleLeavesNoPauseMenu) {
    SceneId = SCENE_TITLE;
    HeadlessSetKey(KEY_ESCAPE, true);
    RunFrame();
    HeadlessSetKey(KEY_ESCAPE, false);
    EXPECT_EQ(pauseMenuOpen, 0);
}

TEST_F(MainLoopTest, EscapeInABattleOpensThePauseMenuWithoutClosingIt) {
    SceneId = SCENE_BATTLE;
    HeadlessSetKey(KEY_ESCAPE, true);
    RunFrame();
    EXPECT_EQ(pauseMenuOpen, 1);
    EXPECT_FALSE(KeyPressed(KEY_ESCAPE));  // sampled again: no longer an edge
    // The key is still held down. This pass must not take it for a second press, which could
    // change the menu again.
    RunFrame();
    HeadlessSetKey(KEY_ESCAPE, false);
    EXPECT_EQ(pauseMenuOpen, 1);
}

TEST_F(MainLoopTest, CloseButtonIsIgnoredWhileLoading) {
    loadingActive = 1;
    HeadlessClickClose();
    RunFrame();
    EXPECT_EQ(pauseMenuOpen, 0);
    EXPECT_EQ(quitConfirmOpen, 0);
}

TEST_F(MainLoopTest, CloseButtonInABattleOpensBothOverlays) {
    SceneId = SCENE_BATTLE;
    HeadlessClickClose();
    RunFrame();
    EXPECT_EQ(pauseMenuOpen, 1);
    EXPECT_EQ(quitConfirmOpen, 1);
}

TEST_F(MainLoopTest, FirstFrameRaisesAShortFilesSensitivityAndShowsTheMinimum) {
    SceneId = SCENE_HELP;
    mouseSensitivity = -1.0f;
    RunFrame();
    // 0.1 is shown as 10 percent, the lowest value, so the correction itself brings up the
    // read-out in the same pass.
    EXPECT_EQ(mouseSensitivity, 0.1f);
    EXPECT_EQ(sensitivityReadoutTimer, 119);
    const std::vector<std::string> texts = TextsDrawn();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sensitivity 10 MINIMUM "), texts.end());
}

TEST_F(MainLoopTest, FramesLastTheirMinimumOnTheVirtualClock) {
    const Player saved = player;
    SceneId = 42;  // no screen: only the loop's own work
    struct Case {
        uint8_t running;
        int positionClass;
        int frameMs;
    };
    for (const Case c : {Case{0, 1, 17}, Case{1, 1, 25}}) {
        player.skillRunning = c.running;
        player.positionClass = c.positionClass;
        const int before = NowMilliseconds();
        RunFrame();
        // The loop notes its start before any time has passed on the clock.
        EXPECT_EQ(frameStartMs, before);
        // The exact comparison is possible because the clock is virtual; on a real one the sleep
        // could run over.
        EXPECT_EQ(NowMilliseconds() - before, c.frameMs);
    }
    player = saved;
}

}  // namespace
