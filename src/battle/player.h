// The player: movement, aim, health, the position skill and the air strike.
#pragma once

#include <cstdint>

struct Player {
    double x, y;
    double aim;
    int32_t positionClass;  // 1..4
    int32_t moveSpeed;
    double moveAngle;
    float health;           // maximum 1200
    int32_t hurtFrame;
    float hurtPerFrame;
    float skillGauge;       // 0..600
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
    int32_t burstStep;      // 0 when no burst runs
    int32_t pendingCase[5];
    int32_t pendingCaseAge[5];
};

struct AirstrikeMarker {
    uint8_t live;
    int32_t x, y;
    int32_t timer;   // frames until the bomb lands
    double angle;
    uint8_t fromEnemy;
};

constexpr int kAirstrikeMarkerCount = 128;
constexpr float kMaxHealth = 1200.0f;
constexpr float kFullSkillGauge = 600.0f;

extern Player player;
extern AirstrikeMarker airstrikeMarkers[kAirstrikeMarkerCount];

// Battle start: health, position, aim, firing state and the gauge (skillWasRunning is kept).
void ResetPlayerForBattle();
void MovePlayer();
void TakeEnemyAttacks();
void HurtPlayer(int damage, int sound);
void UpdateSkillCutIn();
void UpdatePositionSkill();
void PlaceAirstrike(int timer);
void UpdateAirstrike();
void ClearAirstrikeMarkers();
