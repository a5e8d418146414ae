// The game's state in named parts, each with a checksum of its dump: a
// recorded run keeps them now and then, and its playback compares them to
// name the first frame and the part where the game went another way.
#pragma once

#include <cstdint>
#include <vector>

// "scene", "settings", "battle", "player", "slots", "enemies", "attacks", "supplies".
int StatePartCount();
const char* StatePartName(int part);
// One CRC-32 a part, in the order of the names.
std::vector<uint32_t> StateChecksums();
