// Handles are slot numbers with a generation on top, so a handle kept after
// its slot was freed and reused no longer names anything.
#pragma once

#include <cstdint>

constexpr int kHandleIndexBits = 14;
constexpr int kHandleIndexMask = (1 << kHandleIndexBits) - 1;

inline int MakeHandle(int index, uint16_t generation) { return (int{generation} << kHandleIndexBits) | index; }
inline int HandleIndex(int handle) { return handle & kHandleIndexMask; }
inline uint16_t HandleGeneration(int handle) { return static_cast<uint16_t>(handle >> kHandleIndexBits); }
// Generations skip 0 so that no valid handle is 0 or negative.
inline uint16_t NextGeneration(uint16_t generation) { return generation == 0xFFFF ? 1 : generation + 1; }
