// The pause menu over a battle and the quit confirmation over any screen.
#include "shell/pause_menu.h"

#include "battle/player.h"
#include "shell/main_loop.h"

#include "menu_test_support.h"
#include "ui/story_screens.h"
#include "ui/widgets.h"

#include <filesystem>

namespace {

using menu_test::MenuTest;

// Starts each test with the pause menu open over a battle. The flags are globals, so a test that
// changes them in a loop has to set them again itself.
class PauseMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SceneId = SCENE_BATTLE;
        pauseMenuOpen = 1;
    }
    // Looks in the current directory and wants exactly 158 bytes, so a file cut short counts as
    // not written.
    static bool SaveWritten() {
        return std::filesystem::exists("Save.dat") && std::filesystem::file_size("Save.dat") == 158;
    }
};

TEST_F(PauseMenuTest, HoldsTheBattleAtFade150AndEscapeResumes) {
    // Starting from 255 shows that the menu sets the fade itself, to 150 while it holds the battle
    // and to 200 once it resumes.
    FadeLevel = 255;
    Frame(RunPauseMenu);
    EXPECT_EQ(FadeLevel, 150);
    EXPECT_EQ(pauseMenuOpen, 1);
    EXPECT_FALSE(Requested(kSoundBack));

    PressKey(KEY_ESCAPE);
    Frame(RunPauseMenu);
    EXPECT_EQ(pauseMenuOpen, 0);
    EXPECT_EQ(FadeLevel, 200);
    EXPECT_TRUE(Requested(kSoundBack));
}

TEST_F(PauseMenuTest, EachButtonActsOnItsClick) {
    struct Case {
        int y;
        int scene, fade, pauseOpen, quitOpen;
    } cases[] = {
        {130, SCENE_TITLE, 0, 1, 0},     // return to title
        {170, SCENE_BATTLE, 150, 1, 1},  // quit: the box opens over the menu
        {210, SCENE_BATTLE, 200, 0, 0},  // resume
    };
    // A click changes the scene or the flags, so each round restores them first. Returning to the
    // title leaves pauseMenuOpen at 1; only resuming clears it.
    for (const Case& c : cases) {
        SceneId = SCENE_BATTLE;
        pauseMenuOpen = 1;
        quitConfirmOpen = 0;
        PointAt(100, c.y);
        LeftClick();
        Frame(RunPauseMenu);
        EXPECT_EQ(SceneId, c.scene) << "y " << c.y;
        EXPECT_EQ(FadeLevel, c.fade) << "y " << c.y;
        EXPECT_EQ(pauseMenuOpen, c.pauseOpen) << "y " << c.y;
        EXPECT_EQ(quitConfirmOpen, c.quitOpen) << "y " << c.y;
        EXPECT_TRUE(Requested(kSoundBack)) << "y " << c.y;
    }
}

// Giving the battle up leads to the session's home: the title after a plain
// start, the screen a start option named otherwise, at its first step.
TEST_F(PauseMenuTest, ReturnLeadsToTheSessionsHome) {
    struct Case {
        int32_t home;
        int setupStepAfter, missionStepAfter;  // both steps stand at 2 before
    } cases[] = {
        {SCENE_TITLE, 2, 2},
        {SCENE_BATTLE_SETUP, 0, 2},
        {SCENE_MISSION_SELECT, 2, 0},
        {SCENE_RECORD_BOARD, 2, 2},
    };
    for (const Case& c : cases) {
        homeScene = c.home;
        SceneId = SCENE_BATTLE;
        // Both steps start at 2 so that a reset to 0 shows. Only the step belonging to the home
        // screen may be reset, and the other must stay at 2.
        setupStep = missionStep = 2;
        PointAt(100, 130);
        LeftClick();
        Frame(RunPauseMenu);
        EXPECT_EQ(SceneId, c.home);
        EXPECT_EQ(FadeLevel, 0) << c.home;
        EXPECT_TRUE(Requested(kSoundBack)) << c.home;
        EXPECT_EQ(setupStep, c.setupStepAfter) << c.home;
        EXPECT_EQ(missionStep, c.missionStepAfter) << c.home;
    }
    ResetStoryScreens();
}

