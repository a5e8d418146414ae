// Hooks for the headless driver, tests and benchmarks: a deterministic run
// without a window (virtual clock, seeded chance, scripted input, software
// rendering into an offscreen 1280 x 720 surface) and ways to look at it.
// The game itself never includes this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct HeadlessConfig {
    uint64_t seed = 1;
    int loadsPerFrame = 8;  // background loads completed per presented frame
};

// Must be called before PlatformInit. Afterwards the clock moves only when the
// frame pacing sleeps, input comes only from the calls below, and no audio
// device is opened (voices still advance with the virtual clock).
void EnableHeadless(const HeadlessConfig& config);
bool IsHeadless();

// Scripted input; takes effect for the next sampling.
void HeadlessSetKey(int code, bool down);
void HeadlessSetMouse(int x, int y);
void HeadlessSetMouseButton(int button, bool down);  // 0 left, 1 right
void HeadlessClickClose();                           // the window's close button

// Pixel work, on unless turned off. Off, every draw call still runs with all
// of its effects on the game's state, the draw log and the text cache, but
// nothing is put into the picture, and the presented picture stays as it was:
// a run that needs no picture of a frame goes at the speed of its logic.
// Takes effect from the next call; turn it on before a frame's ClearScreen.
void SetPixelWork(bool on);

// Called by FlipScreen after the frame is presented, with the count of frames
// presented so far (the first frame is 1).
void SetFrameHook(std::function<void(int frame)> hook);
int PresentedFrames();

// The picture of the last presented frame (0xAARRGGBB, 1280 x 720, row by row).
const std::vector<uint32_t>& PresentedPixels();
bool WritePresentedPng(const std::string& path);

// Archive location override (default: data.<extension> in the working
// directory). The loose data/ tree used when there is no archive is looked
// for in the archive's folder. ResetPlatformForTests forgets the override.
void SetArchivePath(const std::string& path);

// What the window calls asked for (headless runs only record them).
struct WindowRecord {
    int width = 640, height = 480, bits = 32, hertz = 60;
    int windowed = 1;
    std::string title;
    int icon = 0, style = 0;
    int backgroundRed = 0, backgroundGreen = 0, backgroundBlue = 0;
    int waitForVSync = 1, logOutput = 1, singleInstance = 0, cursorConfined = 0;
    int closeButtonRaisesFlag = 0, systemKeysOff = 0, cursorShown = 1, drawTarget = 0;
};
const WindowRecord& RecordedWindow();

// Draw log: every draw call of the current frame, for tests.
struct DrawRecord {
    enum Kind { Image, Rotated, Pivot, Rect, Line, Text } kind = Image;
    int image = -1;             // handle (-1 for lines and text)
    float x = 0, y = 0;         // position as passed (lines: the first end)
    float pivotX = 0, pivotY = 0;
    int srcX = 0, srcY = 0, width = 0, height = 0;  // Rect source; lines: width is the thickness
    double scale = 1, angle = 0;
    int blendMode = 0, blendValue = 0;  // blend state in force (value clamped)
    int transparent = 0;
    int mirror = 0;
    float x2 = 0, y2 = 0;       // lines: the second end
    unsigned colour = 0;        // lines and text
    int font = -1;              // text
    std::string text{};         // Text records
};
void EnableDrawLog(bool on);
const std::vector<DrawRecord>& DrawLog();  // cleared by ClearScreen
std::string ImageSource(int image);        // "path" or "path#frame"; "" if invalid
int TextRasterisations();                  // strings rendered (not found in the text cache) so far

// Restarts every platform table (images, sounds, fonts, input, clock, flags)
// so that tests can begin clean. Headless only.
void ResetPlatformForTests(const HeadlessConfig& config);
