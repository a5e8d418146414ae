// The loading screen shown while the background batch loads.
#pragma once

// Percentage shown for `pending` of `total` loads (may start below 0).
int LoadingPercent(int pending, int total);
void RunLoadingStep();
