// The platform's start and end, and the window: screen mode, full screen with
// a letterboxed picture, window options. Every frame is drawn into the same
// 1280 x 720 back buffer, with or without a window; a real window only shows
// it (frame.cpp). Headless runs open no window and take no instance lock.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/devices.h"
#include "platform/input_device.h"
#include "platform/outside_answers.h"
#include "platform/pad_device.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/presenter.h"
#include "platform/renderer/soft_queue.h"
#include "platform/single_instance.h"
#include "platform/sound_internal.h"
#include "platform/window_events.h"
#include "platform/window_icon.h"

namespace {

InstanceLock instanceLock_;

WindowRecord& Asked() { return Platform().asked; }

// A recording is shown in a window the viewer can leave and close.
bool ShowingRecording() { return OutsideAnswerMode() == AnswerMode::Playing; }

// Whether the window is in front; until the window manager says otherwise, it is.
bool windowFocused_ = true;

// The pointer stays inside the game window as asked, but only while the window
// is in front: a player who switches to another window takes the pointer along.
void ApplyPointerConfinement() {
    const bool confine = Asked().cursorConfined && windowFocused_ && !ShowingRecording();
    SDL_SetWindowGrab(Platform().window, confine ? SDL_TRUE : SDL_FALSE);
}

Uint32 FullScreenFlag() { return Asked().windowed || ShowingRecording() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP; }

// The back buffer and SDL's software renderer on it (lines and text).
bool StartBackBuffer() {
    Platform().offscreen = SDL_CreateRGBSurfaceWithFormat(0, GAME_WIDTH, GAME_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!Platform().offscreen) return false;
    Platform().renderer = SDL_CreateSoftwareRenderer(Platform().offscreen);
    return Platform().renderer != nullptr;
}

void ApplyIcon() {
    if (SDL_Surface* icon = MakeWindowIcon()) {
        SDL_SetWindowIcon(Platform().window, icon);
        SDL_FreeSurface(icon);
    }
}

// Drivers that open no window anyone can see. SDL falls back on them when no
// display can be reached, which would leave the player an invisible game.
bool ShowsNothing(const char* driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"}) {
        if (SDL_strcmp(driver, name) == 0) return true;
    }
    return false;
}

// Only drivers that show a window are tried, unless SDL_VIDEODRIVER names one.
void OfferOnlyDisplayingDrivers() {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || ShowsNothing(name)) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

bool StartWindow() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    OfferOnlyDisplayingDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    InstallEndSignals();
    StartPressWatch();
    StartPads();
    Platform().window = SDL_CreateWindow(Asked().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         Asked().width, Asked().height, FullScreenFlag());
    if (!Platform().window) return false;
    ApplyIcon();
    if (!StartPresenter(Platform().window, Asked().waitForVSync)) return false;
    ApplyPointerConfinement();
    SDL_ShowCursor(Asked().cursorShown ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void StopVideo() {
    StopPresenter();
    const bool window = !Platform().headless;
    if (window) StopPads();
    if (Platform().window) SDL_DestroyWindow(Platform().window);
    if (Platform().renderer) SDL_DestroyRenderer(Platform().renderer);
    if (Platform().offscreen) SDL_FreeSurface(Platform().offscreen);
    if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Platform().window = nullptr;
    Platform().renderer = nullptr;
    Platform().offscreen = nullptr;
}

bool Live() { return Platform().window != nullptr; }

// One copy of the game at a time (headless runs are not the game).
bool TakeInstanceLock() {
    if (!Asked().singleInstance) return true;
    const InstanceLock::Outcome lock = instanceLock_.Acquire(InstanceLockPath());
    if (lock == InstanceLock::Outcome::HeldElsewhere)
        std::fprintf(stderr, "osterwyn: another copy is already running\n");
    if (lock == InstanceLock::Outcome::Unusable)
        std::fprintf(stderr, "osterwyn: %s\n", instanceLock_.Problem().c_str());
    return lock == InstanceLock::Outcome::Taken;
}

}  // namespace

int PlatformInit() {
    if (Platform().initialised) return 0;
    const bool window = !Platform().headless;
    if (window && !TakeInstanceLock()) return -1;
    const bool started = StartBackBuffer() && (!window || StartWindow());
    if (!started) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        StopVideo();
        instanceLock_.Release();
        return -1;
    }
    Platform().initialised = true;
    ChooseChanceSeedOnce();  // headless runs have theirs already
    StartAudioDevice(PlayQueuedSound);
    ClearScreen();
    return 0;
}

int PlatformEnd() {
    ResetLoader();
    StopAudioDevice();
    ResetSounds();
    ResetText();
    DiscardSoftQueue();  // the queued draws read the images about to go
    ResetImages();
    StopVideo();
    instanceLock_.Release();
    Platform().initialised = false;
    return 0;
}

void SetScreenMode(int width, int height, int bits, int hertz) {
    if (width <= 0 || height <= 0) return;
    Asked().width = width;
    Asked().height = height;
    Asked().bits = bits;
    Asked().hertz = hertz;
    if (!Live()) return;
    SDL_SetWindowSize(Platform().window, width, height);
    SDL_SetWindowPosition(Platform().window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    ReadyWindowPixels();
}

void SetWindowed(int windowed) {
    Asked().windowed = windowed != 0;
    if (Live()) SDL_SetWindowFullscreen(Platform().window, FullScreenFlag());
}

void SetWindowTitle(const char* utf8Title) {
    Asked().title = utf8Title ? utf8Title : "";
    if (Live()) SDL_SetWindowTitle(Platform().window, Asked().title.c_str());
}

// The icon is drawn in code, whatever resource number is asked for.
void SetWindowIcon(int resourceNumber) { Asked().icon = resourceNumber; }

void SetWindowStyle(int style) { Asked().style = style; }

void SetBackgroundColour(int red, int green, int blue) {
    Asked().backgroundRed = red & 0xFF;
    Asked().backgroundGreen = green & 0xFF;
    Asked().backgroundBlue = blue & 0xFF;
}

void SetWaitForVSync(int on) { Asked().waitForVSync = on != 0; }

void SetLogOutput(int on) { Asked().logOutput = on != 0; }

void SetSingleInstance(int on) { Asked().singleInstance = on != 0; }

void SetCursorConfined(int on) {
    Asked().cursorConfined = on != 0;
    if (Live()) ApplyPointerConfinement();
}

void WindowFocusChanged(bool focused) {
    if (focused == windowFocused_) return;
    windowFocused_ = focused;
    if (!Live()) return;
    ApplyPointerConfinement();
    PointerFocusChanged(focused);
}

void SetCloseButtonRaisesFlag(int on) { Asked().closeButtonRaisesFlag = on != 0; }

void SetSystemKeysOff(int on) { Asked().systemKeysOff = on != 0; }

void SetDrawTarget(int target) { Asked().drawTarget = target; }

void ShowMouseCursor(int show) {
    Asked().cursorShown = show != 0;
    if (Live()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void ResetWindow() {
    Asked() = WindowRecord{};
    windowFocused_ = true;
    Platform().presentedFrames = 0;
    ResetWindowEvents();
    ResetFrameTimes();
}
