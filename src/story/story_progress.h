// Story progress: the mission being played, marking it cleared, and what
// cleared missions open (the next chapter, a chapter's third mission, the
// final flag) and log. The flags are kept in Save.dat (core/settings.h).
#pragma once

#include <cstdint>

constexpr int kChapterCount = 6;
constexpr int kMissionRows = 3;  // missions to a chapter
constexpr int kMissionCount = kChapterCount * kMissionRows;

// The story mission being played (3 × chapter + mission), set by the mission selection.
extern int32_t missionNumber;

// The result board of a story mission marks it cleared on each of its frames.
void MarkMissionCleared();
bool MissionCleared(int mission);
// What the result board's first two unlocks ask of the story.
bool FirstTwoMissionsOfEveryChapterCleared();
bool LastMissionOfEveryChapterCleared();
// Opens chapters, third missions and the final flag from the cleared
// missions, and fills the mission log; flags only ever go from locked (1) to
// open (0). Run by the mission select on every frame at full fade.
void ApplyUnlockRules();
