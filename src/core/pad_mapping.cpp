#include "core/pad_mapping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr double kStickFull = 32767.0;
constexpr double kPi = 3.14159265358979323846;

// What one pad button stands for: a key, mouse buttons, or both.
struct Meaning {
    int key = 0;
    int mouse = 0;
};

Meaning BattleMeaning(int button) {
    switch (button) {
        case PAD_A:
        case PAD_LEFTSHOULDER: return {KEY_C, 0};
        case PAD_X: return {KEY_R, 0};
        case PAD_Y:
        case PAD_RIGHTSHOULDER: return {0, kRightButton};
        case PAD_DPLEFT: return {KEY_1, 0};
        case PAD_DPRIGHT: return {KEY_2, 0};
        case PAD_START: return {KEY_ESCAPE, 0};
        default: return {};
    }
}

Meaning MenuMeaning(int button, const PadContext& context) {
    switch (button) {
        case PAD_A: return {context.goOnKey, kLeftButton};
        case PAD_B: return {context.noKey, kRightButton};
        case PAD_START: return {KEY_ESCAPE, 0};
        default: return {};
    }
}

bool Down(unsigned buttons, int button) { return ((buttons >> button) & 1u) != 0; }

double Reach(int x, int y) { return std::sqrt(double(x) * x + double(y) * y); }

// As the cursor filter clamps: at or below the low limit is the limit, at or
// above the high limit is the limit, anything between is truncated.
int ClampAxis(double value, int low, int high) {
    if (!(value > low)) return low;
    if (value >= high) return high;
    return static_cast<int>(value);
}

// What is left of a pixel; nothing where an edge held the cursor back.
double Carry(double wanted, int reached) {
    const double left = wanted - reached;
    return std::abs(left) < 1 ? left : 0;
}

// The point `length` px from the middle along the stick's direction.
void AlongStick(int x, int y, double length, double* alongX, double* alongY) {
    const double reach = Reach(x, y);
    *alongX = reach > 0 ? length * x / reach : 0;
    *alongY = reach > 0 ? length * y / reach : 0;
}

void PutCursor(double x, double y, const PadContext& context, PadInput& out) {
    out.setsCursor = true;
    out.cursorX = ClampAxis(x, 0, context.cursorRight);
    out.cursorY = ClampAxis(y, context.cursorTop, context.cursorBottom);
}

void MapButtons(const PadState& pad, const PadContext& context, PadMemory& memory, PadInput& out) {
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        if (!Down(pad.buttons, button)) {
            memory.heldKey[button] = 0;
            memory.heldMouse[button] = 0;
            continue;
        }
        if (!Down(memory.buttonsBefore, button)) {
            const Meaning meaning = context.runningBattle ? BattleMeaning(button) : MenuMeaning(button, context);
            memory.heldKey[button] = static_cast<uint8_t>(meaning.key);
            memory.heldMouse[button] = static_cast<uint8_t>(meaning.mouse);
        }
        if (memory.heldKey[button] != 0) out.keys[memory.heldKey[button]] = 1;
        out.buttons |= memory.heldMouse[button];
    }
    memory.buttonsBefore = pad.buttons;
}

void MapBattleSticksAndTriggers(const PadState& pad, PadInput& out) {
    HoldStickKeys(pad.axes[PAD_LEFTX], pad.axes[PAD_LEFTY], out.keys);
    if (TriggerPressed(pad.axes[PAD_LEFTTRIGGER])) out.keys[KEY_LSHIFT] = 1;
    if (TriggerPressed(pad.axes[PAD_RIGHTTRIGGER])) out.buttons |= kLeftButton;
}

// The right stick aims 250 px out from the player; let go, the cursor stays
// at that offset from the player wherever the player goes.
void AimInBattle(const PadState& pad, const PadContext& context, PadMemory& memory, PadInput& out) {
    const int x = pad.axes[PAD_RIGHTX], y = pad.axes[PAD_RIGHTY];
    if (StickPushed(x, y)) {
        memory.ownsCursor = true;
        memory.aimOffsetKept = true;
        AlongStick(x, y, kAimReach, &memory.aimOffsetX, &memory.aimOffsetY);
    } else if (!memory.ownsCursor) {
        return;
    } else if (!memory.aimOffsetKept) {
        memory.aimOffsetKept = true;
        memory.aimOffsetX = context.cursorX - context.playerX;
        memory.aimOffsetY = context.cursorY - context.playerY;
    }
    PutCursor(context.playerX + memory.aimOffsetX, context.playerY + memory.aimOffsetY, context, out);
}

