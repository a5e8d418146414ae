// The result board: its values and rank, its numbers on screen, the records
// and unlocks it updates, and leaving it with the settings saved.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>

#include "render_test_support.h"
#include "story/story_progress.h"
#include "ui/result_board.h"

namespace {

using render_test::DigitDraw;
using render_test::RenderTest;

// Sets up a battle that has just ended, with default settings. Tests fill in the outcome with
// Result, then either check the computed values or draw the board and read its digits back from
// the draw log.
class ResultBoardTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ApplyDefaultSettings();
        // The board shows an unlock as new by comparing it with this copy, so the copy must be
        // taken after the defaults are applied and before a test earns anything.
        std::memcpy(battle.unlockAtStart, settings.unlockLocked, sizeof battle.unlockAtStart);
        battle.battleOver = 1;
        // RenderTest leaves the screen fully faded in; the board does its own fade and starts from
        // 0.
        FadeLevel = 0;
    }

    // Sets every battle value the board's sums use. The stage matters only to tests that look at
    // stage records, so it has a default.
    static void Result(int mode, int level, int enemyTotal, int kills, int maxCombo, int score, int stage = 6) {
        battle.mode = mode;
        battle.level = level;
        battle.stage = stage;
        battle.enemyTotal = enemyTotal;
        battle.killCount = kills;
        battle.maxCombo = maxCombo;
        battle.score = score;
    }

    // Besides drawing, ShowResultBoard updates the records and unlocks in settings, so a test must
    // prepare those before calling this.
    static void ShowBoard() {
        ClearScreen();
        ShowResultBoard();
    }

    // The digits DrawBoardNumber put on row y, left to right.
    static std::vector<DigitDraw> BoardRow(float y) {
        std::vector<DigitDraw> row;
        for (const DigitDraw& d : DigitsFrom(assets.Number_26x48)) {
            if (d.y == y) row.push_back(d);
        }
        // Sorted by x because the log holds the digits in the order they were drawn, which need
        // not be the order they are read in.
        std::sort(row.begin(), row.end(), [](const DigitDraw& a, const DigitDraw& b) { return a.x < b.x; });
        return row;
    }

    static std::vector<int> DigitsOf(const std::vector<DigitDraw>& row) {
        std::vector<int> digits;
        for (const DigitDraw& d : row) digits.push_back(d.digit);
        return digits;
    }
};

