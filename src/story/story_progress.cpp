// Story progress: which mission is played, its clearing, and the unlock rules
// that turn cleared missions into open chapters, third missions, the final
// flag and the mission log.
#include "story/story_progress.h"

#include "core/settings.h"

int32_t missionNumber;

namespace {

// Mission k of the mission log and the mission that clears it.
constexpr int kLoggedMission[12] = {0, 1, 6, 3, 4, 7, 9, 10, 12, 13, 15, 16};

// Either the first two missions of every chapter, or the last of each.
bool EveryChapterCleared(bool firstTwo) {
    for (int mission = 0; mission < kMissionCount; ++mission) {
        const bool lastOfChapter = mission % kMissionRows == kMissionRows - 1;
        if (lastOfChapter != firstTwo && !MissionCleared(mission)) return false;
    }
    return true;
}

}  // namespace

void MarkMissionCleared() {
    if (missionNumber >= 0 && missionNumber < kMissionCount) settings.missionCleared[missionNumber] = 0;
}

bool MissionCleared(int mission) { return settings.missionCleared[mission] == 0; }

bool FirstTwoMissionsOfEveryChapterCleared() { return EveryChapterCleared(true); }

bool LastMissionOfEveryChapterCleared() { return EveryChapterCleared(false); }

void ApplyUnlockRules() {
    Settings& s = settings;
    s.chapterLocked[0] = 0;
    for (int c = 1; c < kChapterCount; ++c) {
        if (MissionCleared(3 * (c - 1)) || MissionCleared(3 * (c - 1) + 1)) s.chapterLocked[c] = 0;
    }
    for (int c = 0; c < kChapterCount; ++c) {
        if (MissionCleared(3 * c) && MissionCleared(3 * c + 1)) s.chapterDone[c] = 0;
    }
    if (MissionCleared(15) || MissionCleared(16)) s.finalLocked = 0;
    for (int k = 0; k < 12; ++k) {
        if (MissionCleared(kLoggedMission[k])) s.mainMissionLog[k] = 0;
    }
}
