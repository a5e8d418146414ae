// Four-byte words, little end first, as the archive and the recordings keep
// their sizes and CRCs: for the harnesses that make those CRCs right.
#pragma once

#include <cstdint>

inline uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }

inline void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
