// The player picking up the supplies lying on the floor.
#pragma once

#include "arena/supply_pool.h"

void CollectSupplies();
