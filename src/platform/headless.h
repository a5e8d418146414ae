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

// Called by FlipScreen after the frame is presented, with the count of frames
// presented so far (the first frame is 1).
void SetFrameHook(std::function<void(int frame)> hook);
int PresentedFrames();

// The picture of the last presented frame (0xAARRGGBB, 1280 x 720, row by row).
const std::vector<uint32_t>& PresentedPixels();
bool WritePresentedPng(const std::string& path);

// Archive location override (default: data.VUZOdE in the working directory).
void SetArchivePath(const std::string& path);

// Draw log: every draw call of the current frame, for tests.
struct DrawRecord {
    enum Kind { Image, Rotated, Pivot, Rect, Line, Text } kind;
    int image;            // handle (-1 for lines and text)
    float x, y;           // position as passed
    float pivotX, pivotY;
    int srcX, srcY, width, height;
    double scale, angle;
    int blendMode, blendValue;  // blend state in force (value clamped)
    int transparent;
    std::string text;     // Text records
};
void EnableDrawLog(bool on);
const std::vector<DrawRecord>& DrawLog();  // cleared by ClearScreen
std::string ImageSource(int image);        // "path" or "path#frame"; "" if invalid

// Restarts every platform table (images, sounds, fonts, input, clock, flags)
// so that tests can begin clean. Headless only.
void ResetPlatformForTests(const HeadlessConfig& config);
