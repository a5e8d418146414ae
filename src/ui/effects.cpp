// Placeholder until this concern is built; every routine does nothing yet.
#include "ui/effects.h"

BloodStain bloodStains[kBloodStainCount];
ScorchMark scorchMarks[kScorchMarkCount];
MuzzleFlash muzzleFlashes[kMuzzleFlashCount];
CartridgeCase cartridgeCases[kCartridgeCaseCount];
TimeBonusLabel timeBonusLabels[kTimeBonusLabelCount];

void ClearEffects() {}
void SpawnBloodStain(double, double, double) {}
void SpawnScorchMark(double, double, double) {}
void SpawnMuzzleFlash() {}
void SpawnCartridgeCase(int) {}
void SpawnTimeBonusLabel(double, double, int) {}
