// The program's start-up and its single main loop with the scene machine.
// The game's main and the headless replay driver both run RunProgram.
#pragma once

#include "core/settings.h"  // LastSaveFailed, which the game's end status weighs too
#include "shell/program_stop.h"

enum class StartScene {
    Launcher,  // the game's own start: launcher, loading screen, logos
    Title,     // launcher confirmed with the stored choices, assets loaded, title at FadeLevel 0
    Tutorial,  // what the title's tutorial button does
    Battle,    // a stage battle with the given stage, loadout, level and mode
    Setup,     // the free-battle setup, step 0
    Missions,  // the story's mission select, step 0
    Records,   // the record board
};

struct StartOptions {
    StartScene start = StartScene::Launcher;
    int stage = 0;
    int loadout = 0;
    int level = 0;
    int mode = 0;
    int sceneAfterLogos = 1;  // the screen the logos hand over to (SCENE_TITLE)
    int home = 1;             // where a lost or abandoned battle returns (SCENE_TITLE)
};

// Whether every option names something the game has: stage 0..6, loadout
// 0..11, level 0..3, mode 0..2, and screens the logos can hand over to and a
// session can have for its home.
bool StartOptionsInRange(const StartOptions& options);

// Start-up, the main loop and the end: 0 after a normal end, -1 when the
// platform cannot start (for example another copy is running).
int RunProgram(const StartOptions& options = {});

// The pieces of RunProgram, for tests and benchmarks.
int StartUp(const StartOptions& options);  // start-up steps 1..12; -1 if PlatformInit fails
void RunMainLoop();                        // frames until the program ends
void RunFrame();                           // one pass of the main loop

// Frame pacing: 25 ms while the skill of position class 1 runs, else 17 ms.
int MinimumFrameMs();
// Milliseconds still to sleep after a frame that lasted elapsedMs; never negative.
int FrameSleepMs(int elapsedMs, int minimumMs);

void DrawFadeOverlay();
void DrawSensitivityReadout();
