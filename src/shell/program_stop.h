// Ending the launcher's loop and the main loop after the current frame, as if
// the window had gone (the replay driver's frame limit, a recording's end).
#pragma once

void RequestProgramStop();
bool ProgramStopRequested();
void ResetProgramStop();