// The skill of position class 1 slows every frame to 25 ms; leaving the battle
// ends that pace, while the next battle still hears the skill end.
TEST_F(PauseMenuTest, ReturningToTheTitleEndsTheSlowSkillPace) {
    player.positionClass = 1;
    player.skillRunning = 1;
    player.skillWasRunning = 1;
    ASSERT_EQ(MinimumFrameMs(), 25);
    PointAt(100, 130);
    LeftClick();
    Frame(RunPauseMenu);
    EXPECT_EQ(SceneId, SCENE_TITLE);
    EXPECT_EQ(MinimumFrameMs(), 17);
    // The pace is back at 17 ms, but this flag has to stay set: it is how the next battle learns
    // that a skill was running and has ended.
    EXPECT_EQ(player.skillWasRunning, 1);
    // `player` is a global, so the slow class and its flags must not reach the tests that follow.
    player = Player{};
}

TEST_F(PauseMenuTest, HoverHighlightsOnlyInsideTheHotRectangle) {
    PointAt(227, 116);  // last column, first row of button 0
    Frame(RunPauseMenu);
    EXPECT_TRUE(DrawnAt(assets.button01, 24, 125));
    EXPECT_TRUE(DrawnAt(assets.button00, 24, 165));

    // One column further right is outside: the rectangle's right edge is exclusive. Neither the
    // highlight nor the click may take effect there.
    PointAt(228, 116);
    LeftClick();
    Frame(RunPauseMenu);
    EXPECT_EQ(CountDraws(assets.button01), 0);
    EXPECT_EQ(SceneId, SCENE_BATTLE);
    EXPECT_TRUE(DrawnAt(assets.pause, 640, 360));
    EXPECT_TRUE(DrawnAt(assets.Cursor00, 228, 116));
}

TEST_F(PauseMenuTest, QuitBoxOnTopBlocksTheMenu) {
    // With the box open, both a click on the first button and Escape must be ignored. The
    // highlight sits on the second button, the one that opens the box, although the pointer is
    // over the first.
    quitConfirmOpen = 1;
    PointAt(100, 130);
    LeftClick();
    PressKey(KEY_ESCAPE);
    Frame(RunPauseMenu);
    EXPECT_EQ(SceneId, SCENE_BATTLE);
    EXPECT_EQ(pauseMenuOpen, 1);
    EXPECT_FALSE(Requested(kSoundBack));
    EXPECT_TRUE(DrawnAt(assets.button00, 24, 125));
    EXPECT_TRUE(DrawnAt(assets.button01, 24, 165));
    EXPECT_TRUE(DrawnAt(assets.button00, 24, 205));
    EXPECT_EQ(CountDraws(assets.pause), 0);
    // The menu leaves the cursor out here because RunQuitConfirm draws it on top of its box.
    EXPECT_EQ(CountDraws(assets.Cursor00), 0);
}

class QuitConfirmTest : public PauseMenuTest {
protected:
    void SetUp() override {
        PauseMenuTest::SetUp();
        quitConfirmOpen = 1;
    }
};

TEST_F(QuitConfirmTest, WaitsWithoutAnAnswer) {
    // This point lies outside both answers, so the click changes nothing and the box stays open at
    // fade 100.
    PointAt(600, 200);
    LeftClick();
    Frame(RunQuitConfirm);
    EXPECT_EQ(FadeLevel, 100);
    EXPECT_EQ(quitConfirmOpen, 1);
    EXPECT_EQ(quitRequested, 0);
    EXPECT_FALSE(SaveWritten());
    EXPECT_TRUE(DrawnAt(assets.pop_01, 512, 296));
    EXPECT_TRUE(DrawnAt(assets.Cursor00, 600, 200));
}

