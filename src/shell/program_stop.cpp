/*
 * Holds the one flag that both loops poll before each pass.
 */
#include "shell/program_stop.h"

namespace {

bool stopRequested = false;

}  // namespace

void RequestProgramStop() { stopRequested = true; }

bool ProgramStopRequested() { return stopRequested; }

void ResetProgramStop() { stopRequested = false; }
