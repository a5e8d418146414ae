// The player's record, which the battle's rules and the enemies both read.
#pragma once

#include <cstdint>

struct Player {
    double x, y;
    double aim;
    int32_t positionClass;  // 1..4
    int32_t moveSpeed;
    double moveAngle;
    float health;  // maximum 1200
    int32_t hurtFrame;
    float hurtPerFrame;
    float skillGauge;  // 0..600
    uint8_t skillRunning;
    uint8_t skillWasRunning;
    uint8_t skillCutIn;
    int32_t skillCutInAlpha;
    int32_t skillCutInX;
    // Weapon handling and firing state.
    int32_t activeSlot;     // 0 or 1
    int32_t currentWeapon;  // the active slot's weapon number
    uint8_t firedRecently;
    int32_t firedRecentlyTimer;
    int32_t lastShotMs;
    int32_t burstStep;  // 0 when no burst runs
    int32_t pendingCase[5];
    int32_t pendingCaseAge[5];
};

constexpr float kMaxHealth = 1200.0f;
constexpr float kFullSkillGauge = 600.0f;

extern Player player;
