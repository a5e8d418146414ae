/*
 * Owns the game's asset handles and loading progress, and returns both to their start values while
 * dropping the word fonts.
 */
#include "core/assets.h"

#include "core/texts.h"

AssetTable assets;

int totalLoads = 0;
int loadPercent = 0;
int loadHold = kLoadHoldFrames;
uint8_t lampLit[kLoadLampCount];
uint8_t lampLitBefore[kLoadLampCount];

void ResetAssets() {
    assets = AssetTable{};
    totalLoads = 0;
    loadPercent = 0;
    loadHold = kLoadHoldFrames;
    for (int i = 0; i < kLoadLampCount; ++i) lampLit[i] = lampLitBefore[i] = 0;
    ForgetWordsFonts();
}