// Either stick moves the cursor like a mouse, the further it is pushed the
// faster; the part of a pixel not moved yet is kept for the next frame.
void MoveCursorInMenus(const PadState& pad, const PadContext& context, PadMemory& memory, PadInput& out) {
    int x = pad.axes[PAD_LEFTX], y = pad.axes[PAD_LEFTY];
    if (Reach(pad.axes[PAD_RIGHTX], pad.axes[PAD_RIGHTY]) > Reach(x, y)) {
        x = pad.axes[PAD_RIGHTX];
        y = pad.axes[PAD_RIGHTY];
    }
    if (!StickPushed(x, y)) {
        memory.carryX = memory.carryY = 0;
        return;
    }
    const double reach = Reach(x, y);
    const double tilt = std::min(1.0, (reach - kStickDeadZone) / (kStickFull - kStickDeadZone));
    const double step = kMostCursorStep * tilt * tilt;
    double stepX = 0, stepY = 0;
    AlongStick(x, y, step, &stepX, &stepY);
    const double wantX = context.cursorX + memory.carryX + stepX;
    const double wantY = context.cursorY + memory.carryY + stepY;
    PutCursor(wantX, wantY, context, out);
    memory.carryX = Carry(wantX, out.cursorX);
    memory.carryY = Carry(wantY, out.cursorY);
    memory.ownsCursor = true;
    memory.aimOffsetKept = false;
}

}  // namespace

bool StickPushed(int x, int y) {
    const long long reach = static_cast<long long>(x) * x + static_cast<long long>(y) * y;
    return reach > static_cast<long long>(kStickDeadZone) * kStickDeadZone;
}

bool TriggerPressed(int value) { return value > kTriggerThreshold; }

void HoldStickKeys(int x, int y, uint8_t keys[256]) {
    if (!StickPushed(x, y)) return;
    // Eighths of a turn clockwise from straight up, each centred on its direction.
    const double turn = std::atan2(double(x), -double(y));
    const int octant = static_cast<int>(std::floor(turn / (kPi / 4) + 0.5)) & 7;
    constexpr int kUp = 1, kRight = 2, kDown = 4, kLeft = 8;
    constexpr int kByOctant[8] = {kUp, kUp | kRight, kRight, kDown | kRight, kDown, kDown | kLeft, kLeft, kUp | kLeft};
    const int held = kByOctant[octant];
    if (held & kUp) keys[KEY_W] = 1;
    if (held & kLeft) keys[KEY_A] = 1;
    if (held & kDown) keys[KEY_S] = 1;
    if (held & kRight) keys[KEY_D] = 1;
}

void AimPoint(int x, int y, const PadContext& context, int* aimX, int* aimY) {
    double alongX = 0, alongY = 0;
    AlongStick(x, y, kAimReach, &alongX, &alongY);
    PadInput out;
    PutCursor(context.playerX + alongX, context.playerY + alongY, context, out);
    *aimX = out.cursorX;
    *aimY = out.cursorY;
}

PadInput MapPad(const PadState& pad, const PadContext& context, PadMemory& memory) {
    PadInput out;
    if (memory.wasConnected && !pad.connected && context.runningBattle) out.keys[KEY_ESCAPE] = 1;
    memory.wasConnected = pad.connected;
    if (context.mouseMoved) {
        memory.ownsCursor = false;
        memory.aimOffsetKept = false;
    }
    MapButtons(pad, context, memory, out);
    if (context.runningBattle) {
        MapBattleSticksAndTriggers(pad, out);
        AimInBattle(pad, context, memory, out);
    } else {
        MoveCursorInMenus(pad, context, memory, out);
    }
    return out;
}
