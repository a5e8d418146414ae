// The two system overlays drawn over the running screen: the pause menu
// (battle only) and the quit confirmation (any screen after the logos).
#pragma once

// Runs while pauseMenuOpen is 1; keeps FadeLevel at 150 so the battle stays frozen.
void RunPauseMenu();
// Runs while quitConfirmOpen is 1; yes writes Save.dat and sets quitRequested.
void RunQuitConfirm();
