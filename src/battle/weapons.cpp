// The weapon table, the loadouts, the two carried slots, switching and reloads.
#include "battle/weapons.h"

#include "core/sound_effects.h"

#include "arena/battle_state.h"
#include "battle/firing.h"
#include "battle/player.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/sound_control.h"
#include "platform/platform.h"

// Holds no usable values until InitWeaponTable has run; reloads, refills and supply limits all
// read it.
WeaponDef weaponTable[kWeaponCount];
WeaponSlot slots[2];

// Each row gives the position class, then the weapon numbers for slot 0 and slot 1: row 1 is class
// 4 with weapons 9 and 14. No row carries the same weapon twice, which the right-click toggle in
// UpdateWeapons relies on.
const Loadout loadoutTable[kLoadoutCount] = {
    {1, {0, 11}}, {4, {9, 14}}, {1, {1, 9}},   {3, {2, 9}},  {2, {5, 12}}, {4, {13, 16}},
    {1, {4, 17}}, {2, {7, 18}}, {4, {15, 10}}, {3, {6, 19}}, {3, {3, 21}}, {2, {8, 20}},
};

namespace {

// Indices into assets.shotImage.
enum ShotImage { SHOT_9MM, SHOT_556, SHOT_762, SHOT_50C, SHOT_BUCK, SHOT_KNIFE, SHOT_HEAT, SHOT_MM, SHOT_40MM };

// Mirrors WeaponDef, but names the image by its index, because the entries of assets.shotImage are
// known only at run time.
struct WeaponRow {
    ShotImage shot;
    int32_t magazineSize, reloadFrames;
    AmmoClass ammoClass;
    int32_t fireIntervalMs, spreadDeg, pierce;
    uint8_t explosive;
    int32_t damage;
};

// The row number is the weapon number used in loadoutTable and in the slots, so moving a row
// changes what the loadouts carry.
constexpr WeaponRow kWeaponRows[kWeaponCount] = {
    {SHOT_556, 30, 150, AMMO_ASSAULT_RIFLE, 100, 5, 0, 0, 25},    // 0 burst
    {SHOT_556, 30, 138, AMMO_ASSAULT_RIFLE, 100, 5, 0, 0, 25},    // 1
    {SHOT_9MM, 45, 168, AMMO_ASSAULT_RIFLE, 90, 4, 0, 0, 21},     // 2
    {SHOT_556, 30, 132, AMMO_ASSAULT_RIFLE, 95, 4, 0, 0, 25},     // 3
    {SHOT_556, 65, 246, AMMO_ASSAULT_RIFLE, 80, 8, 0, 0, 18},     // 4
    {SHOT_556, 50, 192, AMMO_ASSAULT_RIFLE, 110, 6, 0, 0, 25},    // 5
    {SHOT_762, 70, 372, AMMO_ASSAULT_RIFLE, 130, 8, 0, 0, 30},    // 6
    {SHOT_50C, 100, 432, AMMO_ASSAULT_RIFLE, 150, 10, 0, 0, 35},  // 7
    {SHOT_762, 120, 444, AMMO_ASSAULT_RIFLE, 115, 10, 0, 0, 30},  // 8
    {SHOT_9MM, 15, 96, AMMO_HANDGUN, 210, 3, 0, 0, 32},           // 9 single
    {SHOT_9MM, 32, 156, AMMO_HANDGUN, 60, 12, 0, 0, 16},          // 10
    {SHOT_BUCK, 5, 330, AMMO_SHOTGUN, 250, 18, 0, 0, 9},          // 11 automatic shotgun
    {SHOT_BUCK, 8, 384, AMMO_SHOTGUN, 850, 12, 0, 0, 13},         // 12 pump shotgun
    {SHOT_762, 10, 168, AMMO_SNIPER_RIFLE, 200, 3, 1, 0, 42},     // 13 single
    {SHOT_762, 5, 282, AMMO_SNIPER_RIFLE, 1500, 2, 2, 0, 165},    // 14 bolt action
    {SHOT_762, 20, 198, AMMO_SNIPER_RIFLE, 210, 3, 1, 0, 50},     // 15 single
    {SHOT_50C, 6, 234, AMMO_MAGAZINE, 450, 2, 0, 0, 150},         // 16 single
    {SHOT_KNIFE, 9, 108, AMMO_MAGAZINE, 190, 0, 0, 0, 105},       // 17 knives
    {SHOT_HEAT, 18, 546, AMMO_MAGAZINE, 300, 10, 0, 1, 65},       // 18 burst
    {SHOT_HEAT, 12, 588, AMMO_MAGAZINE, 120, 30, 0, 1, 20},       // 19 ring
    {SHOT_MM, 15, 690, AMMO_MAGAZINE, 180, 13, 0, 1, 150},        // 20
    {SHOT_40MM, 1, 174, AMMO_MAGAZINE, 600, 5, 0, 1, 150},        // 21 single, no case
};

// Indexed by stage: stage 0 takes music 4 and stage 6 takes music 3.
constexpr int32_t kStageMusic[7] = {4, 5, 6, 7, 8, 9, 3};

// Spare-round limits after a supply: whole magazines per slot, then a hard cap.
constexpr int32_t kReserveMagazines[2] = {10, 6};
// With the present table the magazine limit is always the lower one: the largest magazine, 120
// rounds, allows 1200 in slot 0.
constexpr int32_t kReserveCap = 9999;

const WeaponDef& SlotWeapon(int slot) { return weaponTable[slots[slot].weapon]; }

// Assault rifles get one magazine but at most 50 rounds: weapon 1 gets 30, weapon 7 gets 50 of its
// 100. An unknown class gets nothing.
int32_t SupplyAmount(AmmoClass ammoClass, int32_t magazineSize) {
    switch (ammoClass) {
        case AMMO_ASSAULT_RIFLE: return magazineSize < 50 ? magazineSize : 50;
        case AMMO_HANDGUN: return 2 * magazineSize;
        case AMMO_SHOTGUN: return magazineSize;
        case AMMO_SNIPER_RIFLE: return magazineSize;
        case AMMO_MAGAZINE: return 2 * magazineSize;
    }
    return 0;
}

// Keeps currentWeapon and activeSlot in step, since other code reads one or the other. A reload in
// the slot being left is not cancelled; UpdateReload goes on counting it.
void SelectSlot(int slot) {
    player.currentWeapon = slots[slot].weapon;
    player.activeSlot = slot;
    RequestSound(kSoundEquip);
}

bool ReloadKeyPressed() { return KeyPressed(KEY_SPACE) || KeyPressed(KEY_R); }

void RequestReload() {
    WeaponSlot& active = slots[player.activeSlot];
    const WeaponDef& weapon = weaponTable[player.currentWeapon];
    // A reload is refused during a burst, while one is already running, with no spare rounds, or
    // with a full magazine.
    if (player.burstStep == 0 && !active.reloading && active.reserve > 0 && active.magazine != weapon.magazineSize &&
        ReloadKeyPressed()) {
        active.reloading = 1;
        active.reloadLeft = weapon.reloadFrames;
    }
}

void FinishReload(int slot) {
    RefillMagazine(slot);
    slots[slot].reloading = 0;
    slots[slot].reloadLeft = 0;
}

}  // namespace

