// Which rows of the offscreen picture one drawing thread owns. The picture
// is cut into strips of kStripRows rows and part k of n takes every n-th
// strip from strip k on, so every thread gets a share of every tall draw.
// Rows are independent, so a draw split this way leaves the same pixels.
#pragma once

struct RowBand {
    static constexpr int kStripRows = 16;
    int part = 0, parts = 1;

    // The first row at or after y (y >= 0) that the band owns.
    int First(int y) const {
        if (parts == 1) return y;
        const int strip = y / kStripRows, skip = ((part - strip) % parts + parts) % parts;
        return skip == 0 ? y : (strip + skip) * kStripRows;
    }
    // The row after y (owned) that the band owns.
    int Next(int y) const { return (y + 1) % kStripRows == 0 ? First(y + 1) : y + 1; }
    // Where the owned run of rows that holds y (owned) ends.
    int RunEnd(int y) const { return parts == 1 ? 1 << 30 : (y / kStripRows + 1) * kStripRows; }
};
