// Pad rumble, requested like a sound during a frame and served at its end:
// the strongest request of the frame wins.
#pragma once

enum RumbleKind : int {
    RUMBLE_NONE = 0,
    RUMBLE_HURT = 1,       // short and light: the player is hurt
    RUMBLE_EXPLOSION = 2,  // stronger: an explosion close to the player
};

constexpr int kRumbleExplosionRange = 200;

void RequestRumble(RumbleKind kind);
void ServeRumble();
extern int rumbleServed;  // what the last ServeRumble played, for the replay dump
void ResetRumble();
