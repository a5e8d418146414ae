// The player: movement, aim, health, the position skill and the air strike.
#pragma once

#include <cstdint>

#include "arena/player_state.h"

struct AirstrikeMarker {
    uint8_t live;
    int32_t x, y;
    int32_t timer;  // frames until the bomb lands
    double angle;
    uint8_t fromEnemy;
};

constexpr int kAirstrikeMarkerCount = 128;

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
