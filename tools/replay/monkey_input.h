// Random input for soaking the game: what a restless player might do, frame
// after frame, drawn from a seed.
#pragma once

#include <cstdint>
#include <vector>

#include "replay_script.h"

// Events for frames 1..frames: the mouse moved a little or jumped (now and
// then beyond the window), buttons pressed, held and let go, keys tapped and
// held, once in a while the window's close button, and a pad plugged in and
// out with its buttons, sticks and triggers played. In frame order.
std::vector<ScriptEvent> MonkeyEvents(uint64_t seed, int frames);
