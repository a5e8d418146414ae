// The five visual effect pools and their inserts. Random draws happen in the
// order the fields are listed, so a seeded run always makes the same effects.
#include "arena/effects.h"

#include "arena/angles.h"
#include "arena/player_state.h"
#include "arena/pool.h"
#include "core/assets.h"
#include "platform/platform.h"

BloodStain bloodStains[kBloodStainCount];
ScorchMark scorchMarks[kScorchMarkCount];
MuzzleFlash muzzleFlashes[kMuzzleFlashCount];
CartridgeCase cartridgeCases[kCartridgeCaseCount];
TimeBonusLabel timeBonusLabels[kTimeBonusLabelCount];

namespace {

constexpr int32_t kStainLife = 855;  // 600 opaque frames, then 255 of fading
constexpr double kCaseEjectDistance = 20.0;
constexpr double kCaseDriftTurn = 1.9198621771937625;  // 110 degrees to the right of the aim
constexpr int kTimeBonusKinds = 4;

template <int N>
void SpawnStain(BloodStain (&pool)[N], double x, double y, double angle) {
    BloodStain* stain = FirstFree(pool);
    if (!stain) return;
    stain->live = 1;
    stain->x = static_cast<int32_t>(x);
    stain->y = static_cast<int32_t>(y);
    stain->life = kStainLife;
    stain->angle = angle + RandomUpTo(179) * kDegreesToRadians;
}

}  // namespace

void ClearEffects() {
    ClearPool(bloodStains);
    ClearPool(scorchMarks);
    ClearPool(muzzleFlashes);
    ClearPool(cartridgeCases);
    ClearPool(timeBonusLabels);
}

void SpawnBloodStain(double x, double y, double angle) { SpawnStain(bloodStains, x, y, angle); }

void SpawnScorchMark(double x, double y, double angle) { SpawnStain(scorchMarks, x, y, angle); }

void SpawnMuzzleFlash() {
    MuzzleFlash* flash = FirstFree(muzzleFlashes);
    if (!flash) return;
    flash->live = 1;
    flash->age = 0;
    flash->scale = 1.0f;
    // Column k of the 3 x 5 sheet, each column from its own random row.
    for (int k = 0; k < 3; ++k) flash->frames[k] = k + 3 * RandomUpTo(4);
}

void SpawnCartridgeCase(int kind) {
    CartridgeCase* shell = FirstFree(cartridgeCases);
    if (!shell) return;
    shell->live = 1;
    shell->x = player.x + StepX(player.aim, kCaseEjectDistance);
    shell->y = player.y + StepY(player.aim, kCaseEjectDistance);
    shell->spin = RandomUpTo(360) * kDegreesToRadians;
    shell->driftAngle = player.aim + kCaseDriftTurn - RandomUpTo(40) * kDegreesToRadians;
    shell->life = 435 + RandomUpTo(5);
    shell->kind = kind;
}

void SpawnTimeBonusLabel(double x, double y, int kind) {
    TimeBonusLabel* label = FirstFree(timeBonusLabels);
    if (!label) return;
    label->live = 1;
    label->x = static_cast<int32_t>(x);
    label->y = static_cast<int32_t>(y);
    label->startY = label->y;
    label->age = 0;
    // A kind outside the sheet's four frames gets no image rather than a stray read.
    label->image = (kind >= 0 && kind < kTimeBonusKinds) ? assets.Particle_sec[kind] : -1;
}
