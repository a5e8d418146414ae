/*
 * Compares each reading of pad, mouse buttons and keys with the one before, and switches the
 * prompts only on a new action. Something merely held therefore never takes the prompts back from
 * the other hand. Each note function stores its reading last, after the comparison.
 */
#include "core/prompt_device.h"

#include <cstring>

#include "core/pad_mapping.h"
#include "platform/platform.h"

namespace {

struct HandsBefore {
    PadState pad;
    int mouseButtons = 0;
    uint8_t keys[256] = {};
};

HandsBefore before_;

bool StickOffRest(const PadState& pad, int axisX, int axisY) { return StickPushed(pad.axes[axisX], pad.axes[axisY]); }

// Sticks and triggers, each as off its rest or not.
unsigned AxesOffRest(const PadState& pad) {
    // One bit for each control: the left stick and right trigger together give 1 + 8 = 9.
    return (StickOffRest(pad, PAD_LEFTX, PAD_LEFTY) ? 1u : 0u) | (StickOffRest(pad, PAD_RIGHTX, PAD_RIGHTY) ? 2u : 0u) |
           (TriggerPressed(pad.axes[PAD_LEFTTRIGGER]) ? 4u : 0u) |
           (TriggerPressed(pad.axes[PAD_RIGHTTRIGGER]) ? 8u : 0u);
}

bool PadPlayed(const PadState& before, const PadState& now) {
    const unsigned pressed = now.buttons & ~before.buttons;
    // Only newly pushed controls remain: going from 1 to 9 leaves 8, while a stick held over stays
    // out.
    const unsigned pushed = AxesOffRest(now) & ~AxesOffRest(before);
    return pressed != 0 || pushed != 0;
}

bool KeyWentDown(const uint8_t before[256], const uint8_t now[256]) {
    for (int code = 0; code < 256; ++code) {
        if (now[code] != 0 && before[code] == 0) return true;
    }
    return false;
}

}  // namespace

void NotePadHand(const PadState& pad, bool mouseMoved) {
    const bool pulledOut = before_.pad.connected != 0 && pad.connected == 0;
    // Tested first, so mouse motion wins over a pad press in the same reading.
    if (mouseMoved || pulledOut) {
        SetPromptDevice(PROMPT_KEYS);
    } else if (PadPlayed(before_.pad, pad)) {
        SetPromptDevice(PROMPT_PAD);
    }
    before_.pad = pad;
}

void NoteMouseButtons(int buttons) {
    if ((buttons & ~before_.mouseButtons & 3) != 0) SetPromptDevice(PROMPT_KEYS);
    before_.mouseButtons = buttons;
}

void NoteKeys(const uint8_t keys[256]) {
    if (KeyWentDown(before_.keys, keys)) SetPromptDevice(PROMPT_KEYS);
    std::memcpy(before_.keys, keys, sizeof before_.keys);
}

void ResetPromptHands() {
    before_ = HandsBefore{};
    SetPromptDevice(PROMPT_KEYS);
}
