// The pieces of the battle drawing, shared by the files that draw the arena,
// the overlays and the HUD. Internal to the battle renderer.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Draws with alpha blending at `alpha` (clamped by the platform), then turns blending off.
template <typename Draw>
void WithAlpha(int alpha, Draw draw) {
    SetBlendMode(BLEND_ALPHA, alpha);
    draw();
    SetBlendMode(BLEND_NONE, 0);
}

// Frame `index` of an image table, or an invalid handle (which draws nothing)
// when the index is outside it.
template <int N>
int FrameAt(const int (&frames)[N], int index) {
    return index >= 0 && index < N ? frames[index] : -1;
}

// The crosshair column of the current weapon's ammunition class, or -1.
int CrosshairColumn(int weapon);

// Steps 1 to 11: the arena, its effects and everything that moves in it.
void DrawArena();
// Steps 12 to 19: skill tint, crosshairs, cursor gauges, air-strike tags and the screen overlays.
void DrawOverlays();
// Steps 20 to 27: the HUD frame and its read-outs.
void DrawHud();
