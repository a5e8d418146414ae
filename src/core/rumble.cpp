/*
 * Collects rumble requests in one pending slot, which ServeRumble empties and plays once.
 */
#include "core/rumble.h"

#include "platform/pad.h"

int rumbleServed = RUMBLE_NONE;

namespace {

struct Shake {
    int lowFrequency, highFrequency, milliseconds;
};

// Indexed by RumbleKind, so the rows must keep the enum's order.
constexpr Shake kShakes[] = {
    {0, 0, 0},
    {0x3000, 0x5000, 120},  // hurt
    {0xC000, 0x9000, 320},  // explosion
};

int requested = RUMBLE_NONE;

}  // namespace

void RequestRumble(RumbleKind kind) {
    // Relies on the enum's values rising with strength.
    if (kind > requested) requested = kind;
}

void ServeRumble() {
    // Stored even when nothing was requested, so a quiet frame reads RUMBLE_NONE.
    rumbleServed = requested;
    requested = RUMBLE_NONE;
    if (rumbleServed == RUMBLE_NONE) return;
    const Shake& shake = kShakes[rumbleServed];
    RumblePad(shake.lowFrequency, shake.highFrequency, shake.milliseconds);
}

void ResetRumble() {
    requested = RUMBLE_NONE;
    rumbleServed = RUMBLE_NONE;
}
