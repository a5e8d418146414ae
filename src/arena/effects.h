// Short-lived visual battle records: stains, scorch marks, flashes, cases, labels.
#pragma once

#include <cstdint>

// The angle is in radians; SpawnStain sets life to 855 and cuts x and y to whole numbers.
struct BloodStain {  // also the layout of a scorch mark
    uint8_t live;
    int32_t x, y;
    int32_t life;
    double angle;
};
using ScorchMark = BloodStain;

// Each entry of frames is a sheet index, column + 3 * row: column 1 with row 4 gives 13.
struct MuzzleFlash {
    uint8_t live;
    int32_t age;
    float scale;
    int32_t frames[3];
};

// A case slides while life is at least 428, then lies still until life reaches 0 and MoveCases
// frees the record.
struct CartridgeCase {
    uint8_t live;
    double x, y;
    int32_t life;
    double driftAngle;
    double spin;
    int32_t kind;
};

struct TimeBonusLabel {
    uint8_t live;
    int32_t x, y;
    int32_t startY;
    int32_t age;
    // Is -1 when the label's kind is outside 0..3.
    int32_t image;
};

// A full pool drops the new effect; no record in use is overwritten.
constexpr int kBloodStainCount = 64;
constexpr int kScorchMarkCount = 128;
constexpr int kMuzzleFlashCount = 16;
constexpr int kCartridgeCaseCount = 256;
constexpr int kTimeBonusLabelCount = 64;

extern BloodStain bloodStains[kBloodStainCount];
extern ScorchMark scorchMarks[kScorchMarkCount];
extern MuzzleFlash muzzleFlashes[kMuzzleFlashCount];
extern CartridgeCase cartridgeCases[kCartridgeCaseCount];
extern TimeBonusLabel timeBonusLabels[kTimeBonusLabelCount];

void ClearEffects();
void SpawnBloodStain(double x, double y, double angle);
void SpawnScorchMark(double x, double y, double angle);
void SpawnMuzzleFlash();
void SpawnCartridgeCase(int kind);
void SpawnTimeBonusLabel(double x, double y, int kind);
