// Placeholder until this concern is built; every routine does nothing yet.
#include "battle/result_board.h"

BoardValues ComputeBoardValues() { return {}; }
void ShowResultBoard() {}
void UpdateRecords() {}
void DrawBoardNumber(int32_t, int, int) {}
void LeaveBattle() {}
