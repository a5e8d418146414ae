// The screens a player meets outside a battle: logos, title, Config and Help
// (the story and free-battle screens are in story_screens.h).
#pragma once

// Logo scene.
extern int logoIndex;  // logo being shown 0..2; 3 ends the scene
extern int logoHold;   // hold counter; 120 marks the fade-in phase
extern int logoSpin;   // maker's logo rotation on the title, degrees 0..360

// Title scene.
constexpr int kTitleButtonCount = 4;
extern int titleHovered;        // 0..3, kTitleButtonCount = none
extern int titleHoveredBefore;  // titleHovered of the previous frame
extern int titleButtonX[kTitleButtonCount];

// Config scene.
extern int sensitivityHover;  // 0 minus, 1 plus, 2 none
extern int noiseHover;        // 0 off cell, 1 on cell, 2 none

// Every front-end scene value back to its start-up value.
void ResetFrontEnd();

void RunLogoScene();
void RunTitleScene();
void RunConfigScene();
void RunHelpScene();
