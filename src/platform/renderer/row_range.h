// A run of rows of the offscreen picture: what one drawing thread works on
// at a time. Rows are independent, so a draw split into ranges leaves the
// same pixels as drawn whole.
#pragma once

struct RowRange {
    int top = 0, bottom = 1 << 30;  // rows top .. bottom - 1
};
