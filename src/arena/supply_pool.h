// Supplies lying on the floor: dropped by dying enemies, picked up by the player.
#pragma once

#include <cstdint>

enum SupplyKind : int32_t { SUPPLY_HEALTH = 0, SUPPLY_SKILL = 1, SUPPLY_AMMUNITION = 2 };

struct Supply {
    uint8_t live;
    int32_t x, y;
    int32_t life;
    int32_t image;
    int32_t kind;
    double angle;
};

constexpr int kSupplyCount = 128;
extern Supply supplies[kSupplyCount];

void ClearSupplies();
