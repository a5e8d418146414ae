// Everything between the arena and the HUD: the position-skill tint, the
// crosshairs and the cursor-side ammunition gauges, the air-strike tags, the
// low-health, fade and damage overlays and the position-skill cut-in.
#include <numbers>

#include "arena/battle_state.h"
#include "battle/player.h"
#include "battle/weapons.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/settings.h"
#include "ui/battle_render.h"
#include "ui/render_steps.h"

namespace {

constexpr int kOpaque = 255;
constexpr int kTintStep = 4;
constexpr int kDamageFlashStep = 37;
constexpr int kGaugeHeight = 36;
constexpr int kBulletsPerColumn = 17;
constexpr int kMarkerShowFrames = 300;
constexpr int kMarkerFrameLength = 15;
constexpr double kMarkerTurn = 0.1;
constexpr double kMarkerFinalAngle = std::numbers::pi / 4;
constexpr float kLowHealth = 600.0f;
constexpr double kLowHealthShade = 0.35416666666;  // alpha 42 at health 600, 255 at 0
constexpr int kNoiseTravel = 720;
constexpr int kNoiseJitter = 50;
constexpr int kCutInPanelX = 600, kCutInPanelY = 430;
constexpr int kPortraitY = 400;
constexpr int kPortraitBackdropFade = 120;
constexpr int kSlidingPortraitLoadout = 7;

int CurrentSkillImage(const int (&frames)[4]) { return FrameAt(frames, player.positionClass - 1); }

// Fades in by 4 a frame and follows the draining gauge down once it falls below.
void DrawSkillTint() {
    if (!player.skillRunning) {
        skillTintAlpha = 0;
        return;
    }
    const int tint = FrameAt(assets.skillTint, player.positionClass);
    if (skillTintAlpha > player.skillGauge) {
        skillTintAlpha = static_cast<int32_t>(player.skillGauge);
    } else if (skillTintAlpha >= kOpaque) {
        skillTintAlpha = kOpaque;
    } else {
        skillTintAlpha += kTintStep;
        if (skillTintAlpha == 0) return;
    }
    WithAlpha(skillTintAlpha, [&] { DrawImage(0, 0, tint, 1); });
}

void DrawCrosshairs() {
    const float x = static_cast<float>(input.mouseX), y = static_cast<float>(input.mouseY);
    DrawImageRotatedF(x, y, 1.0, 0.0, assets.SIGHT03, 1);
    const int column = CrosshairColumn(player.currentWeapon);
    if (column < 0) return;
    // Rows: idle, just fired, just hit, both.
    const int row = 2 * battle.hitRecently + player.firedRecently;
    DrawImageRotatedF(x, y, 1.0, 0.0, FrameAt(assets.CrossHair, 5 * row + column), 1);
}

// `count` one-pixel rows of a 36-px bar, from its foot upwards.
void DrawBar(int x, int count, int image) {
    for (int i = 0; i < count; ++i) {
        DrawImageF(static_cast<float>(x), static_cast<float>(input.mouseY + 17 - i), image, 1);
    }
}

// A reload drains a 36-px bar.
void DrawReloadBar(const WeaponSlot& slot, int weapon, bool right) {
    const int reloadFrames = weapon >= 0 && weapon < kWeaponCount ? weaponTable[weapon].reloadFrames : 0;
    const int bars = reloadFrames > 0 ? slot.reloadLeft * kGaugeHeight / reloadFrames : 0;
    const int image = player.skillRunning ? assets.ReloadingBar4 : assets.ReloadingBar;
    DrawBar(input.mouseX + (right ? 20 : -24), bars, image);
}

// A stack of bullets 2 px apart, 17 to a column, building up and then outwards.
void DrawBullets(int rounds, bool right) {
    for (int i = 0; i < rounds; ++i) {
        const int row = i % kBulletsPerColumn, column = i / kBulletsPerColumn;
        const int x = right ? input.mouseX + 20 + 2 * column : input.mouseX - 26 - 3 * column;
        DrawImageF(static_cast<float>(x), static_cast<float>(input.mouseY + 2 * (7 - row)), assets.Bullet, 1);
    }
}

void DrawSlotGauge(const WeaponSlot& slot, int weapon, bool right) {
    if (slot.reloading) {
        DrawReloadBar(slot, weapon, right);
    } else if (slot.magazine == 0) {
        // An empty magazine shows a full bar, a different one when no spare rounds are left.
        const int image = slot.reserve == 0 ? assets.ReloadingBar3 : assets.ReloadingBar2;
        DrawBar(input.mouseX + (right ? 20 : -23), kGaugeHeight, image);
    } else {
        DrawBullets(slot.magazine, right);
    }
}

// The carried weapon on the right of the cursor, the one in hand on the left.
void DrawAmmoGauges() {
    const int active = player.activeSlot == 1 ? 1 : 0;
    const WeaponSlot& other = slots[1 - active];
    DrawSlotGauge(other, other.weapon, true);
    DrawSlotGauge(slots[active], player.currentWeapon, false);
}

// The tag shows for the last 300 frames before the strike, plays backwards and turns to 45 degrees.
void DrawAirstrikeMarkers() {
    for (AirstrikeMarker& marker : airstrikeMarkers) {
        if (marker.live != 1 || marker.timer > kMarkerShowFrames) continue;
        marker.angle = marker.angle < kMarkerFinalAngle ? marker.angle + kMarkerTurn : kMarkerFinalAngle;
        const int step = marker.timer / kMarkerFrameLength;
        const int frame = step == 0 ? 0 : step - 1;
        DrawImageRotated(marker.x, marker.y, 1.0, marker.angle, FrameAt(assets.LockonTag, frame), 1);
    }
}

void DrawLowHealthOverlay() {
    if (player.health > kLowHealth) return;
    const int alpha = static_cast<int>(255 - player.health * kLowHealthShade);
    if (settings.screenNoise == 0) {
        WithAlpha(alpha, [] { DrawImage(0, 0, assets.BlackScreen, 1); });
        return;
    }
    // The noisy overlay slides down the screen and jitters sideways.
    noiseScroll = noiseScroll == kNoiseTravel ? 0 : noiseScroll + 1;
    const int x = RandomUpTo(kNoiseJitter) - kNoiseJitter;
    WithAlpha(alpha, [&] { DrawImage(x, noiseScroll - kNoiseTravel, assets.BlackScreen_noise, 1); });
}

// The battle's own fade lies under the HUD; the main loop fades everything afterwards.
void DrawFadeLayer() {
    if (FadeLevel == kOpaque) return;
    WithAlpha(kOpaque - FadeLevel, [] { DrawImage(0, 0, assets.Black, 0); });
}

// Rises by 37 a frame while the player is hurt and falls by 37 afterwards.
void DrawDamageFlash() {
    if (player.hurtFrame != 0) {
        if (damageFlashAlpha >= kOpaque) {
            damageFlashAlpha = kOpaque;
        } else {
            damageFlashAlpha += kDamageFlashStep;
            if (damageFlashAlpha == 0) return;
        }
    } else if (damageFlashAlpha > 0) {
        damageFlashAlpha -= kDamageFlashStep;
        if (damageFlashAlpha == 0) return;
    } else {
        damageFlashAlpha = 0;
        return;
    }
    WithAlpha(damageFlashAlpha, [] { DrawImage(0, 0, assets.DamEff_b, 1); });
}

void DrawSkillCutIn() {
    const int alpha = player.skillCutInAlpha;
    const int portrait = FrameAt(assets.portrait, battle.loadout);
    const int slidingPortrait = battle.loadout == kSlidingPortraitLoadout ? assets.portraitSlide : portrait;
    WithAlpha(alpha,
              [] { DrawImageRotated(kCutInPanelX, kCutInPanelY, 1.0, 0.0, CurrentSkillImage(assets.cutin_table), 1); });
    WithAlpha(alpha - kPortraitBackdropFade, [&] { DrawImagePivot(0, 0, 0, 0, 2.0, 0.0, portrait, 1); });
    WithAlpha(alpha, [&] {
        DrawImageRotated(player.skillCutInX, kPortraitY, 1.0, 0.0, slidingPortrait, 1);
        DrawImageRotated(kCutInPanelX, kCutInPanelY, 1.0, 0.0, CurrentSkillImage(assets.cutin_txt), 1);
    });
}

}  // namespace

// Columns of the crosshair sheet, by ammunition class.
int CrosshairColumn(int weapon) {
    if (weapon < 0 || weapon >= kWeaponCount) return -1;
    switch (weaponTable[weapon].ammoClass) {
        case AMMO_ASSAULT_RIFLE: return 0;
        case AMMO_HANDGUN: return 1;
        case AMMO_MAGAZINE: return 2;
        case AMMO_SHOTGUN: return 3;
        case AMMO_SNIPER_RIFLE: return 4;
    }
    return -1;
}

void DrawOverlays() {
    DrawSkillTint();
    if (!player.skillCutIn) DrawCrosshairs();
    DrawAmmoGauges();
    DrawAirstrikeMarkers();
    DrawLowHealthOverlay();
    DrawFadeLayer();
    DrawDamageFlash();
    if (player.skillCutIn) DrawSkillCutIn();
}
