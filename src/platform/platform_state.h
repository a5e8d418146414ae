// State shared by the platform's own files (never included by game code).
#pragma once

#include <SDL.h>

#include "platform/headless.h"

constexpr int GAME_WIDTH = 1280;
constexpr int GAME_HEIGHT = 720;

struct PlatformState {
    bool headless = false;
    HeadlessConfig config;
    bool initialised = false;
    SDL_Surface* offscreen = nullptr;   // the 1280 x 720 back buffer every frame is drawn into
    SDL_Renderer* renderer = nullptr;   // SDL's software renderer on `offscreen` (lines, text)
    SDL_Window* window = nullptr;       // real mode only
};

PlatformState& Platform();

// Per-concern resets, called by PlatformEnd and ResetPlatformForTests.
void ResetImages();
void ResetText();
void ResetScriptedInput();
void ResetRenderState();
void ResetClockAndRandom(uint64_t seed);
void ResetLoader();
void ResetDataFiles();
void ResetHeadlessOutput();
void ResetWindow();

// Bytes held by each part, for PlatformMemoryUse.
size_t TextBytes();
size_t SoundBytes();
size_t PresentedCopyBytes();
size_t ArchiveIndexBytes();

// Real window: the input's watch for presses shorter than a frame starts with
// the window, and each presented frame ends one sampling period.
void StartPressWatch();
void EndInputFrame();

// Called by FlipScreen in headless mode after the picture is presented.
void CapturePresentedFrame();
void RunFrameHook();

// The size the game draws at (the screen mode; 1280 x 720 when headless).
void BackBufferSize(int* width, int* height);
// Where the scaled, letterboxed picture lies in an area of the given size.
SDL_FRect PictureRect(int outerWidth, int outerHeight);
