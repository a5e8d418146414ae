// The player's death: the frozen fade and the death screen with its way back.
#include "battle_test_support.h"

#include <string>

#include "core/texts.h"
#include "ui/story_screens.h"

namespace {

using battle_test::BattleTest;

class DeathTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PrepareDeath();
    }
    static void PrepareDeath() {
        StartTutorial();
        NoEnemies();
        Frames(60);  // faded in
        battle.timeLeft = 12.5f;
        battle.killCount = 7;
        battle.score = 1234;
        player.health = 0;
    }
    static bool TextDrawn(const std::string& text, int x, int y, int font = assets.fontMedium) {
        for (const DrawRecord& r : DrawLog()) {
            if (r.kind == DrawRecord::Text && r.text == text && r.x == x && r.y == y && r.colour == colourGreen &&
                r.font == font)
                return true;
        }
        return false;
    }
    // Through the 315-frame fade into the first death-screen frame.
    static void DieAndFade() { Frames(316); }
};

TEST_F(DeathTest, SceneFreezesFor59FramesThenDarkensOver256) {
    const double x = player.x;
    Hold(KEY_D);
    Frames(59);
    EXPECT_EQ(FadeLevel, 255);
    EXPECT_EQ(battle.deathCountdown, 256);
    EXPECT_EQ(player.x, x);
    Frame();
    EXPECT_EQ(FadeLevel, 254);
    Frames(255);
    EXPECT_EQ(battle.deathCountdown, 0);
    EXPECT_EQ(FadeLevel, -1);
    EXPECT_EQ(battle.timeLeft, 12.5f);
}

TEST_F(DeathTest, DeathScreenShowsTheBattlesLastNumbers) {
    DieAndFade();
    EXPECT_EQ(FadeLevel, 0);
    EXPECT_EQ(CountDraws(assets.gameover), 1);
    EXPECT_TRUE(TextDrawn("死亡時の残り時間 12.50 sec", 100, 650));
    EXPECT_TRUE(TextDrawn("死亡時のキルカウント 7", 100, 670));
    EXPECT_TRUE(TextDrawn("死亡時のスコア 1234 ", 100, 690));
    EXPECT_TRUE(musicRequest[10] == 1);
    EXPECT_EQ(heartbeatStopRequest, 1);
}

// In English the same lines in English words and a proportional face, in the same places.
TEST_F(DeathTest, DeathScreenLogIsInThePlayersWords) {
    SetGameLanguage("en");
    DieAndFade();
    const int font = WordsFont(16, -1);
    EXPECT_NE(font, assets.fontMedium);
    EXPECT_TRUE(TextDrawn("Time left when you fell: 12.50 sec", 100, 650, font));
    EXPECT_TRUE(TextDrawn("Kills when you fell: 7", 100, 670, font));
    EXPECT_TRUE(TextDrawn("Score when you fell: 1234", 100, 690, font));
    // Clear of the log picture's labels, which start at x 372.
    for (const DrawRecord& r : DrawLog()) {
        if (r.kind != DrawRecord::Text) continue;
        EXPECT_LT(r.x + TextWidth(r.text.c_str(), r.font), 372) << r.text;
    }
    SetGameLanguage("ja");
}

TEST_F(DeathTest, DeathScreenIgnoresInputUntilFadedInThenReturnsToTheTitle) {
    struct Case {
        const char* how;
        bool returnKey;
    } cases[] = {{"Return", true}, {"right click", false}};
    for (const Case& c : cases) {
        PrepareDeath();
        DieAndFade();
        for (int frame = 2; frame <= 256; ++frame) {
            if (c.returnKey) {
                PressOnce(KEY_RETURN);
            } else {
                input.rightPrev = 0;
                input.rightNow = 1;
            }
            Frame();
            if (frame < 256) {
                ASSERT_EQ(SceneId, SCENE_BATTLE) << c.how << " frame " << frame;
            }
        }
        EXPECT_EQ(SceneId, SCENE_TITLE) << c.how;
        EXPECT_EQ(FadeLevel, 0) << c.how;
        EXPECT_TRUE(Requested(2)) << c.how;
        EXPECT_EQ(player.skillRunning, 0) << c.how;
    }
}

// A session started on the setup, the story or the record board (the game's
// --free-battle, --story, --records) goes back there, at the screen's first
// step, from a picture that says so; a plain start goes to the title.
TEST_F(DeathTest, ReturnLeadsToTheSessionsHomeAtItsFirstStep) {
    struct Case {
        int32_t home;
        int picture;
        int setupStepAfter, missionStepAfter;  // both steps stand at 2 before
    } cases[] = {
        {SCENE_TITLE, assets.gameover, 2, 2},
        {SCENE_BATTLE_SETUP, assets.gameoverHome[0], 0, 2},
        {SCENE_MISSION_SELECT, assets.gameoverHome[1], 2, 0},
        {SCENE_RECORD_BOARD, assets.gameoverHome[2], 2, 2},
    };
    for (const Case& c : cases) {
        homeScene = c.home;
        setupStep = missionStep = 2;  // as a battle chosen at the level step leaves them
        PrepareDeath();
        DieAndFade();
        Frames(254);
        PressOnce(KEY_RETURN);
        Frame();
        EXPECT_EQ(CountDraws(c.picture), 1) << c.home;
        EXPECT_EQ(CountDraws(assets.gameover) + CountDraws(assets.gameoverHome[0]) +
                      CountDraws(assets.gameoverHome[1]) + CountDraws(assets.gameoverHome[2]),
                  1)
            << c.home;
        EXPECT_EQ(SceneId, c.home);
        EXPECT_EQ(FadeLevel, 0) << c.home;
        EXPECT_TRUE(Requested(2)) << c.home;
        EXPECT_EQ(setupStep, c.setupStepAfter) << c.home;
        EXPECT_EQ(missionStep, c.missionStepAfter) << c.home;
    }
    ResetStoryScreens();
}

TEST_F(DeathTest, DyingWhileTheClearCaptionRisesEndsOnTheDeathScreen) {
    player.health = 1200;
    SkipStartCaption();
    battle.killCount = battle.enemyTotal;
    Frames(100);
    ASSERT_EQ(cutInAlpha, 100);
    player.health = -5;
    DieAndFade();
    Frames(100);
    EXPECT_EQ(SceneId, SCENE_BATTLE);
    EXPECT_EQ(CountDraws(assets.gameover), 1) << "the death screen, not the result board";
}

}  // namespace
