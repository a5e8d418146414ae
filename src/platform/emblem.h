// The game's emblem, a teal sight on a gunmetal disc. The window icon and the
// desktop icons are all drawn from these measures, given on a 32-unit square
// with the origin at its centre, so every size shows the same mark.
#pragma once

#include <cstdint>

namespace emblem {

inline constexpr double kSize = 32.0;
inline constexpr double kDiscRadius = 15.5;  // the slate rim runs from kRimRadius out to here
inline constexpr double kRimRadius = 14.0;
inline constexpr double kRingInner = 9.0;
inline constexpr double kRingOuter = 11.5;
inline constexpr double kCrossHalfWidth = 1.0;  // the cross hair's arms, from kCrossInner to kCrossOuter
inline constexpr double kCrossInner = 4.0;
inline constexpr double kCrossOuter = 14.0;

// 0xAARRGGBB
inline constexpr uint32_t kGunmetal = 0xFF2B3138;
inline constexpr uint32_t kSlate = 0xFF46505C;
inline constexpr uint32_t kTeal = 0xFF2EC4B6;

}  // namespace emblem
