// Short presses between two samplings of the keys and buttons. The game looks
// at the keyboard and mouse once a frame; a tap (a touchpad tap, a fast click,
// a key tapped by a tool) can go down and up again in between and would never
// be seen. The latch remembers each press until a frame's sampling takes it;
// that frame reports the key or button down however short the press was, and
// the next frame reports it as it really is. Held keys and buttons read as
// they are. Platform-internal, real window only.
#pragma once

#include <cstdint>

class TapLatch {
public:
    static constexpr int kKeySlots = 256;
    static constexpr int kSlots = kKeySlots + 2;  // the keys, then the left and right button
    static constexpr int kLeftButton = kKeySlots;
    static constexpr int kRightButton = kKeySlots + 1;

    // A key or button went down (from the event stream, before it is sampled).
    void Pressed(int slot);
    // Whether a slot reads as down in this frame: down now, or pressed since
    // the sampling of the frame before. The frame's first call takes the
    // presses seen so far; later presses wait for the next frame.
    bool Down(int slot, bool downNow);
    // The frame has been presented: the next call to Down begins a new frame.
    void EndFrame();

private:
    void TakePresses();

    uint8_t waiting_[kSlots] = {};
    uint8_t thisFrame_[kSlots] = {};
    bool taken_ = false;
};
