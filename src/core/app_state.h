// The values every screen uses to move around, the application flags and the
// shared colours.
#pragma once

#include <cstdint>

enum SceneIdValue : int32_t {
    SCENE_LOGO = 0,
    SCENE_TITLE = 1,
    SCENE_CONFIG = 2,
    SCENE_BATTLE_SETUP = 3,
    SCENE_BATTLE = 4,
    SCENE_MISSION_SELECT = 5,
    SCENE_BRIEFING = 6,
    SCENE_DEBRIEFING = 7,
    SCENE_HELP = 8,
    SCENE_RECORD_BOARD = 9,
};

extern int32_t SceneId;    // which screen runs; starts at SCENE_LOGO
extern int32_t FadeLevel;  // 255 fully visible, 0 (or less) fully black; starts at -90

// Where the logos hand over: the title, or the screen a start option named.
extern int32_t sceneAfterLogos;
// The screen this session treats as its home: the title, or the screen a
// start option named. A battle lost or given up returns there, so a session
// started on the free battles or the story keeps its way back to them.
extern int32_t homeScene;

extern int pauseMenuOpen;
extern int quitConfirmOpen;
extern int quitRequested;
extern uint8_t loadingActive;
extern int frameStartMs;

extern unsigned colourGrey;   // 180, 180, 180
extern unsigned colourRed;    // 255, 0, 0
extern unsigned colourGreen;  // 0, 255, 0
extern unsigned colourBlue;   // 0, 0, 255
extern unsigned colourWhite;  // 255, 255, 255

void BuildColours();
// SceneId 0, flags 0 but loadingActive 1, FadeLevel -90, sound requests and
// handles cleared, volumes 50 / 50 / 250.
void ResetAppState();
