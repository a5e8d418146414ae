// Placeholder until this concern is built; every routine does nothing yet.
#include "ui/battle_render.h"

int32_t damageFlashAlpha;
int32_t skillTintAlpha;
int32_t noiseScroll;

void DrawBattleFrame() {}
