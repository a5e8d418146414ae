// Free-battle setup, mission select, briefings and the record board: not
// reachable from this edition's title yet, so they draw nothing for now.
#include "ui/front_end.h"

void RunBattleSetup() {}
void RunMissionSelect() {}
void RunBriefing(int) {}
void RunRecordBoard() {}
