// State shared by the platform's own files, at the bottom of the layer: it
// knows no other platform file. Never included by game code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Window;

constexpr int GAME_WIDTH = 1280;
constexpr int GAME_HEIGHT = 720;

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

struct PlatformState {
    // Read only where the two ways of running differ: the clock, input, pads,
    // the sound device, the loader and the window with its presenting.
    bool headless = false;
    bool initialised = false;
    WindowRecord asked;
    SDL_Surface* offscreen = nullptr;  // the 1280 x 720 back buffer every frame is drawn into
    SDL_Renderer* renderer = nullptr;  // SDL's software renderer on `offscreen` (lines, text)
    SDL_Window* window = nullptr;      // real mode only
    int presentedFrames = 0;
    // Bumped whenever a scripted device changes, so that the input seam reads them again.
    int scriptedInputChanges = 0;
};

PlatformState& Platform();

const WindowRecord& RecordedWindow();
// Frames presented so far (the first frame is 1).
int PresentedFrames();

// Per-concern resets, called by PlatformEnd and ResetPlatformForTests.
void ResetImages();
void ResetText();
void ResetRenderState();
void ResetClockAndRandom(uint64_t seed);
void ResetLoader();
void ResetDataFiles();
void ResetWindow();
void ResetFrameTimes();

// Bytes held by each part, for PlatformMemoryUse.
size_t TextBytes();
size_t SoundBytes();
size_t ArchiveIndexBytes();
