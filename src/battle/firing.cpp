// Placeholder until this concern is built; every routine does nothing yet.
#include "battle/firing.h"

Shot shots[kShotCount];

void ClearShots() {}
void FireCurrentWeapon() {}
void FireAutomatic() {}
void FireSingle() {}
void FireBurst() {}
void FirePumpShot() {}
void FireAutoShotgun() {}
void FireRing() {}
void ThrowKnives() {}
void EjectPendingCases(int) {}
void MoveShots() {}
void MoveCases() {}
