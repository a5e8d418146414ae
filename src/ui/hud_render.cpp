// The heads-up display over the battle: its frame, kills remaining, the
// clock, the score, the health gauge, the weapon panels, the combo counter and
// the skill gauge. Every number is drawn digit by digit at fixed places.
#include <algorithm>
#include <cstdint>

#include "arena/battle_state.h"
#include "battle/player.h"
#include "battle/weapons.h"
#include "core/assets.h"
#include "ui/render_steps.h"

namespace {

constexpr int kGaugeWidth = 27, kGaugeHeight = 600;
constexpr float kComboShown = 2.0f;

// A read-out field: its digit sheet, the left edge of each digit (most
// significant first) and the row.
struct DigitField {
    const int (&sheet)[10];
    const int* xs;
    int digits;
    int y;
};

constexpr int kKillsX[3] = {653, 663, 673};
constexpr int kScoreX[7] = {140, 167, 194, 221, 248, 275, 302};
constexpr int kReserveX[2][4] = {{833, 844, 856, 867}, {1108, 1119, 1131, 1142}};  // in hand, carried
constexpr int kMagazineX[2][3] = {{911, 926, 941}, {1186, 1201, 1216}};

int64_t PowerOfTen(int exponent) {
    int64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// Values beyond the field show as its nearest end: below 0 as zeros, above
// as all nines, so no digit ever leaves the sheet.
void DrawDigits(const DigitField& field, int64_t value) {
    const int64_t shown = std::clamp<int64_t>(value, 0, PowerOfTen(field.digits) - 1);
    for (int i = 0; i < field.digits; ++i) {
        const int digit = static_cast<int>(shown / PowerOfTen(field.digits - 1 - i) % 10);
        DrawImage(field.xs[i], field.y, field.sheet[digit], 1);
    }
}

void DrawKillsRemaining() {
    DrawDigits({assets.Number_10x16, kKillsX, 3, 76}, int64_t{battle.enemyTotal} - battle.killCount);
}

struct ClockReading {
    int minutes, tens, units, tenths, hundredths;
};

// The minutes have one digit: ten minutes (the clock's cap) reads 9:59.99, and
// the sliver below zero a run-out clock can show for one frame reads 0:00.00.
ClockReading ReadClock(float timeLeft) {
    if (timeLeft >= 600.0f) return {9, 5, 9, 9, 9};
    if (timeLeft <= 0.0f) return {0, 0, 0, 0, 0};
    const int t = static_cast<int>(timeLeft);
    return {t / 60, t / 10 % 6, t % 10, static_cast<int>(timeLeft * 10) % 10, static_cast<int>(timeLeft * 100) % 10};
}

void DrawClock() {
    const ClockReading clock = ReadClock(battle.timeLeft);
    DrawImage(568, 7, assets.Number_32x56[clock.minutes], 1);
    DrawImage(614, 7, assets.Number_32x56[clock.tens], 1);
    DrawImage(646, 7, assets.Number_32x56[clock.units], 1);
    DrawImagePivotF(680, 35, 0, 0, 0.5, 0.0, assets.Number_32x56[clock.tenths], 1);
    DrawImagePivotF(696, 35, 0, 0, 0.5, 0.0, assets.Number_32x56[clock.hundredths], 1);
}

void DrawScore() { DrawDigits({assets.Number_27x47, kScoreX, 7, 11}, battle.score); }

// The lower health / 2 pixels of the 600-px gauge, standing on y 696.
void DrawHealthGauge() {
    const float half = player.health / 2;
    DrawImageRect(1241, static_cast<int>(696 - half), 0, static_cast<int>(kGaugeHeight - half), kGaugeWidth,
                  kGaugeHeight, assets.Gauge_Health_a, 1);
}

int AmmoImageOf(int weapon) {
    return weapon >= 0 && weapon < kWeaponCount ? AmmoClassImage(weaponTable[weapon].ammoClass) : -1;
}

// One panel: panel 0 is the weapon in hand, panel 1 the carried one, 275 px to the right.
void DrawWeaponPanel(int panel, const WeaponSlot& slot, int weapon) {
    const int shift = 275 * panel;
    DrawImage(755 + shift, 10, FrameAt(assets.Guns, weapon), 1);
    DrawImage(811 + shift, 11, AmmoImageOf(weapon), 1);
    if (panel == 0) DrawImageF(737, 10, assets.Thumb_Equip, 1);
    DrawDigits({assets.Number_11x17, kReserveX[panel], 4, 10}, slot.reserve);
    DrawDigits({assets.Number_15x29, kMagazineX[panel], 3, 32}, slot.magazine);
    if (slot.magazine <= 0 && slot.reserve <= 0) DrawImageF(static_cast<float>(792 + shift), 37, assets.Empty, 1);
}

void DrawWeaponPanels() {
    const int active = player.activeSlot == 1 ? 1 : 0;
    const WeaponSlot& inHand = slots[active];
    const WeaponSlot& carried = slots[1 - active];
    DrawWeaponPanel(0, inHand, player.currentWeapon);
    DrawWeaponPanel(1, carried, carried.weapon);
    if (inHand.reloading) DrawImageF(885, 10, assets.Reloading, 1);
    if (carried.reloading) DrawImageF(1160, 10, assets.Reloading, 1);
}

// The sheet changes colour at 10, 50 and 100; the value shows without leading zeros.
void DrawComboCounter() {
    const float combo = battle.combo;
    const int(&sheet)[10] = combo < 10    ? assets.Number_20x42_0
                            : combo < 50  ? assets.Number_20x42_1
                            : combo < 100 ? assets.Number_20x42_2
                                          : assets.Number_20x42_3;
    const int n = std::min(static_cast<int>(combo), 999);
    WithAlpha(battle.comboTimer, [&] {
        DrawImage(310, 15, assets.ComboTable, 1);
        if (combo >= 100) DrawImage(360, 16, sheet[n / 100], 1);
        if (combo >= 10) DrawImage(380, 16, sheet[n / 10 % 10], 1);
        DrawImage(400, 16, sheet[n % 10], 1);
    });
}

// While the skill runs the clock is stopped, and a crack shows over it.
void DrawSkillGauge() {
    const float gauge = player.skillGauge;
    const bool full = !player.skillRunning && gauge >= kFullSkillGauge;
    if (player.skillRunning) DrawImage(561, 7, assets.TimeCrack, 1);
    const int image = player.skillRunning || full ? assets.Gauge_Skill_b : assets.Gauge_Skill_a;
    DrawImageRect(12, static_cast<int>(694 - gauge), 0, static_cast<int>(kGaugeHeight - gauge), kGaugeWidth,
                  kGaugeHeight, image, 1);
    const int(&labels)[4] = full ? assets.SkillBar2 : assets.SkillBar1;
    DrawImage(49, 526, FrameAt(labels, player.positionClass - 1), 1);
}

}  // namespace

void DrawHud() {
    DrawImage(0, 0, assets.gameT, 1);
    DrawKillsRemaining();
    DrawClock();
    DrawScore();
    DrawHealthGauge();
    DrawWeaponPanels();
    if (battle.combo >= kComboShown) DrawComboCounter();
    DrawSkillGauge();
}
