// Keyboard and mouse: the 256-entry key table, level tests at the moment of
// the call, and the mouse in game pixels whatever the window size. Headless
// runs read only the scripted state set through the Headless* calls.
#include <cmath>
#include <cstring>

#include "platform/key_table.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

struct ScriptedInput {
    unsigned char keys[256] = {};
    int mouseX = 0, mouseY = 0;
    int buttons = 0;
};

ScriptedInput scripted_;

bool Live() { return Platform().initialised && !Platform().headless; }

void ReadLiveKeys(unsigned char keys[256]) {
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode]) {
            if (const int code = KeyCodeOfScancode(static_cast<SDL_Scancode>(scancode))) keys[code] = 1;
        }
    }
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

}  // namespace

int GetKeyStates(unsigned char keys[256]) {
    std::memset(keys, 0, 256);
    if (Platform().headless) {
        std::memcpy(keys, scripted_.keys, 256);
    } else if (Live()) {
        ReadLiveKeys(keys);
    }
    return 0;
}

int IsKeyDown(int code) {
    if (code <= 0 || code > 255) return 0;
    unsigned char keys[256];
    GetKeyStates(keys);
    return keys[code];
}

int GetMousePosition(int* x, int* y) {
    int gameX = scripted_.mouseX, gameY = scripted_.mouseY;
    if (Live()) {
        SDL_PumpEvents();
        int windowX = 0, windowY = 0;
        SDL_GetMouseState(&windowX, &windowY);
        WindowToGame(windowX, windowY, &gameX, &gameY);
    }
    if (x) *x = gameX;
    if (y) *y = gameY;
    return 0;
}

int SetMousePosition(int x, int y) {
    scripted_.mouseX = x;
    scripted_.mouseY = y;
    if (!Live()) return 0;
    int windowX = 0, windowY = 0;
    GameToWindow(x, y, &windowX, &windowY);
    SDL_WarpMouseInWindow(Platform().window, windowX, windowY);
    return 0;
}

int GetMouseButtons() {
    if (!Live()) return scripted_.buttons;
    SDL_PumpEvents();
    const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    return ((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0);
}

void HeadlessSetKey(int code, bool down) {
    if (code > 0 && code < 256) scripted_.keys[code] = down ? 1 : 0;
}

void HeadlessSetMouse(int x, int y) {
    scripted_.mouseX = x;
    scripted_.mouseY = y;
}

void HeadlessSetMouseButton(int button, bool down) {
    if (button < 0 || button > 1) return;
    const int bit = 1 << button;
    scripted_.buttons = down ? (scripted_.buttons | bit) : (scripted_.buttons & ~bit);
}

void ResetScriptedInput() { scripted_ = ScriptedInput{}; }
