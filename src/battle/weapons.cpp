// Placeholder until this concern is built; every routine does nothing yet.
#include "battle/weapons.h"

WeaponDef weaponTable[kWeaponCount];
const Loadout loadoutTable[kLoadoutCount] = {};
WeaponSlot slots[2];

int AmmoClassImage(AmmoClass) { return -1; }
void InitWeaponTable() {}
void ApplyLoadout(int, int) {}
void UpdateWeapons() {}
void UpdateReload() {}
void RefillMagazine(int) {}
void AddAmmo(int, AmmoClass) {}
