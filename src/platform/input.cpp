// Keyboard and mouse as devices: the 256-entry key table, the mouse in game
// pixels whatever the window size, and its buttons. Headless runs read only
// the scripted state set through the Headless* calls. The game's reads of
// them go through the outside-answers seam, once a frame.
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "platform/devices.h"
#include "platform/input_device.h"
#include "platform/input_snapshot.h"
#include "platform/key_table.h"
#include "platform/letterbox.h"
#include "platform/platform_state.h"
#include "platform/scripted_devices.h"
#include "platform/tap_latch.h"

namespace {

struct ScriptedInput {
    unsigned char keys[256] = {};
    int mouseX = 0, mouseY = 0;
    int buttons = 0;
};

ScriptedInput scripted_;
TapLatch taps_;  // real window only: scripted input has no presses between samplings

// The game pixel the system cursor was last read on or moved to. The game
// puts the cursor back where it read it every frame; moving it there again
// would cost two round trips to the display (SDL waits for the server on
// each move), which a busy display turns into a dropped frame.
struct KnownPointer {
    bool known = false;
    int x = 0, y = 0;
};
KnownPointer pointer_;

// The window out of the front: the pointer is not the game's. Back in front,
// it is put back under the game's cursor, and SDL's idea of it is taken up
// again once the move has reached it (or a few frames later, should it never).
struct PointerAway {
    bool away = false;
    int settlingReads = 0;
    int windowX = 0, windowY = 0;  // where it was put back
};
PointerAway away_;
constexpr int kSettlingReads = 10;

bool Live() { return Platform().initialised && !Platform().headless; }

// Sees every press as SDL queues it, however soon it is released.
int SDLCALL WatchPresses(void* /*userdata*/, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && !event->key.repeat) {
        if (const int code = KeyCodeOfScancode(event->key.keysym.scancode)) taps_.Pressed(code);
    } else if (event->type == SDL_MOUSEBUTTONDOWN) {
        if (event->button.button == SDL_BUTTON_LEFT) taps_.Pressed(TapLatch::kLeftButton);
        if (event->button.button == SDL_BUTTON_RIGHT) taps_.Pressed(TapLatch::kRightButton);
    }
    return 1;
}

void ReadLiveKeys(unsigned char keys[256]) {
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode]) {
            if (const int code = KeyCodeOfScancode(static_cast<SDL_Scancode>(scancode))) keys[code] = 1;
        }
    }
    for (int code = 0; code < 256; ++code) keys[code] = taps_.Down(code, keys[code] == 1) ? 1 : 0;
}

// Window points to game pixels through the letterbox.
void WindowToGame(int windowX, int windowY, int* x, int* y) {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(Platform().window, &windowWidth, &windowHeight);
    BackBufferSize(&width, &height);
    const SDL_FRect picture = PictureRect(windowWidth, windowHeight);
    *x = static_cast<int>(std::floor((windowX - picture.x) * width / picture.w));
    *y = static_cast<int>(std::floor((windowY - picture.y) * height / picture.h));
}

void GameToWindow(int x, int y, int* windowX, int* windowY) {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(Platform().window, &windowWidth, &windowHeight);
    BackBufferSize(&width, &height);
    const SDL_FRect picture = PictureRect(windowWidth, windowHeight);
    // Aim at the middle of the window point so the way back lands on (x, y).
    *windowX = static_cast<int>(std::floor(picture.x + (x + 0.5f) * picture.w / width));
    *windowY = static_cast<int>(std::floor(picture.y + (y + 0.5f) * picture.h / height));
}

void PutPointer(int x, int y) {
    GameToWindow(x, y, &away_.windowX, &away_.windowY);
    SDL_WarpMouseInWindow(Platform().window, away_.windowX, away_.windowY);
    pointer_ = {true, x, y};
}

// Whether the game's cursor stands for the pointer in this reading.
bool KeepsGameCursor(int windowX, int windowY) {
    if (!pointer_.known) return false;
    if (away_.away) return true;
    if (away_.settlingReads == 0) return false;
    const bool arrived = windowX == away_.windowX && windowY == away_.windowY;
    away_.settlingReads = arrived ? 0 : away_.settlingReads - 1;
    return !arrived;
}

}  // namespace

void ReadInputDevices(InputSnapshot& now) {
    if (!Live()) {
        std::memcpy(now.keys, scripted_.keys, 256);
        now.mouseX = scripted_.mouseX;
        now.mouseY = scripted_.mouseY;
        now.buttons = scripted_.buttons;
        return;
    }
    std::memset(now.keys, 0, 256);
    ReadLiveKeys(now.keys);
    int windowX = 0, windowY = 0;
    const Uint32 state = SDL_GetMouseState(&windowX, &windowY);
    if (KeepsGameCursor(windowX, windowY)) {
        now.mouseX = pointer_.x;
        now.mouseY = pointer_.y;
        now.buttons = 0;
        return;
    }
    WindowToGame(windowX, windowY, &now.mouseX, &now.mouseY);
    pointer_ = {true, now.mouseX, now.mouseY};
    const bool left = taps_.Down(TapLatch::kLeftButton, (state & SDL_BUTTON_LMASK) != 0);
    const bool right = taps_.Down(TapLatch::kRightButton, (state & SDL_BUTTON_RMASK) != 0);
    now.buttons = (left ? 1 : 0) | (right ? 2 : 0);
}

void MoveDeviceMouse(int x, int y) {
    scripted_.mouseX = x;
    scripted_.mouseY = y;
    if (!Live() || (pointer_.known && pointer_.x == x && pointer_.y == y)) return;
    if (away_.away) {
        pointer_ = {true, x, y};  // the pad may move the game's cursor meanwhile
        return;
    }
    PutPointer(x, y);
}

void PointerFocusChanged(bool focused) {
    away_.away = !focused;
    if (!focused || !pointer_.known) return;
    PutPointer(pointer_.x, pointer_.y);
    away_.settlingReads = kSettlingReads;
}

void StartPressWatch() {
    taps_ = TapLatch{};
    pointer_ = KnownPointer{};
    away_ = PointerAway{};
    SDL_DelEventWatch(WatchPresses, nullptr);
    SDL_AddEventWatch(WatchPresses, nullptr);
}

void EndInputFrame() { taps_.EndFrame(); }

void HeadlessSetKey(int code, bool down) {
    if (code > 0 && code < 256) scripted_.keys[code] = down ? 1 : 0;
    ++Platform().scriptedInputChanges;
}

void HeadlessSetMouse(int x, int y) {
    scripted_.mouseX = x;
    scripted_.mouseY = y;
    ++Platform().scriptedInputChanges;
}

void HeadlessSetMouseButton(int button, bool down) {
    if (button < 0 || button > 1) return;
    const int bit = 1 << button;
    scripted_.buttons = down ? (scripted_.buttons | bit) : (scripted_.buttons & ~bit);
    ++Platform().scriptedInputChanges;
}

void ResetScriptedInput() { scripted_ = ScriptedInput{}; }
