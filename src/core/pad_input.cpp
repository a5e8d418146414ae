/*
 * Reads and maps the pad once, then hands the same result to the samplings that follow.
 * CursorContext has to run before SampleInput, which overwrites the position MouseMoved compares
 * with. The memory carries over between readings until ResetPad.
 */
#include "core/pad_input.h"

#include <cstdlib>

#include "core/input.h"
#include "core/prompt_device.h"

namespace {

// The window may round a put-back cursor by a pixel on its way through the letterbox.
constexpr int kMouseStillSlack = 1;

PadMemory memory;
PadInput thisFrame;

bool MouseMoved() {
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    return std::abs(x - input.mouseX) > kMouseStillSlack || std::abs(y - input.mouseY) > kMouseStillSlack;
}

}  // namespace

PadContext CursorContext() {
    PadContext context;
    context.cursorX = input.mouseX;
    context.cursorY = input.mouseY;
    context.mouseMoved = MouseMoved();
    return context;
}

void SamplePadFor(const PadContext& context) {
    PadState pad;
    GetPadState(&pad);
    NotePadHand(pad, context.mouseMoved);
    thisFrame = MapPad(pad, context, memory);
}

const PadInput& PadThisFrame() { return thisFrame; }

const PadMemory& PadRemembered() { return memory; }

int KeyDownNow(int code) {
    // Code 0 means no key in the mapping, so it and codes outside the table go straight to
    // IsKeyDown.
    if (code > 0 && code < 256 && thisFrame.keys[code] == 1) return 1;
    return IsKeyDown(code);
}

void ResetPad() {
    memory = PadMemory{};
    thisFrame = PadInput{};
}
