// The result board after a cleared or timed-out battle, and the records.
#pragma once

#include <cstdint>

struct BoardValues {
    int32_t killRate;
    int32_t comboRate;
    int32_t levelFactor;
    int64_t finalScore;  // wide: the product can pass 2^31 with a large combo rate
    int32_t rankValue;
    int32_t rank;  // 0 SS, 1 S, 2 A, 3 B, 4 C
};

BoardValues ComputeBoardValues();
void ShowResultBoard();
void UpdateRecords();
void DrawBoardNumber(int32_t value, int rightX, int y);
void LeaveBattle();
