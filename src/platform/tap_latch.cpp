/*
 * Presses gather in waiting_, move to thisFrame_ on the first Down after EndFrame, and stay
 * readable there until EndFrame clears them. Slots out of range are ignored.
 */
#include "platform/tap_latch.h"

#include <cstring>

void TapLatch::Pressed(int slot) {
    if (slot >= 0 && slot < kSlots) waiting_[slot] = 1;
}

bool TapLatch::Down(int slot, bool downNow) {
    TakePresses();
    return downNow || (slot >= 0 && slot < kSlots && thisFrame_[slot] == 1);
}

void TapLatch::EndFrame() {
    taken_ = false;
    std::memset(thisFrame_, 0, sizeof thisFrame_);
}

void TapLatch::TakePresses() {
    if (taken_) return;
    std::memcpy(thisFrame_, waiting_, sizeof thisFrame_);
    std::memset(waiting_, 0, sizeof waiting_);
    taken_ = true;
}