int AmmoClassImage(AmmoClass ammoClass) {
    switch (ammoClass) {
        case AMMO_ASSAULT_RIFLE: return assets.item_ar;
        case AMMO_HANDGUN: return assets.item_hg;
        case AMMO_SHOTGUN: return assets.item_sg;
        case AMMO_SNIPER_RIFLE: return assets.item_sr;
        case AMMO_MAGAZINE: return assets.item_mag;
    }
    return -1;
}

// Copies the image values, so it has to run after assets.shotImage is filled and again if those
// change. It also has to come before ResetSlotsForBattle, which reads the magazine sizes.
void InitWeaponTable() {
    for (int w = 0; w < kWeaponCount; ++w) {
        const WeaponRow& row = kWeaponRows[w];
        weaponTable[w] = {assets.shotImage[row.shot],
                          row.magazineSize,
                          row.reloadFrames,
                          row.ammoClass,
                          row.fireIntervalMs,
                          row.spreadDeg,
                          row.pierce,
                          row.explosive,
                          row.damage};
    }
}

// Run this before ResetSlotsForBattle, which sizes the magazines by the weapons set here. A stage
// out of range keeps the previous music, and a loadout out of range keeps the previous class and
// weapons, though both numbers are still stored in battle.
void ApplyLoadout(int stage, int loadout) {
    battle.stage = stage;
    if (stage >= 0 && stage < 7) battle.musicIndex = kStageMusic[stage];
    battle.loadout = loadout;
    if (loadout < 0 || loadout >= kLoadoutCount) return;
    const Loadout& row = loadoutTable[loadout];
    player.positionClass = row.positionClass;
    slots[0].weapon = row.slotWeapon[0];
    slots[1].weapon = row.slotWeapon[1];
}

