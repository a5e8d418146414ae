// Placeholder until this concern is built; every routine does nothing yet.
#include "battle/player.h"

Player player;
AirstrikeMarker airstrikeMarkers[kAirstrikeMarkerCount];

void MovePlayer() {}
void TakeEnemyAttacks() {}
void HurtPlayer(int, int) {}
void UpdateSkillCutIn() {}
void UpdatePositionSkill() {}
void PlaceAirstrike(int) {}
void UpdateAirstrike() {}
void ClearAirstrikeMarkers() {}
