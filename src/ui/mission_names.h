// The story's eighteen missions by name, three to a chapter. The mission
// select writes them on its rows and the asset generator prints the same
// names on the briefing and debriefing pages, so one table serves both.
#pragma once

struct MissionName {
    const char* english;
    const char* japanese;
};

inline constexpr int kNamedMissions = 18;

inline constexpr MissionName kMissionNames[kNamedMissions] = {
    {"BEACHHEAD", "橋頭堡"},        {"CRANE YARD", "クレーン区画"},     {"SILENT BATTERY", "沈黙の砲台"},
    {"CUT OFF", "孤立無援"},        {"CONTROL BLOCK", "管制棟突入"},    {"OPEN CHANNEL", "回線復旧"},
    {"DISTRESS CALL", "救難信号"},  {"CULTURE WING", "培養区画"},       {"BROOD MOTHER", "母体撃破"},
    {"DARK WATER", "暗い水底"},     {"FLOODGATE", "排水路突破"},        {"THE WAY UP", "地上への出口"},
    {"RUNNING CONVOY", "車列追跡"}, {"NO ONE LEFT BEHIND", "全員帰還"}, {"OPEN ROAD", "城塞への道"},
    {"OUTER WALL", "外壁突破"},     {"DROP LANE", "降下路確保"},        {"THE WARDEN", "監守"},
};
