// The battle's start and its update of one running frame, in the fixed order.
#include "battle/battle_update.h"

#include <cstring>

#include "arena/battle_state.h"
#include "arena/effects.h"
#include "battle/firing.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "battle/supplies.h"
#include "battle/weapons.h"
#include "core/input.h"
#include "core/settings.h"
#include "enemy/enemy_attacks.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"
#include "enemy/spawner.h"

namespace {

// One entry for each level 0..3; PrepareBattle checks the level before indexing.
constexpr int32_t kDropThreshold[4] = {350, 200, 150, 100};
constexpr float kFrameSeconds = 0.016666668f;

// Leftover records would otherwise move and hit in the new battle's first update.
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

}  // namespace

// Steps 1 to 15 of a running frame, in their fixed order.
void UpdateBattle() {
    // A fixed sixtieth of a second per update, held back while the skill runs, so a slow frame
    // costs the player no extra time.
    if (player.skillRunning == 0) battle.timeLeft -= kFrameSeconds;
    // The whole part of the combo is kept, 7.9 as 7, and a rise later in this update is seen only
    // by the next.
    if (battle.combo > battle.maxCombo) battle.maxCombo = static_cast<int32_t>(battle.combo);
    UpdatePositionSkill();
    UpdateAirstrike();
    MovePlayer();
    MoveCases();
    FilterCursor();
    // SpawnTick is no longer called once the spawned total reaches the kill target.
    if (spawn.spawnedTotal < battle.enemyTotal) SpawnTick();
    UpdateEnemies();
    UpdateEnemyAttacks();
    UpdateTimeBonusLabels();
    // Must stay ahead of MoveShots: a shot is tested where it stands before it flies on and may be
    // freed at the screen's edge.
    ResolveShotHits();
    MoveShots();
    TakeEnemyAttacks();
    UpdateExplosions();
}

void PrepareBattle(int stage, int loadout, int level, int mode, int enemyTotal, int timeLeft) {
    ApplyLoadout(stage, loadout);
    ResetSlotsForBattle();
    ResetPlayerForBattle();
    EmptyPools();
    ResetScoring();
    // Full alpha together with the active flag opens the battle on the start caption, which keeps
    // the weapons down.
    cutInAlpha = 255;
    startCutInActive = 1;
    battle.level = level;
    // For a level outside 0..3 the previous threshold stays in force, as the table has only four
    // entries.
    if (level >= 0 && level < 4) battle.dropThreshold = kDropThreshold[level];
    battle.timeLeft = static_cast<float>(timeLeft);
    battle.mode = mode;
    battle.enemyTotal = enemyTotal;
}
