// The weapon table, the loadouts and the two carried weapon slots.
#pragma once

#include <cstdint>

enum AmmoClass : int32_t {
    AMMO_ASSAULT_RIFLE = 0,  // item_ar
    AMMO_HANDGUN = 1,        // item_hg
    AMMO_SHOTGUN = 2,        // item_sg
    AMMO_SNIPER_RIFLE = 3,   // item_sr
    AMMO_MAGAZINE = 4,       // item_mag
};

struct WeaponDef {
    int32_t shotImage;
    int32_t magazineSize;
    int32_t reloadFrames;
    AmmoClass ammoClass;
    int32_t fireIntervalMs;
    int32_t spreadDeg;
    int32_t pierce;
    uint8_t explosive;
    int32_t damage;
};

struct Loadout {
    int32_t positionClass;
    int32_t slotWeapon[2];
};

struct WeaponSlot {
    int32_t weapon;
    int32_t magazine;
    int32_t reserve;
    uint8_t reloading;
    int32_t reloadLeft;
};

constexpr int kWeaponCount = 22;
constexpr int kLoadoutCount = 12;

extern WeaponDef weaponTable[kWeaponCount];
extern const Loadout loadoutTable[kLoadoutCount];
extern WeaponSlot slots[2];

int AmmoClassImage(AmmoClass ammoClass);  // item_ar, item_hg, item_sg, item_sr or item_mag

void InitWeaponTable();
void ApplyLoadout(int stage, int loadout);
// Battle start: full magazines, 4 (slot 0) and 3 (slot 1) spare magazines, slot 0 in hand.
void ResetSlotsForBattle();
void UpdateWeapons();
void UpdateReload();
void RefillMagazine(int slot);
void AddAmmo(int slot, AmmoClass ammoClass);
