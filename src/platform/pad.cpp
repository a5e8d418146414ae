// Gamepads: SDL's game controllers, opened as they are plugged in and let go
// as they are pulled out, read together as one pad. Headless runs read only
// the scripted pad set through the Headless* calls. The game's reads go
// through the outside-answers seam, once a frame.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/devices.h"
#include "platform/pad.h"
#include "platform/pad_device.h"
#include "platform/platform_state.h"
#include "platform/scripted_devices.h"
#include "platform/tap_latch.h"

// Numbered as SDL numbers them (SDL has more buttons after the D-pad; the game uses none of them).
static_assert(int(PAD_A) == int(SDL_CONTROLLER_BUTTON_A) && int(PAD_DPRIGHT) == int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
static_assert(int(PAD_LEFTX) == int(SDL_CONTROLLER_AXIS_LEFTX) && int(PAD_AXIS_COUNT) == int(SDL_CONTROLLER_AXIS_MAX));

namespace {

constexpr int kMostPads = 8;

struct LivePads {
    bool started = false;
    SDL_GameController* open[kMostPads] = {};
};

LivePads live_;
PadState scripted_;
std::vector<RumbleRecord> rumbles_;
TapLatch taps_;  // real pads only, by PadButton

bool Live() { return Platform().initialised && !Platform().headless && live_.started; }

// Sees every button press as SDL queues it, however soon it is released.
int SDLCALL WatchPadPresses(void* /*userdata*/, SDL_Event* event) {
    if (event->type == SDL_CONTROLLERBUTTONDOWN) taps_.Pressed(event->cbutton.button);
    return 1;
}

SDL_JoystickID InstanceOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;  // open already
    for (SDL_GameController*& slot : live_.open) {
        if (slot) continue;
        slot = SDL_GameControllerOpen(deviceIndex);
        if (!slot) std::fprintf(stderr, "cannot use a gamepad: %s\n", SDL_GetError());
        return;
    }
}

void ClosePad(SDL_JoystickID instance) {
    for (SDL_GameController*& slot : live_.open) {
        if (!slot || InstanceOf(slot) != instance) continue;
        SDL_GameControllerClose(slot);
        slot = nullptr;
    }
}

long long Reach(int x, int y) { return static_cast<long long>(x) * x + static_cast<long long>(y) * y; }

// A stick comes whole from the pad that pushes it furthest, so that a pad at
// rest never cancels the one being played.
void MergeStick(PadState& into, SDL_GameController* pad, int xAxis) {
    const int x = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(xAxis));
    const int y = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(xAxis + 1));
    if (Reach(x, y) <= Reach(into.axes[xAxis], into.axes[xAxis + 1])) return;
    into.axes[xAxis] = x;
    into.axes[xAxis + 1] = y;
}

void MergePad(PadState& into, SDL_GameController* pad) {
    into.connected = 1;
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)))
            into.buttons |= 1u << button;
    }
    MergeStick(into, pad, PAD_LEFTX);
    MergeStick(into, pad, PAD_RIGHTX);
    for (int trigger : {PAD_LEFTTRIGGER, PAD_RIGHTTRIGGER}) {
        const int value = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(trigger));
        into.axes[trigger] = std::max(into.axes[trigger], value);
    }
}

void ReadLivePads(PadState& state) {
    SDL_PumpEvents();
    for (SDL_GameController* pad : live_.open) {
        if (pad && SDL_GameControllerGetAttached(pad)) MergePad(state, pad);
    }
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        if (taps_.Down(button, (state.buttons >> button) & 1u)) state.buttons |= 1u << button;
    }
}

}  // namespace

void StartPads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "gamepads cannot be used: %s\n", SDL_GetError());
        return;
    }
    live_.started = true;
    taps_ = TapLatch{};
    SDL_DelEventWatch(WatchPadPresses, nullptr);
    SDL_AddEventWatch(WatchPadPresses, nullptr);
}

void StopPads() {
    if (!live_.started) return;
    SDL_DelEventWatch(WatchPadPresses, nullptr);
    for (SDL_GameController*& slot : live_.open) {
        if (slot) SDL_GameControllerClose(slot);
        slot = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    live_ = LivePads{};
}

void HandlePadEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) OpenPad(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) ClosePad(event.cdevice.which);
}

void EndPadFrame() { taps_.EndFrame(); }

void ReadPadDevice(PadState& now) {
    now = PadState{};
    if (Platform().headless) {
        if (scripted_.connected) now = scripted_;
    } else if (Live()) {
        ReadLivePads(now);
    }
}

void RumblePad(int lowFrequency, int highFrequency, int milliseconds) {
    const Uint16 low = static_cast<Uint16>(std::clamp(lowFrequency, 0, 0xFFFF));
    const Uint16 high = static_cast<Uint16>(std::clamp(highFrequency, 0, 0xFFFF));
    const Uint32 duration = static_cast<Uint32>(std::max(milliseconds, 0));
    if (Platform().headless) {
        if (scripted_.connected) rumbles_.push_back({low, high, static_cast<int>(duration), PresentedFrames() + 1});
        return;
    }
    if (!Live()) return;
    for (SDL_GameController* pad : live_.open) {
        if (pad) SDL_GameControllerRumble(pad, low, high, duration);  // pads without motors say no; fine
    }
}

void HeadlessSetPadConnected(bool connected) {
    // A pad pulled out lets go of everything on it.
    if (!connected) scripted_ = PadState{};
    scripted_.connected = connected ? 1 : 0;
    ++Platform().scriptedInputChanges;
}

void HeadlessSetPadButton(int button, bool down) {
    if (button < 0 || button >= PAD_BUTTON_COUNT) return;
    const unsigned bit = 1u << button;
    scripted_.buttons = down ? (scripted_.buttons | bit) : (scripted_.buttons & ~bit);
    ++Platform().scriptedInputChanges;
}

void HeadlessSetPadAxis(int axis, int value) {
    if (axis < 0 || axis >= PAD_AXIS_COUNT) return;
    const bool trigger = axis == PAD_LEFTTRIGGER || axis == PAD_RIGHTTRIGGER;
    scripted_.axes[axis] = std::clamp(value, trigger ? 0 : -32768, 32767);
    ++Platform().scriptedInputChanges;
}

const std::vector<RumbleRecord>& RumbleLog() { return rumbles_; }

void ResetScriptedPad() {
    scripted_ = PadState{};
    rumbles_.clear();
}
