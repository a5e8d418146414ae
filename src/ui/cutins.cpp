// Placeholder until this concern is built; every routine does nothing yet.
#include "ui/cutins.h"

int32_t cutInAlpha;
int32_t startCutInActive;

void DrawStartCutIn() {}
void DrawClearCutIn() {}
void DrawTimeUpCutIn() {}
