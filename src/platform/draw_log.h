// What tests and the headless driver see of the drawing: the draw log, the
// switch for pixel work, where an image came from and how often text was
// rendered. Never included by game code.
#pragma once

#include <string>
#include <vector>

// Pixel work, on unless turned off. Off, every draw call still runs with all
// of its effects on the game's state, the draw log and the text cache, but
// nothing is put into the picture, and the presented picture stays as it was:
// a run that needs no picture of a frame goes at the speed of its logic.
// Takes effect from the next call; turn it on before a frame's ClearScreen.
void SetPixelWork(bool on);

// Draw log: every draw call of the current frame, for tests.
struct DrawRecord {
    enum Kind { Image, Rotated, Pivot, Rect, Line, Text } kind = Image;
    int image = -1;      // handle (-1 for lines and text)
    float x = 0, y = 0;  // position as passed (lines: the first end)
    float pivotX = 0, pivotY = 0;
    int srcX = 0, srcY = 0, width = 0, height = 0;  // Rect source; lines: width is the thickness
    double scale = 1, angle = 0;
    int blendMode = 0, blendValue = 0;  // blend state in force (value clamped)
    int transparent = 0;
    int mirror = 0;
    float x2 = 0, y2 = 0;  // lines: the second end
    unsigned colour = 0;   // lines and text
    int font = -1;         // text
    std::string text{};    // Text records
};
void EnableDrawLog(bool on);
const std::vector<DrawRecord>& DrawLog();  // cleared by ClearScreen
std::string ImageSource(int image);        // "path" or "path#frame"; "" if invalid
int TextRasterisations();                  // strings rendered (not found in the text cache) so far
