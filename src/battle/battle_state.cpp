// The running battle: its start, the per-frame driver in its fixed order, the
// clock, the death fade and the death screen.
#include "battle/battle_state.h"

#include "core/sound_effects.h"

#include <cstring>

#include "battle/firing.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "battle/result_board.h"
#include "battle/supplies.h"
#include "battle/weapons.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "enemy/enemy_attacks.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"
#include "enemy/spawner.h"
#include "platform/platform.h"
#include "ui/battle_render.h"
#include "ui/cutins.h"
#include "ui/effects.h"
#include "ui/tutorial.h"

BattleState battle;

namespace {

// Indexed by battle.level, so a level must be checked against 0..3 before it is used here.
constexpr int32_t kDropThreshold[4] = {350, 200, 150, 100};
constexpr float kFrameSeconds = 0.016666668f;
constexpr float kClockCap = 600.0f;
// RunDeadFrame lowers the countdown before testing it: 314 down to 256 are the 59 frozen frames,
// 255 down to 0 the 256 darkening ones.
constexpr int32_t kDeathFadeFrames = 315;
constexpr int kDeathMusic = 10;

// Runs at every battle start, because shots, enemies or attacks left from the last battle would
// act in the first frame of the new one.
void EmptyPools() {
    ClearShots();
    ClearEffects();
    ClearEnemies();
    ClearEnemyAttacks();
    ClearExplosions();
    ClearSupplies();
    ClearAirstrikeMarkers();
    ResetSpawnState();
}

void ResetScoring() {
    battle.killCount = 0;
    battle.score = 0;
    battle.combo = 0;
    battle.comboTimer = 0;
    battle.maxCombo = 0;
    battle.battleOver = 0;
    battle.hitRecently = 0;
    battle.hitRecentlyTimer = 0;
    // The result board announces what this battle unlocked.
    std::memcpy(battle.unlockAtStart, settings.unlockLocked, sizeof battle.unlockAtStart);
}


// Adds 5 a frame, so a fade from 0 is complete after 51 frames and then stays at 255.
void FadeIn() {
    if (FadeLevel <= 255) {
        FadeLevel += 5;
        if (FadeLevel >= 255) FadeLevel = 255;
    }
}

void RunLiveFrame() {
    // Rearmed on every living frame, so the death fade starts from its full length whenever health
    // runs out.
    battle.deathCountdown = kDeathFadeFrames;
    if (battle.battleOver) {
        ShowResultBoard();
        return;
    }
    ResetTutorial();
    FadeIn();
    // The skill cut-in freezes everything but itself; a run-out clock stops the update.
    if (!player.skillCutIn) {
        // The test comes before the update, so the last update may leave the clock just below
        // zero, for example 0.01 - 0.0167; the next frame sets it to exactly 0.
        if (battle.timeLeft > 0) {
            UpdateBattle();
        } else {
            battle.timeLeft = 0;
        }
    }
    UpdateSkillCutIn();
    // Once the scene has changed to the title, the battle must not be drawn over it.
    if (SceneId == SCENE_TITLE) return;
    DrawBattleFrame();
    if (battle.mode == MODE_TUTORIAL) {
        UpdateTutorial();
        DrawTutorial();
    }
}

// Frozen for 59 frames, then darkening over 256, then the death screen.
void RunDeadFrame() {
    if (battle.deathCountdown >= 1) {
        battle.deathCountdown -= 1;
        if (battle.deathCountdown > 255) {
            FadeLevel = 255;
        } else {
            FadeLevel -= 1;
        }
        DrawBattleFrame();
    } else {
        ShowDeathScreen();
    }
}

void DrawDeathStatistics() {
    DrawTextFormat(100, 650, colourGreen, assets.fontMedium, "死亡時の残り時間 %.2f sec",
                   static_cast<double>(battle.timeLeft));
    DrawTextFormat(100, 670, colourGreen, assets.fontMedium, "死亡時のキルカウント %d", battle.killCount);
    DrawTextFormat(100, 690, colourGreen, assets.fontMedium, "死亡時のスコア %d ", battle.score);
}

}  // namespace

// Steps 1 to 15 of a running frame, in their fixed order.
void UpdateBattle() {
    // The clock counts updates, not real time: 60 updates take off one second, and none is lost
    // while the skill runs.
    if (player.skillRunning == 0) battle.timeLeft -= kFrameSeconds;
    // Taken before the hits, so a combo raised later in this update is recorded in the next one.
    // The cast drops the fraction: 12.7 is kept as 12.
    if (battle.combo > battle.maxCombo) battle.maxCombo = static_cast<int32_t>(battle.combo);
    UpdatePositionSkill();
    UpdateAirstrike();
    MovePlayer();
    MoveCases();
    FilterCursor();
    // Spawning stops once as many enemies have appeared as the kill target asks for.
    if (spawn.spawnedTotal < battle.enemyTotal) SpawnTick();
    UpdateEnemies();
    UpdateEnemyAttacks();
    UpdateTimeBonusLabels();
    // Hits are resolved before the shots move, so they are tested at the positions left by the
    // last move or by the muzzle.
    ResolveShotHits();
    MoveShots();
    TakeEnemyAttacks();
    UpdateExplosions();
}

void StartBattle(int stage, int loadout, int level, int mode, int enemyTotal, int timeLeft) {
    ApplyLoadout(stage, loadout);
    ResetSlotsForBattle();
    ResetPlayerForBattle();
    EmptyPools();
    ResetScoring();
    cutInAlpha = 255;
    startCutInActive = 1;
    // Cleared here so that a flash or tint from the last battle does not show in the new one.
    damageFlashAlpha = 0;
    skillTintAlpha = 0;
    battle.level = level;
    // A level outside 0..3 keeps the earlier threshold instead of reading past the table.
    if (level >= 0 && level < 4) battle.dropThreshold = kDropThreshold[level];
    battle.timeLeft = static_cast<float>(timeLeft);
    battle.mode = mode;
    battle.enemyTotal = enemyTotal;
}

void RunBattleFrame() {
    // An open pause menu stops the whole frame: no clock, no update and no drawing from here.
    if (pauseMenuOpen) return;
    // Decided once at the start of the frame, so a battle frame is drawn exactly once.
    if (player.health > 0) {
        RunLiveFrame();
    } else {
        RunDeadFrame();
    }
    // Time gained during the frame may pass the cap until this point; 603 seconds is cut back to
    // 600.
    if (battle.timeLeft >= kClockCap) battle.timeLeft = kClockCap;
}

void ShowDeathScreen() {
    StopHeartbeat();
    RequestMusicIfNotPlaying(kDeathMusic);
    player.skillRunning = 0;
    player.skillWasRunning = 0;
    // The darkening ends with FadeLevel at -1, so the first step here brings it to 0 and the
    // screen emerges from full black.
    if (FadeLevel < 255) FadeLevel += 1;
    DrawImage(0, 0, assets.gameover, 1);
    DrawDeathStatistics();
    // The black image lies over both picture and statistics with alpha 255 - FadeLevel: at level
    // 100 it is still 155.
    if (FadeLevel != 255) {
        SetBlendMode(BLEND_ALPHA, 255 - FadeLevel);
        DrawImage(0, 0, assets.Black, 1);
        SetBlendMode(BLEND_NONE, 0);
        // Until the fade is complete no input is read, so a click made too early cannot skip the
        // screen.
        if (FadeLevel < 255) return;
    }
    if (RightClicked() || KeyPressed(KEY_RETURN)) {
        RequestSound(kSoundConfirm);
        SceneId = SCENE_TITLE;
        FadeLevel = 0;
        player.skillRunning = 0;
    }
}