// The tutorial cleared with all 25 kills, a best combo of 10 and 500 000 points.
TEST_F(ResultBoardTest, WorkedTutorialExampleScores825000RankS) {
    // The best combo is rated against the kills: 10 of 25 is 40. Each point of kill rate is worth
    // 100 and each point of combo rate 1000, so the sum is 500000 + 10000 + 40000 = 550000, and
    // the level factor of 15 tenths makes it 825000. The rank value is (100 + 40) * 15 / 10 = 210.
    Result(2, 2, 25, 25, 10, 500000);
    const BoardValues v = ComputeBoardValues();
    EXPECT_EQ(v.killRate, 100);
    EXPECT_EQ(v.comboRate, 40);
    EXPECT_EQ(v.levelFactor, 15);
    EXPECT_EQ(v.finalScore, 825000);
    EXPECT_EQ(v.rankValue, 210);
    EXPECT_EQ(v.rank, 1);

    ShowBoard();
    // The rows from top to bottom are the score at 119, kill rate at 206, combo rate at 293, level
    // factor at 380 and final score at 467. The two rate rows hold the rate and its points side by
    // side.
    EXPECT_EQ(DigitsOf(BoardRow(119)), (std::vector<int>{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DigitsOf(BoardRow(206)), (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 0}));  // 100 and 10000
    EXPECT_EQ(DigitsOf(BoardRow(293)), (std::vector<int>{4, 0, 4, 0, 0, 0, 0}));     // 40 and 40000
    EXPECT_EQ(DigitsOf(BoardRow(467)), (std::vector<int>{8, 2, 5, 0, 0, 0}));
    EXPECT_EQ(BoardRow(380), (std::vector<DigitDraw>{{1, 1100, 380}, {5, 1134, 380}}));
    const auto rank = DrawsOf(assets.rankImage[1]);
    ASSERT_EQ(rank.size(), 1u);
    EXPECT_EQ(rank[0].kind, DrawRecord::Rotated);
    EXPECT_EQ(rank[0].x, 380);
    EXPECT_EQ(rank[0].y, 360);
}

TEST_F(ResultBoardTest, RatesTruncateInDoublePrecision) {
    // 97 of 97 is exactly 100, but the double result lands just below it and is cut to 99.
    // Rounding, or a change in the order of the arithmetic, would alter scores and fail here.
    Result(1, 0, 100, 97, 97, 0);
    EXPECT_EQ(ComputeBoardValues().comboRate, 99);
    // 49 of 150 is 32.67, which is cut to 32 and not rounded to 33.
    Result(1, 0, 150, 49, 0, 0);
    EXPECT_EQ(ComputeBoardValues().killRate, 32);
    // A time-up with no credited kill has no combo to rate.
    Result(1, 3, 200, 0, 4, 1000);
    // The combo rate divides by the kills, so zero kills needs its own answer of 0. The final
    // score is then the plain 1000 points times the top level's factor of 20 tenths.
    const BoardValues none = ComputeBoardValues();
    EXPECT_EQ(none.comboRate, 0);
    EXPECT_EQ(none.finalScore, 2000);
    EXPECT_EQ(none.rank, 4);
}

TEST_F(ResultBoardTest, RankThresholds) {
    // Level 1 (factor 10) with 100 of 100 kills: rankValue = killRate + comboRate = 100 + maxCombo.
    const struct {
        // Lower ranks are better. The rows sit on both sides of each limit: 300 gives rank 0, 200
        // rank 1, 150 rank 2 and 100 rank 3, each limit included, and anything below 100 gives
        // rank 4.
        int kills, maxCombo, rankValue, rank;
    } cases[] = {{100, 200, 300, 0}, {100, 199, 299, 1}, {100, 100, 200, 1}, {100, 99, 199, 2},
                 {100, 50, 150, 2},  {100, 49, 149, 3},  {100, 0, 100, 3},   {99, 0, 99, 4}};
    for (const auto& c : cases) {
        Result(1, 1, 100, c.kills, c.maxCombo, 0);
        const BoardValues v = ComputeBoardValues();
        EXPECT_EQ(v.rankValue, c.rankValue);
        EXPECT_EQ(v.rank, c.rank) << "rankValue " << c.rankValue;
    }
    Result(0, 0, 50, 50, 50, 0);
    EXPECT_EQ(ComputeBoardValues().rankValue, 100);  // level 0: (killRate + comboRate) / 2
}

// Right-aligned, no leading zeros, a wider gap before the thousands and the millions.
TEST_F(ResultBoardTest, BoardNumberDigitsRightAligned) {
    // Digits are 26 wide, so the last one starts at 1000 - 26 = 974. The step grows to 32 at a
    // group of three, as from 922 to 890. Values over seven digits show as 9999999 and negative
    // ones as 0.
    const struct {
        int value;
        std::vector<DigitDraw> digits;
    } cases[] = {
        {0, {{0, 974, 50}}},
        {1234, {{1, 890, 50}, {2, 922, 50}, {3, 948, 50}, {4, 974, 50}}},
        {1234567, {{1, 806, 50}, {2, 838, 50}, {3, 864, 50}, {4, 890, 50}, {5, 922, 50}, {6, 948, 50}, {7, 974, 50}}},
        {12345678, {{9, 806, 50}, {9, 838, 50}, {9, 864, 50}, {9, 890, 50}, {9, 922, 50}, {9, 948, 50}, {9, 974, 50}}},
        {-5, {{0, 974, 50}}},
    };
    for (const auto& c : cases) {
        ClearScreen();
        DrawBoardNumber(c.value, 1000, 50);
        EXPECT_EQ(BoardRow(50), c.digits) << c.value;
    }
}

// The largest combo rate on the top level: the board shows seven nines, the record keeps it whole.
TEST_F(ResultBoardTest, FinalScoreBeyondSevenDigitsIsShownCappedAndRecordedWhole) {
    Result(1, 3, 1, 1, 999, 9999999, 2);
    // The sum is 9999999 + 100 * 100 + 99900 * 1000 = 109909999, doubled by the top level's factor
    // of 20 tenths.
    const BoardValues v = ComputeBoardValues();
    EXPECT_EQ(v.comboRate, 99900);
    EXPECT_EQ(v.finalScore, 219819998);
    ShowBoard();
    EXPECT_EQ(DigitsOf(BoardRow(467)), (std::vector<int>{9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(BoardRow(380), (std::vector<DigitDraw>{{2, 1100, 380}, {0, 1134, 380}}));
    EXPECT_EQ(settings.stageBestScore[2], 219819998);
}

TEST_F(ResultBoardTest, LevelFactorBelowTenShowsALeadingZero) {
    Result(1, 0, 50, 10, 2, 0);
    ShowBoard();
    // The factor always takes two digits, so 5 shows as 05, unlike the numbers DrawBoardNumber
    // draws.
    EXPECT_EQ(BoardRow(380), (std::vector<DigitDraw>{{0, 1100, 380}, {5, 1134, 380}}));
}

// A free battle replaces a stage record only with a better value; the other modes keep stage records.
TEST_F(ResultBoardTest, RecordsByMode) {
    Result(1, 1, 100, 100, 100, 1000, 3);
    const BoardValues v = ComputeBoardValues();
    ASSERT_EQ(v.finalScore, 111000);
    ASSERT_EQ(v.rank, 1);
    // Each record here beats the new result: one point more, a lower rank number and a higher
    // level. None of the three may change.
    settings.stageBestScore[3] = 111001;
    settings.stageBestRank[3] = 0;
    settings.stageBestLevel[3] = 3;
    UpdateRecords();
    EXPECT_EQ(settings.stageBestScore[3], 111001);
    EXPECT_EQ(settings.stageBestRank[3], 0);
    EXPECT_EQ(settings.stageBestLevel[3], 3);
    // Now each record is worse than the new result, the score by a single point, so all three are
    // replaced.
    settings.stageBestScore[3] = 110999;
    settings.stageBestRank[3] = 99;  // as a damaged file may hold
    settings.stageBestLevel[3] = 0;
    UpdateRecords();
    EXPECT_EQ(settings.stageBestScore[3], 111000);
    EXPECT_EQ(settings.stageBestRank[3], 1);
    EXPECT_EQ(settings.stageBestLevel[3], 1);

    // Mission numbers count from 1 and the array from 0, so clearing mission 7 changes entry 6. In
    // this array 0 means cleared and 1 means still open.
    Result(0, 0, 50, 50, 5, 0, 1);
    missionNumber = 7;
    UpdateRecords();
    EXPECT_EQ(settings.missionCleared[7], 0);
    EXPECT_EQ(settings.missionCleared[6], 1);
    EXPECT_EQ(settings.stageBestScore[1], 0);

    // Comparing the encoded settings covers every saved field at once: a tutorial result must
    // leave all of them as they were.
    uint8_t before[kSettingsFileSize], after[kSettingsFileSize];
    EncodeSettings(before);
    Result(2, 2, 25, 25, 10, 500000, 0);
    UpdateRecords();
    EncodeSettings(after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
}

// Each unlock on its own condition; nothing ever locks again.
TEST_F(ResultBoardTest, UnlockChecks) {
    // Each row meets the condition of one unlock. Unlock 1 takes every third mission and unlock 0
    // all the others; unlocks 2 to 4 ask for ever better ranks on all stages.
    const struct {
        int unlock;
        void (*earn)();
    } cases[] = {
        {0,
         [] {
             for (int m : {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16}) settings.missionCleared[m] = 0;
         }},
        {1,
         [] {
             for (int m : {2, 5, 8, 11, 14, 17}) settings.missionCleared[m] = 0;
         }},
        {2,
         [] {
             for (int32_t& r : settings.stageBestRank) r = 2;
         }},
        {3,
         [] {
             for (int32_t& r : settings.stageBestRank) r = 1;
         }},
        {4,
         [] {
             for (int32_t& r : settings.stageBestRank) r = 0;
         }},
        {5,
         [] {
             for (int32_t& s : settings.stageBestScore) s = 1000000;
         }},
        {6, [] { battle.maxCombo = 150; }},
        {7, [] { settings.shotsFired = 1000000; }},
        {8, [] { settings.lifetimeKills = 5000; }},
        {9,
         [] {
             for (int32_t& l : settings.stageBestLevel) l = 3;
         }},
    };
    for (const auto& c : cases) {
        // Starts each row from the defaults with an empty tutorial result, so nothing earned by
        // the row before carries over.
        ApplyDefaultSettings();
        Result(2, 2, 25, 0, 0, 0);
        UpdateRecords();
        EXPECT_EQ(std::count(settings.unlockLocked, settings.unlockLocked + 10, 1), 10) << c.unlock;
        c.earn();
        UpdateRecords();
        for (int i = 0; i < 10; ++i) {
            // A better rank meets the easier rank conditions too: rank 1 everywhere also opens
            // unlock 2, and rank 0 everywhere opens 2, 3 and 4.
            const bool earned = i == c.unlock || (c.unlock == 3 && i == 2) || (c.unlock == 4 && i <= 4 && i >= 2);
            EXPECT_EQ(settings.unlockLocked[i], earned ? 0 : 1) << "conditions of unlock " << c.unlock;
        }
    }
    // Unlock 9 is still open from the last row. Taking its condition away again must not lock it.
    for (int32_t& l : settings.stageBestLevel) l = 0;
    UpdateRecords();
    EXPECT_EQ(settings.unlockLocked[9], 0);
}

// Only what this battle earned shows, left to right from x 626.
TEST_F(ResultBoardTest, IconsShowOnlyUnlocksEarnedInThisBattle) {
    settings.unlockLocked[1] = 0;
    battle.unlockAtStart[1] = 0;  // earned before
    settings.shotsFired = 1000000;
    settings.lifetimeKills = 5000;
    Result(2, 2, 25, 25, 10, 0);
    ShowBoard();
    EXPECT_TRUE(DrawsOf(assets.unlockImage[1]).empty());
    const auto shots = DrawsOf(assets.unlockImage[7]);
    const auto kills = DrawsOf(assets.unlockImage[8]);
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(shots[0].x, 626);
    // Icons stand 98 apart in unlock order, with no gap left for the ones not shown: 626 + 98 =
    // 724.
    EXPECT_EQ(kills[0].x, 724);
    EXPECT_EQ(kills[0].y, 531);
}

TEST_F(ResultBoardTest, OutOfRangeRanksShowNoRank) {
    for (int rank = 0; rank < 6; ++rank) EXPECT_EQ(RankImage(rank), assets.rankImage[rank]);
    // A rank read from a damaged file can be any number, so values outside 0 to 5 must give image
    // 5 and never index past the array.
    for (int rank : {-1, 6, 99, INT_MIN, INT_MAX}) EXPECT_EQ(RankImage(rank), assets.rankImage[5]) << rank;
}

TEST_F(ResultBoardTest, LeavingGoesBackByMode) {
    const struct {
        int mode, scene;
    } cases[] = {{0, SCENE_DEBRIEFING}, {1, SCENE_BATTLE_SETUP}, {2, SCENE_TITLE}, {7, SCENE_BATTLE}};
    for (const auto& c : cases) {
        // Set again for each row, because mode 7 has no scene to go back to and must leave SceneId
        // as it was.
        SceneId = SCENE_BATTLE;
        battle.mode = c.mode;
        LeaveBattle();
        EXPECT_EQ(SceneId, c.scene) << "mode " << c.mode;
    }
}

// The board fades in over 51 frames; only then does Space save and leave.
TEST_F(ResultBoardTest, SpaceAfterTheFadeInSavesAndLeaves) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("osterwyn_board_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path previous = std::filesystem::current_path();
    // Save.dat is written to the current folder, so the test moves into one of its own.
    std::filesystem::current_path(folder);
    std::filesystem::remove(folder / "Save.dat");

    Result(2, 2, 25, 25, 10, 500000);
    // Set so that the first board frame can be seen to stop a skill still running.
    player.skillRunning = 1;
    PressOnce(KEY_SPACE);
    Frame();
    EXPECT_EQ(FadeLevel, 5);
    EXPECT_EQ(player.skillRunning, 0);
    EXPECT_TRUE(musicRequest[1]);
    // The black cover is drawn at 255 minus the fade level, here 255 - 5 = 250.
    EXPECT_EQ(DrawsOf(assets.Black).at(0).blendValue, 250);
    // The fade gains 5 a frame, so these 49 frames take it from 5 to 250. Space is pressed on each
    // and must do nothing yet.
    for (int i = 0; i < 49; ++i) {
        PressOnce(KEY_SPACE);
        Frame();
    }
    EXPECT_EQ(FadeLevel, 250);
    EXPECT_EQ(SceneId, SCENE_BATTLE);
    EXPECT_FALSE(std::filesystem::exists(folder / "Save.dat"));
    PressOnce(KEY_SPACE);
    Frame();
    EXPECT_EQ(SceneId, SCENE_TITLE);
    // The fade is back at 0, ready for the title to fade in from black.
    EXPECT_EQ(FadeLevel, 0);
    EXPECT_TRUE(Requested(2));
    EXPECT_EQ(std::filesystem::file_size(folder / "Save.dat"), 158u);

    // Goes back before the removal, so the process is not left in a folder that no longer exists.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

}  // namespace
