// Story progress on its own: the board marks only a mission the story has,
// and the board's first two unlocks ask for every mission they name.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <initializer_list>

#include "core/settings.h"
#include "story/story_progress.h"

namespace {

void Clear(std::initializer_list<int> missions) {
    for (int m : missions) settings.missionCleared[m] = 0;
}

// A mission number the mission select never sets (a damaged start, say)
// must not write beside the mission flags, into the chapters' flags.
TEST(StoryProgressTest, MarksOnlyAMissionTheStoryHas) {
    for (int32_t mission : {0, 7, 17}) {
        ApplyDefaultSettings();
        missionNumber = mission;
        MarkMissionCleared();
        for (int m = 0; m < kMissionCount; ++m) EXPECT_EQ(MissionCleared(m), m == mission) << mission << ", " << m;
    }
    for (int32_t mission : {-1, 18, INT_MIN, INT_MAX}) {
        ApplyDefaultSettings();
        uint8_t before[kSettingsFileSize], after[kSettingsFileSize];
        EncodeSettings(before);
        missionNumber = mission;
        MarkMissionCleared();
        EncodeSettings(after);
        EXPECT_EQ(std::memcmp(before, after, sizeof before), 0) << mission;
    }
}

// One mission short of the set is not the set, whichever one it is.
TEST(StoryProgressTest, EveryChapterAsksForEachOfItsMissions) {
    const struct {
        int missing;
        bool firstTwo;  // the set it belongs to
    } cases[] = {{0, true}, {1, true}, {16, true}, {2, false}, {17, false}};
    for (const auto& c : cases) {
        ApplyDefaultSettings();
        for (int m = 0; m < kMissionCount; ++m) {
            if (m != c.missing) Clear({m});
        }
        EXPECT_EQ(FirstTwoMissionsOfEveryChapterCleared(), !c.firstTwo) << c.missing;
        EXPECT_EQ(LastMissionOfEveryChapterCleared(), c.firstTwo) << c.missing;
        Clear({c.missing});
        EXPECT_TRUE(FirstTwoMissionsOfEveryChapterCleared()) << c.missing;
        EXPECT_TRUE(LastMissionOfEveryChapterCleared()) << c.missing;
    }
}

}  // namespace
