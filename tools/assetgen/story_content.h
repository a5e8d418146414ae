// The written content of the free-battle and story screens: stage, weapon and
// loadout names, the six chapters and the briefing of every mission. The
// images of those screens are drawn from these tables.
#pragma once

struct Bilingual {
    const char* english;
    const char* japanese;
};

constexpr int kStageCount = 6;
constexpr int kWeaponCount = 22;
constexpr int kLoadoutCount = 12;
constexpr int kChapterCount = 6;
constexpr int kMissionsPerChapter = 3;
constexpr int kMissionCount = kChapterCount * kMissionsPerChapter;
constexpr int kLevelCount = 4;

struct StageInfo {
    Bilingual name;
    const char* hostiles;  // what the stage fields, one line
};
extern const StageInfo kStages[kStageCount];

struct WeaponInfo {
    const char* code;  // short model name, fits a loadout tile
    const char* kind;  // what it is, in Japanese (other languages have it from their catalogs)
};
extern const WeaponInfo kWeapons[kWeaponCount];

struct LoadoutInfo {
    Bilingual name;
    int positionClass;  // 1..4, the position skill
    int weapons[2];
};
extern const LoadoutInfo kLoadouts[kLoadoutCount];
extern const Bilingual kPositionSkills[5];  // indexed by position class 1..4

struct ChapterInfo {
    Bilingual title;
    const char* synopsis[2];  // two Japanese lines
    const char* synopsisEnglish;
};
extern const ChapterInfo kChapters[kChapterCount];

// A briefing or debriefing page: up to three Japanese lines and one English line.
struct PageText {
    const char* lines[3];
    const char* english;
};

// A mission's name, the same on its mission-select row (which the game writes
// from the same table) and on its briefing and debriefing.
Bilingual MissionTitle(int mission);

struct MissionInfo {
    int loadout;  // the loadout the mission is played with
    PageText briefing, debriefing;
};
extern const MissionInfo kMissions[kMissionCount];
extern const PageText kEpilogue;

extern const Bilingual kLevels[kLevelCount];
