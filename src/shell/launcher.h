// The start-up launcher: full screen or windowed, 16- or 32-bit images.
#pragma once

void RunLauncher();
// The launcher's confirmation: the game window and the stored choices.
void ConfirmLauncherChoices(int windowed, int colourDepth);
