/*
 * Owns the supply pool; clearing it only resets the live bytes.
 */
#include "arena/supply_pool.h"

#include "arena/pool.h"

Supply supplies[kSupplyCount];

void ClearSupplies() { ClearPool(supplies); }
