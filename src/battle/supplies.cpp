// Supplies lying on the floor and their pick-up; each kind is taken only when of use.
#include "battle/supplies.h"

#include "core/sound_effects.h"

#include <cmath>

#include "arena/pool.h"
#include "battle/player.h"
#include "battle/weapons.h"
#include "core/sound_control.h"

namespace {

constexpr double kPickUpRange = 25;
constexpr float kSkillSupplyAmount = 200.0f;
constexpr float kHealthSupplyAmount = 360.0f;

const WeaponDef& SlotWeapon(int slot) { return weaponTable[slots[slot].weapon]; }

bool ReserveShort(int slot, int magazines) { return slots[slot].reserve < magazines * SlotWeapon(slot).magazineSize; }

// Both slots get rounds as soon as either one is short.
bool TakeAmmunition() {
    if (!ReserveShort(0, 10) && !ReserveShort(1, 6)) return false;
    AddAmmo(0, SlotWeapon(0).ammoClass);
    AddAmmo(1, SlotWeapon(1).ammoClass);
    RequestSound(kSoundGetAmmunition);
    return true;
}

bool TakeSkill() {
    if (player.skillRunning != 0 || player.skillGauge >= kFullSkillGauge) return false;
    player.skillGauge += kSkillSupplyAmount;
    if (player.skillGauge >= kFullSkillGauge) player.skillGauge = kFullSkillGauge;
    RequestSound(kSoundGetSkill);
    return true;
}

bool TakeHealth() {
    // Position 3 heals by its skill; a health supply is simply used up meanwhile.
    if (player.skillRunning == 1 && player.positionClass == 3) return true;
    if (player.health >= kMaxHealth) return false;
    player.health += kHealthSupplyAmount;
    if (player.health >= kMaxHealth) player.health = kMaxHealth;
    RequestSound(kSoundGetHealth);
    return true;
}

bool TakeSupply(const Supply& supply) {
    switch (supply.kind) {
        case SUPPLY_AMMUNITION: return TakeAmmunition();
        case SUPPLY_SKILL: return TakeSkill();
        case SUPPLY_HEALTH: return TakeHealth();
        default: return false;
    }
}

bool InReach(const Supply& supply) { return std::hypot(player.x - supply.x, player.y - supply.y) <= kPickUpRange; }

}  // namespace

void CollectSupplies() {
    for (Supply& supply : supplies) {
        if (supply.live == 1 && InReach(supply) && TakeSupply(supply)) supply.live = 0;
    }
}
