// Firing patterns, the shot pool and the flight of shots and cases.
#pragma once

#include <cstdint>

struct Shot {
    uint8_t live;
    int32_t image;
    double x, y;
    double prevX, prevY;
    double angle;
    int32_t pierce;
    uint8_t explosive;
    int32_t damage;
};

constexpr int kShotCount = 256;
extern Shot shots[kShotCount];

void ClearShots();
void FireCurrentWeapon();
void FireAutomatic();
void FireSingle();
void FireBurst();
void FirePumpShot();
void FireAutoShotgun();
void FireRing();
void ThrowKnives();
void EjectPendingCases(int kind);
void MoveShots();
void MoveCases();
