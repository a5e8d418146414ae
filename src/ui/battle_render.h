// Everything drawn during a battle: arena, actors, effects, overlays and HUD.
#pragma once

#include <cstdint>

extern int32_t damageFlashAlpha;
extern int32_t skillTintAlpha;
extern int32_t noiseScroll;

void DrawBattleFrame();
