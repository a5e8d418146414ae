// Where the gamepad is played: the shell reads it once a frame with what the
// running screen makes of it (a battle being played, the key the screen waits
// for), and in the launcher's loop with the launcher's boxes.
#pragma once

// At the top of a frame, before the cursor filter: reads the pad and decides
// what it adds to the keyboard and the mouse until the next frame.
void SamplePad();
// The same in the launcher's loop: there A ticks the box under the pointer,
// and anywhere else confirms as Return does.
void SampleLauncherPad(bool pointerOnBox);
