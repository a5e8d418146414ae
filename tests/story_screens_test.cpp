// The story screens' rules on their own: unlocks from cleared missions, the
// banner that announces them, the selection digits and the mission loadouts.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "menu_test_support.h"
#include "ui/mission_names.h"
#include "ui/story_screens.h"

namespace {

using menu_test::MenuTest;

class StoryScreensTest : public MenuTest {
protected:
    // The working copies are taken after the defaults are applied, so the two agree when a test
    // begins and only what the test itself clears can count as a change for the banner.
    void SetUp() override {
        MenuTest::SetUp();
        ResetStoryScreens();
        ApplyDefaultSettings();
        TakeSettingsWorkingCopies();
        menu_test::Images(assets.Number_26x48_Sel, 10);
    }
    // The flags run backwards: 0 means cleared and 1 means not yet. The same holds for the locked
    // and done flags, where 0 is open or done.
    static void Clear(std::initializer_list<int> missions) {
        for (int m : missions) settings.missionCleared[m] = 0;
    }
    // Widens the bytes to int so that they compare with the expected lists, and a failure prints
    // numbers instead of characters.
    static std::vector<int> Flags(const uint8_t* flags, int count) { return {flags, flags + count}; }
};

TEST_F(StoryScreensTest, ClearedMissionsOpenChaptersThirdMissionsAndTheFinal) {
    struct Case {
        std::initializer_list<int> cleared;
        std::vector<int> chapterLocked, chapterDone;
        int finalLocked;
    };
    // Mission m belongs to chapter m / 3. Either of a chapter's first two missions opens the next
    // chapter, and both together set its done flag to 0: 12 and 13 are chapter 4's, so
    // chapterLocked[5] and chapterDone[4] become 0. Mission 16 is in chapter 5, which has no next
    // chapter, so it opens the final instead.
    const Case cases[] = {
        {{}, {0, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1},       {{0}, {0, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1},
        {{1}, {0, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1},      {{0, 1}, {0, 0, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}, 1},
        {{2, 5}, {0, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1},  // third missions open nothing
        {{13, 12}, {0, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 0, 1}, 1}, {{16}, {0, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        // The rules only open flags, so without fresh defaults a case would inherit what the cases
        // before it opened.
        ApplyDefaultSettings();
        Clear(c.cleared);
        ApplyUnlockRules();
        EXPECT_EQ(Flags(settings.chapterLocked, 6), c.chapterLocked);
        EXPECT_EQ(Flags(settings.chapterDone, 6), c.chapterDone);
        EXPECT_EQ(settings.finalLocked, c.finalLocked);
    }
}

TEST_F(StoryScreensTest, OpenedFlagsNeverCloseAgainAndTheMissionLogFollowsItsMissions) {
    settings.chapterLocked[3] = 0;
    settings.chapterDone[2] = 0;
    // Mission 7 stays uncleared, so chapter 2 does not meet the rule for done; its flag set by
    // hand above must still be 0 afterwards.
    Clear({0, 6, 16, 2});
    ApplyUnlockRules();
    EXPECT_EQ(settings.chapterLocked[3], 0);
    EXPECT_EQ(settings.chapterDone[2], 0);
    // The log has twelve entries, so a mission number is no index into it: 16 would lie past its
    // end.
    EXPECT_EQ(Flags(settings.mainMissionLog, 12), (std::vector<int>{0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

TEST_F(StoryScreensTest, BannerTakesTheLastGroupThatChangedAndCopiesFollowTheFlags) {
    struct Case {
        std::initializer_list<int> cleared;
        BannerImage image;
        int chapter;
    };
    // Each row adds a change in a later group to the row before: mission 3 opens chapter 2,
    // mission 4 also completes chapter 1, and mission 15 also opens the final.
    const Case cases[] = {
        {{3}, BannerImage::Chapter, 0},
        {{3, 4}, BannerImage::ChapterDone, 1},
        {{3, 4, 15}, BannerImage::Final, 0},
    };
    for (const Case& c : cases) {
        ApplyDefaultSettings();
        TakeSettingsWorkingCopies();
        ResetStoryScreens();
        Clear(c.cleared);
        ApplyUnlockRules();
        CheckUnlockBanner();
        EXPECT_EQ(bannerActive, 1);
        EXPECT_EQ(bannerImage, c.image);
        // Only the ChapterDone banner is checked for its chapter; the 0 in the other rows is a
        // filler.
        if (c.image == BannerImage::ChapterDone) {
            EXPECT_EQ(bannerChapter, c.chapter);
        }
        EXPECT_EQ(std::memcmp(chapterLockedShown, settings.chapterLocked, 6), 0);
        EXPECT_EQ(finalLockedShown, settings.finalLocked);
        // Put out by hand, as if the banner had run its course. The copies now match the flags, so
        // the second check finds no change to announce.
        bannerActive = 0;
        CheckUnlockBanner();
        EXPECT_EQ(bannerActive, 0) << "announced once";
    }
}

// The rows' images are shared by every chapter; each row writes its own
// mission's name, and the third only once that mission is open.
TEST_F(StoryScreensTest, MissionRowsWriteTheirOwnMissionsNames) {
    struct Case {
        int chapter;
        bool thirdOpen;
    };
    for (const Case& c : {Case{0, false}, Case{2, true}, Case{5, true}}) {
        missionStep = 1;
        missionChapter = c.chapter;
        // The done flag is what opens the third row: chapter 2 with its flag at 0 must also write
        // name 3 * 2 + 2 = 8.
        settings.chapterDone[c.chapter] = c.thirdOpen ? 0 : 1;
        Frame(RunMissionSelect);
        std::vector<std::string> written;
        for (const DrawRecord& r : DrawLog())
            if (r.kind == DrawRecord::Text) written.push_back(r.text);
        std::vector<std::string> expected;
        for (int row = 0; row < (c.thirdOpen ? 3 : 2); ++row) {
            const MissionName& name = kMissionNames[3 * c.chapter + row];
            expected.insert(expected.end(), {name.english, name.japanese});
        }
        EXPECT_EQ(written, expected) << "chapter " << c.chapter;
    }
}

// In English each row has its one English name: the catalog's would only repeat it.
TEST_F(StoryScreensTest, MissionRowsInEnglishWriteTheEnglishNameOnce) {
    SetGameLanguage("en");
    missionStep = 1;
    missionChapter = 1;
    settings.chapterDone[1] = 0;
    Frame(RunMissionSelect);
    std::vector<std::string> written;
    for (const DrawRecord& r : DrawLog())
        if (r.kind == DrawRecord::Text) written.push_back(r.text);
    EXPECT_EQ(written, (std::vector<std::string>{"CUT OFF", "CONTROL BLOCK", "OPEN CHANNEL"}));
    // The language outlives this test, so it is set back for the tests that follow.
    SetGameLanguage("ja");
}

TEST_F(StoryScreensTest, SelNumberIsRightAlignedWithTwoWiderGaps) {
    struct Case {
        int32_t value;
        std::vector<int> xs;  // left edges from the highest digit
    };
    // Digits stand 26 pixels apart, with 32 between groups of three counted from the right: 1134,
    // 1108, 1082, then 1050.
    const Case cases[] = {
        {0, {1134}},
        {1234567, {966, 998, 1024, 1050, 1082, 1108, 1134}},
        {99999999, {966, 998, 1024, 1050, 1082, 1108, 1134}},  // seven digits at most
    };
    for (const Case& c : cases) {
        ClearScreen();
        DrawSelNumber(c.value);
        std::vector<int> xs;
        for (const DrawRecord& r : DrawLog()) {
            EXPECT_EQ(r.y, 180);
            xs.push_back(static_cast<int>(r.x));
        }
        // Sorting leaves the order in which the digits are drawn free.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.xs) << c.value;
    }
    ClearScreen();
    DrawSelNumber(1234567);
    // The edges alone would not show digits in the wrong order, so two images are checked at their
    // own places.
    EXPECT_TRUE(DrawnAt(assets.Number_26x48_Sel[1], 966, 180));
    EXPECT_TRUE(DrawnAt(assets.Number_26x48_Sel[4], 1050, 180));
}

}  // namespace
