// Hooks for the headless driver, tests and benchmarks: a deterministic run
// without a window (virtual clock, seeded chance, scripted input, software
// rendering into an offscreen 1280 x 720 surface) and ways to look at it.
// The game itself never includes this header, nor do the platform's own files
// below the restart for tests.
#pragma once

#include <cstdint>

#include "platform/captured_frame.h"
#include "platform/data_files.h"
#include "platform/draw_log.h"
#include "platform/platform_state.h"
#include "platform/scripted_devices.h"

struct HeadlessConfig {
    uint64_t seed = 1;
    int loadsPerFrame = 8;  // background loads completed per presented frame
};

// Must be called before PlatformInit. Afterwards the clock moves only when the
// frame pacing sleeps, input comes only from the scripted devices, background
// loads finish at a fixed pace, and no audio device is opened (voices still
// advance with the virtual clock).
void EnableHeadless(const HeadlessConfig& config);
bool IsHeadless();

// Restarts every platform table (images, sounds, fonts, input, clock, flags)
// so that tests can begin clean. Headless only.
void ResetPlatformForTests(const HeadlessConfig& config);
