// The battle picture, back to front: the arena and everything in it, the
// overlays, the HUD, then the captions. Stains, marks, supplies and muzzle
// flashes age as they are drawn, so this runs exactly once per battle frame.
#include "ui/battle_render.h"

#include <cmath>

#include "arena/angles.h"
#include "arena/battle_state.h"
#include "arena/effects.h"
#include "battle/firing.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "battle/supplies.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "enemy/enemy_attacks.h"
#include "enemy/enemy_types.h"
#include "ui/cutins.h"
#include "ui/render_steps.h"

int32_t damageFlashAlpha;
int32_t skillTintAlpha;
int32_t noiseScroll;

namespace {

constexpr double kItemTurnRatio = 1.5;  // the item turns against its glow at two thirds of the speed
constexpr int kHealthBarRise = 28;
constexpr int kHitPointsPerPip = 7;
constexpr double kAimLineStart = 27.0;
constexpr float kShotPivot = 8.0f;
constexpr float kFlashPivotX = 25.0f, kFlashPivotY = 75.0f;
constexpr int kFlashShrinkEnd = 4, kFlashSteadyEnd = 6, kFlashGrowEnd = 12;

// Steps 2 (stains, marks) and 3 (supplies) end a record's life the same way.
template <typename Record>
void Age(Record& record) {
    if (record.life < 0) {
        record.live = 0;
    } else {
        record.life -= 1;
    }
}

template <int N>
void DrawStains(BloodStain (&pool)[N], int image) {
    for (BloodStain& stain : pool) {
        if (stain.live != 1) continue;
        WithAlpha(stain.life, [&] { DrawImageRotated(stain.x, stain.y, 1.0, stain.angle, image, 1); });
        Age(stain);
    }
}

// The glow spins one degree per frame; the item turns the other way, smoothly filtered.
void DrawSupplies() {
    for (Supply& supply : supplies) {
        if (supply.live != 1) continue;
        const double spin = supply.life * kDegreesToRadians;
        const float x = static_cast<float>(supply.x), y = static_cast<float>(supply.y);
        WithAlpha(supply.life, [&] {
            DrawImageRotatedF(x, y, 1.0, spin, assets.eff_item, 1);
            SetDrawFilter(FILTER_BILINEAR);
            DrawImageRotatedF(x, y, 1.0, supply.angle - spin / kItemTurnRatio, supply.image, 1);
            SetDrawFilter(FILTER_NEAREST);
        });
        Age(supply);
    }
}

void DrawTimeBonusLabels() {
    for (const TimeBonusLabel& label : timeBonusLabels) {
        if (label.live != 1) continue;
        WithAlpha(255 - 2 * label.age, [&] { DrawImageRotated(label.x, label.y, 1.0, 0.0, label.image, 1); });
    }
}

void DrawShots() {
    for (const Shot& shot : shots) {
        if (shot.live != 1) continue;
        DrawImagePivotF(static_cast<float>(shot.x), static_cast<float>(shot.y), kShotPivot, kShotPivot, 1.0, shot.angle,
                        shot.image, 1);
    }
}

void DrawCases() {
    for (const CartridgeCase& shell : cartridgeCases) {
        if (shell.live != 1) continue;
        const int image = shell.kind == 1 ? assets.Case_B : assets.Case_A;
        WithAlpha(shell.life, [&] {
            DrawImageRotated(static_cast<int>(shell.x), static_cast<int>(shell.y), 1.0, shell.spin, image, 1);
        });
    }
}

void DrawPlayer() {
    DrawImageRotatedF(static_cast<float>(player.x), static_cast<float>(player.y), 1.0, player.aim,
                      FrameAt(assets.playerImage, battle.loadout), 1);
}

void DrawEnemyAttacks() {
    for (const EnemyAttack& attack : enemyAttacks) {
        if (attack.live != 1) continue;
        DrawImageRotatedF(static_cast<float>(attack.x), static_cast<float>(attack.y), 1.0, attack.angle,
                          attack.imageHandle, 1);
    }
}

// Wave enemies have hit points × (level + 1), so the scaling keeps a full bar equally wide at every level.
int32_t HitPointsShownAt(int32_t hp, int32_t level) {
    switch (level) {
        case 0: return 2 * hp;
        case 2: return hp - hp / 3;
        case 3: return hp - hp / 2;
        default: return hp;
    }
}

// A centre pip, then one more pip each side per 7 scaled hit points.
void DrawHealthBar(const Enemy& enemy) {
    const double barY = enemy.y - kHealthBarRise;
    DrawImageF(static_cast<float>(enemy.x), static_cast<float>(barY), assets.EnemyHpBar, 1);
    const int pips = HitPointsShownAt(enemy.hp, battle.level) / kHitPointsPerPip;
    for (int k = 0; k < pips; ++k) {
        DrawImage(static_cast<int>(enemy.x + k), static_cast<int>(barY), assets.EnemyHpBar, 1);
        DrawImage(static_cast<int>(enemy.x - k), static_cast<int>(barY), assets.EnemyHpBar, 1);
    }
}

void DrawEnemies() {
    for (const Enemy& enemy : enemies) {
        if (enemy.live != 1) continue;
        DrawImageRotatedF(static_cast<float>(enemy.x), static_cast<float>(enemy.y), 1.0, enemy.angle, enemy.imageHandle,
                          1);
        if (enemy.hitStunned == 1) {
            DrawImageRotated(static_cast<int>(enemy.x), static_cast<int>(enemy.y), 1.0, enemy.hitMarkAngle,
                             FrameAt(assets.Ene_HitEff, enemy.hitStunFrames), 1);
        }
        if (enemy.hp > 0) DrawHealthBar(enemy);
    }
}

void DrawAimingLine() {
    const int fromX = static_cast<int>(player.x + kAimLineStart * std::sin(player.aim));
    const int fromY = static_cast<int>(player.y - kAimLineStart * std::cos(player.aim));
    DrawLine(fromX, fromY, input.mouseX, input.mouseY, colourRed, 1);
}

void DrawFlashFrame(int frame, double scale) {
    DrawImagePivotF(static_cast<float>(player.x), static_cast<float>(player.y), kFlashPivotX, kFlashPivotY, scale,
                    player.aim, FrameAt(assets.Muzzleflash, frame), 1);
}

// Flashes follow the player's current position and aim: 4 shrinking frames,
// 2 at full size, 6 growing, then gone.
void DrawMuzzleFlashes() {
    for (MuzzleFlash& flash : muzzleFlashes) {
        if (flash.live != 1) continue;
        flash.age += 1;
        if (flash.age <= kFlashShrinkEnd) {
            DrawFlashFrame(flash.frames[0], flash.scale);
            flash.scale = static_cast<float>(flash.scale - 0.05);
        } else if (flash.age <= kFlashSteadyEnd) {
            flash.scale = 1.0f;
            DrawFlashFrame(flash.frames[1], 1.0);
        } else if (flash.age <= kFlashGrowEnd) {
            DrawFlashFrame(flash.frames[2], flash.scale);
            flash.scale = static_cast<float>(flash.scale + 0.08);
        } else {
            flash.live = 0;
        }
    }
}

// The explosion update has already raised `age`, so frames 0..28 show.
void DrawExplosions() {
    for (const Explosion& explosion : explosions) {
        if (explosion.live != 1) continue;
        DrawImageRotated(static_cast<int>(explosion.x), static_cast<int>(explosion.y), 1.0, explosion.angle,
                         FrameAt(assets.expl_160x160, explosion.age - 1), 1);
    }
}

}  // namespace

void DrawArena() {
    DrawImage(0, 0, FrameAt(assets.stageBackground, battle.stage), 1);
    DrawStains(bloodStains, assets.GrHBloodStain);
    DrawStains(scorchMarks, assets.expl_eff);
    DrawSupplies();
    DrawTimeBonusLabels();
    DrawShots();
    DrawCases();
    DrawPlayer();
    DrawEnemyAttacks();
    DrawEnemies();
    if (!player.skillCutIn) DrawAimingLine();
    DrawMuzzleFlashes();
    DrawExplosions();
}

void DrawBattleFrame() {
    DrawArena();
    DrawOverlays();
    DrawHud();
    DrawBattleCutIns();
}
