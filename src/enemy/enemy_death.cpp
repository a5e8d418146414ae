// An enemy's death: freeing the slot, the sound, the stain and the supply drop.
#include "enemy/enemy_death.h"

#include "core/sound_effects.h"

#include "arena/battle_state.h"
#include "arena/effects.h"
#include "arena/pool.h"
#include "arena/supply_pool.h"
#include "core/assets.h"
#include "core/sound_control.h"
#include "enemy/enemy_types.h"
#include "platform/platform.h"

namespace {

constexpr int kSupplyLife = 2055;
constexpr int kNoDrop = -1;

// Class 0 drops one time in three or so, skill or ammunition by the level's
// threshold; the other classes always drop their own kind.
int ChooseSupplyKind(int enemyClass) {
    switch (enemyClass) {
        case 0:
            if (RandomUpTo(1000) > 350) return kNoDrop;
            return RandomUpTo(1000) > battle.dropThreshold ? SUPPLY_AMMUNITION : SUPPLY_SKILL;
        case 1: return SUPPLY_AMMUNITION;
        case 2: return SUPPLY_SKILL;
        case 3: return SUPPLY_HEALTH;
        default: return kNoDrop;
    }
}

}  // namespace

void RunEnemyDeath(int slot) {
    Enemy& enemy = enemies[slot];
    enemy.live = 0;
    RequestSound(kSoundEnemyDeath);
    SpawnBloodStain(enemy.x, enemy.y, enemy.angle);
    if (!IsMinion(enemy)) DropSupply(enemy.enemyClass, enemy.x, enemy.y, enemy.angle);
}

void DropSupply(int enemyClass, double x, double y, double angle) {
    const int kind = ChooseSupplyKind(enemyClass);
    if (kind == kNoDrop) return;
    Supply* free = FirstFree(supplies);
    if (free == nullptr) return;
    Supply& supply = *free;
    supply.live = 1;
    supply.x = static_cast<int32_t>(x);
    supply.y = static_cast<int32_t>(y);
    supply.life = kSupplyLife;
    supply.image = assets.item_drop[kind];
    supply.kind = kind;
    supply.angle = angle;
}
