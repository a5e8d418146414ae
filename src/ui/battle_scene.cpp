// The battle scene: the battle's start, the per-frame driver in its fixed
// order (update, then drawing), the clock cap, the death fade and the death
// screen. The battle's rules live in battle/; this file only runs them.
#include "ui/battle_scene.h"

#include "arena/battle_state.h"
#include "battle/battle_update.h"
#include "battle/player.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/sound_control.h"
#include "core/sound_effects.h"
#include "core/texts.h"
#include "platform/platform.h"
#include "ui/battle_render.h"
#include "ui/result_board.h"
#include "ui/session_home.h"
#include "ui/tutorial.h"

namespace {

constexpr float kClockCap = 600.0f;
constexpr int32_t kDeathFadeFrames = 315;
constexpr int kDeathMusic = 10;
constexpr int kLogFontSize = 16, kLogFontStyle = -1;  // as the medium font

void FadeIn() {
    if (FadeLevel <= 255) {
        FadeLevel += 5;
        if (FadeLevel >= 255) FadeLevel = 255;
    }
}

void RunLiveFrame() {
    battle.deathCountdown = kDeathFadeFrames;
    if (battle.battleOver) {
        ShowResultBoard();
        return;
    }
    ResetTutorial();
    FadeIn();
    // The skill cut-in freezes everything but itself; a run-out clock stops the update.
    if (!player.skillCutIn) {
        if (battle.timeLeft > 0) {
            UpdateBattle();
        } else {
            battle.timeLeft = 0;
        }
    }
    UpdateSkillCutIn();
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

// The log of the battle as it stood at the death, in the player's words.
void DrawDeathStatistics() {
    const int font = PlayingInJapanese() ? assets.fontMedium : WordsFont(kLogFontSize, kLogFontStyle);
    DrawTextFormat(100, 650, colourGreen, font, PlayerWords("死亡時の残り時間 %.2f sec"),
                   static_cast<double>(battle.timeLeft));
    DrawTextFormat(100, 670, colourGreen, font, PlayerWords("死亡時のキルカウント %d"), battle.killCount);
    DrawTextFormat(100, 690, colourGreen, font, PlayerWords("死亡時のスコア %d "), battle.score);
}

}  // namespace

void StartBattle(int stage, int loadout, int level, int mode, int enemyTotal, int timeLeft) {
    PrepareBattle(stage, loadout, level, mode, enemyTotal, timeLeft);
    // The screen's damage flash and skill tint start clear.
    damageFlashAlpha = 0;
    skillTintAlpha = 0;
}

void StartTutorialBattle() { StartBattle(6, 8, 0, MODE_TUTORIAL, 25, 90); }

void RunBattleFrame() {
    if (pauseMenuOpen) return;
    // Decided once at the start of the frame, so a battle frame is drawn exactly once.
    if (player.health > 0) {
        RunLiveFrame();
    } else {
        RunDeadFrame();
    }
    if (battle.timeLeft >= kClockCap) battle.timeLeft = kClockCap;
}

void ShowDeathScreen() {
    StopHeartbeat();
    RequestMusicIfNotPlaying(kDeathMusic);
    player.skillRunning = 0;
    player.skillWasRunning = 0;
    if (FadeLevel < 255) FadeLevel += 1;
    DrawImage(0, 0, DeathScreenPicture(), 1);
    DrawDeathStatistics();
    if (FadeLevel != 255) {
        SetBlendMode(BLEND_ALPHA, 255 - FadeLevel);
        DrawImage(0, 0, assets.Black, 1);
        SetBlendMode(BLEND_NONE, 0);
        if (FadeLevel < 255) return;
    }
    if (RightClicked() || KeyPressed(KEY_RETURN)) {
        RequestSound(kSoundConfirm);
        ReturnHome();
        player.skillRunning = 0;
    }
}