TEST_F(QuitConfirmTest, NoClosesTheBoxByKeyOrClick) {
    // A value of -1 stands for a click instead of a key. The pointer rests on the no box in the
    // key rounds too, but without a click there.
    for (int key : {int{KEY_N}, int{KEY_BACKSPACE}, -1}) {
        quitConfirmOpen = 1;
        PointAt(700, 380);
        if (key >= 0)
            HeadlessSetKey(key, true);
        else
            LeftClick();
        Frame(RunQuitConfirm);
        EXPECT_EQ(quitConfirmOpen, 0) << key;
        EXPECT_EQ(pauseMenuOpen, 1) << "the pause menu stays below";
        EXPECT_EQ(quitRequested, 0) << key;
        // If the click survived, the pause menu below could act on the same press once the box is
        // gone.
        EXPECT_FALSE(LeftClicked()) << "the answering click is used up";
        if (key >= 0) HeadlessSetKey(key, false);
        HeadlessSetMouseButton(0, false);
    }
    EXPECT_TRUE(DrawnAt(assets.Cursor01, 700, 380)) << "pointer over a choice";
    EXPECT_FALSE(SaveWritten());
}

TEST_F(QuitConfirmTest, YesWritesTheSettingsAndEnds) {
    for (int key : {int{KEY_Y}, int{KEY_RETURN}, -1}) {
        quitRequested = 0;
        // The file is removed before each answer, so SaveWritten proves that this round wrote it
        // and not an earlier one.
        std::filesystem::remove("Save.dat");
        PointAt(590, 385);
        if (key >= 0)
            HeadlessSetKey(key, true);
        else
            LeftClick();
        Frame(RunQuitConfirm);
        EXPECT_EQ(quitRequested, 1) << key;
        EXPECT_EQ(FadeLevel, 0) << key;
        EXPECT_TRUE(SaveWritten()) << key;
        if (key >= 0) HeadlessSetKey(key, false);
    }
}

TEST_F(QuitConfirmTest, YesClickEdgesAreStrictMouseRectangles) {
    // Row 371 does hit the yes box at x 548, as the next test shows, so here it is the column that
    // misses.
    PointAt(636, 371);  // one past the yes box, one short of the no box
    LeftClick();
    Frame(RunQuitConfirm);
    EXPECT_EQ(quitRequested, 0);
    EXPECT_EQ(quitConfirmOpen, 1);
    EXPECT_TRUE(DrawnAt(assets.Cursor00, 636, 371));
}

TEST_F(QuitConfirmTest, HoldingNWhileClickingYesStillEnds) {
    // N held down does not cancel the click on yes: after one frame the box is closed, the
    // settings are written and the program is asked to end.
    HeadlessSetKey(KEY_N, true);
    PointAt(548, 371);
    LeftClick();
    Frame(RunQuitConfirm);
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(quitConfirmOpen, 0);
    EXPECT_TRUE(SaveWritten());
}

TEST_F(QuitConfirmTest, YHeldWhenTheTitleOpensTheBoxEndsAtOnce) {
    quitConfirmOpen = 0;
    pauseMenuOpen = 0;
    SceneId = SCENE_TITLE;
    HeadlessSetKey(KEY_Y, true);
    // The title's buttons are 52 pixels apart, so the fourth starts at 499 + 156 = 655 and this
    // point, y 675, lies 20 pixels into it.
    PointAt(100, 499 + 52 * 3 + 20);  // the Exit button
    LeftClick();
    // The title and the box it opens run within one frame. Y is read as a level, so a key already
    // held before the box appeared answers it at once, with no new press.
    Frame([] {
        RunTitleScene();
        if (quitConfirmOpen == 1) RunQuitConfirm();
    });
    EXPECT_EQ(quitRequested, 1);
    EXPECT_TRUE(SaveWritten());
}

}  // namespace
