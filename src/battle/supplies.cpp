// Placeholder until this concern is built; every routine does nothing yet.
#include "battle/supplies.h"

Supply supplies[kSupplyCount];

void ClearSupplies() {}
void CollectSupplies() {}
