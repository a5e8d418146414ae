// The player's own mark in the arena, shared by every loadout's body.
#pragma once

#include <cairo.h>

#include "canvas.h"

// The player's colour: no enemy, attack or floor wears it.
inline constexpr Rgba kPlayerColour = palette::kTeal;

// A ring on the ground round the figure centred on (cx, cy), within a 56 px
// frame: drawn before the body and its shadow, so the figure stands on it.
void DrawPlayerRing(Canvas& canvas, double cx, double cy);
