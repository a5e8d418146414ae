// The story's eighteen missions by name, three to a chapter. The mission
// select writes them on its rows and the asset generator prints the same
// names on the briefing and debriefing pages, so one table serves both.
#pragma once

#include "core/texts.h"

struct MissionName {
    const char* english;
    const char* japanese;
};

inline constexpr int kNamedMissions = 18;

inline constexpr MissionName kMissionNames[kNamedMissions] = {
    {"BEACHHEAD", Translatable("橋頭堡")},          {"CRANE YARD", Translatable("クレーン区画")},
    {"SILENT BATTERY", Translatable("沈黙の砲台")}, {"CUT OFF", Translatable("孤立無援")},
    {"CONTROL BLOCK", Translatable("管制棟突入")},  {"OPEN CHANNEL", Translatable("回線復旧")},
    {"DISTRESS CALL", Translatable("救難信号")},    {"CULTURE WING", Translatable("培養区画")},
    {"BROOD MOTHER", Translatable("母体撃破")},     {"DARK WATER", Translatable("暗い水底")},
    {"FLOODGATE", Translatable("排水路突破")},      {"THE WAY UP", Translatable("地上への出口")},
    {"RUNNING CONVOY", Translatable("車列追跡")},   {"NO ONE LEFT BEHIND", Translatable("全員帰還")},
    {"OPEN ROAD", Translatable("城塞への道")},      {"OUTER WALL", Translatable("外壁突破")},
    {"DROP LANE", Translatable("降下路確保")},      {"THE WARDEN", Translatable("監守")},
};
