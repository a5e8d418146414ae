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
// Right-aligned at rightX with a ten-frame digit sheet: no leading zeros, at
// most seven digits, a wider gap before the thousands and the millions.
void DrawDigitsRightAligned(int32_t value, int rightX, int y, const int (&digitSheet)[10]);
void LeaveBattle();

// The image of a rank 0..5 (SS, S, A, B, C, none); any other value, as a
// damaged Save.dat may hold, shows as no rank.
int RankImage(int32_t rank);