void ResetSlotsForBattle() {
    for (int s = 0; s < 2; ++s) {
        const int32_t size = SlotWeapon(s).magazineSize;
        slots[s].magazine = size;
        // Spare rounds come on top of the loaded magazine: weapon 0 in slot 0 starts with 30
        // loaded and 120 spare.
        slots[s].reserve = (s == 0 ? 4 : 3) * size;
        slots[s].reloading = 0;
        slots[s].reloadLeft = 0;
    }
    player.currentWeapon = slots[0].weapon;
    player.activeSlot = 0;
    player.firedRecently = 0;
    player.firedRecentlyTimer = 0;
}

// Reloads go first, so a reload requested now blocks firing at once, and one that finishes now
// allows a shot in the same call. Switching comes last, so a newly chosen weapon fires from the
// next call at the earliest.
void UpdateWeapons() {
    UpdateReload();
    if (player.firedRecentlyTimer != 0) {
        player.firedRecentlyTimer -= 1;
        player.firedRecently = 1;
    } else {
        player.firedRecently = 0;
    }
    if (!slots[player.activeSlot].reloading) FireCurrentWeapon();
    // Three independent tests: 1 then 2 leaves slot 1, 1 then a right click toggles to slot 1.
    if (KeyPressed(KEY_1)) SelectSlot(0);
    if (KeyPressed(KEY_2)) SelectSlot(1);
    // Finds the slot in hand by comparing weapon numbers, so the two slots must hold different
    // weapons.
    if (RightClicked()) SelectSlot(player.currentWeapon == slots[0].weapon ? 1 : 0);
}

void UpdateReload() {
    RequestReload();
    // The rounds still come out of the reserve, so the magazines stay full only as long as it
    // lasts. The return skips the normal countdown, as FinishReload has just cleared both reloads.
    if (player.skillRunning == 1 && player.positionClass == 2) {
        // Position 2's skill keeps both magazines full, silently.
        FinishReload(0);
        FinishReload(1);
        return;
    }
    for (int s = 0; s < 2; ++s) {
        WeaponSlot& slot = slots[s];
        if (!slot.reloading) continue;
        // Tests for zero or less because steps of 2 can jump over zero: a skill that starts with 1
        // frame left takes it to -1.
        if (slot.reloadLeft <= 0) {
            FinishReload(s);
            RequestSound(kSoundReload);
        } else {
            // Any other running skill doubles the reload speed, so 150 frames count down in 75
            // calls. Both slots are counted, not just the one in hand.
            slot.reloadLeft -= player.skillRunning == 1 ? 2 : 1;
        }
    }
}

// Moves rounds from the reserve without changing the total. With a size of 30 and 12 loaded, a
// reserve of 10 gives 22 loaded and 0 spare, while a reserve of 100 gives 30 loaded and 82 spare.
void RefillMagazine(int slot) {
    WeaponSlot& s = slots[slot];
    const int32_t size = SlotWeapon(slot).magazineSize;
    if (s.reserve <= size - s.magazine) {
        s.magazine += s.reserve;
        s.reserve = 0;
    } else {
        s.reserve -= size - s.magazine;
        s.magazine = size;
    }
}

// Only the reserve grows; the loaded magazine is left alone. Weapon 9 in slot 1 with 75 spare gets
// 30 more, and the 105 is cut to 6 * 15 = 90.
void AddAmmo(int slot, AmmoClass ammoClass) {
    WeaponSlot& s = slots[slot];
    const int32_t size = SlotWeapon(slot).magazineSize;
    s.reserve += SupplyAmount(ammoClass, size);
    if (s.reserve > kReserveMagazines[slot] * size) s.reserve = kReserveMagazines[slot] * size;
    if (s.reserve > kReserveCap) s.reserve = kReserveCap;
}
