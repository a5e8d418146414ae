// The window and the frame: start and end, screen mode, full screen with a
// letterboxed picture, window options, the close button, end signals,
// clearing and presenting. Every frame is drawn into the same 1280 x 720
// back buffer, with or without a window; the window only shows it: one
// upload into a streaming texture and one scaled copy.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/devices.h"
#include "platform/loader.h"
#include "platform/outside_answers.h"
#include "platform/pad_device.h"
#include "platform/platform.h"
#include "platform/picture_cache.h"
#include "platform/platform_state.h"
#include "platform/presenter.h"
#include "platform/render_internal.h"
#include "platform/single_instance.h"
#include "platform/renderer/soft_queue.h"
#include "platform/sound_internal.h"
#include "platform/renderer/turned_cache.h"
#include "platform/window_icon.h"

namespace {

struct WindowFlags {
    int closeRequested = 0;
    bool endRequested = false;  // the close button without the flag option
    int presentedFrames = 0;
    double lastPresentMs = 0;
};

PlatformState platform_;
WindowRecord window_;
WindowFlags flags_;
InstanceLock instanceLock_;
volatile std::sig_atomic_t endSignal_ = 0;

void OnEndSignal(int) { endSignal_ = 1; }

void InstallEndSignals() {
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// A recording is shown in a window the viewer can leave and close.
bool ShowingRecording() { return OutsideAnswerMode() == AnswerMode::Playing; }

Uint32 FullScreenFlag() { return window_.windowed || ShowingRecording() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP; }

// The back buffer and SDL's software renderer on it (lines and text).
bool StartBackBuffer() {
    platform_.offscreen = SDL_CreateRGBSurfaceWithFormat(0, GAME_WIDTH, GAME_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!platform_.offscreen) return false;
    platform_.renderer = SDL_CreateSoftwareRenderer(platform_.offscreen);
    return platform_.renderer != nullptr;
}

void ApplyIcon() {
    if (SDL_Surface* icon = MakeWindowIcon()) {
        SDL_SetWindowIcon(platform_.window, icon);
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
    platform_.window = SDL_CreateWindow(window_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        window_.width, window_.height, FullScreenFlag());
    if (!platform_.window) return false;
    ApplyIcon();
    if (!StartPresenter(platform_.window, window_.waitForVSync)) return false;
    SDL_SetWindowGrab(platform_.window, window_.cursorConfined && !ShowingRecording() ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(window_.cursorShown ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void StopVideo() {
    StopPresenter();
    if (!platform_.headless) StopPads();
    if (platform_.window) SDL_DestroyWindow(platform_.window);
    if (platform_.renderer) SDL_DestroyRenderer(platform_.renderer);
    if (platform_.offscreen) SDL_FreeSurface(platform_.offscreen);
    if (!platform_.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    platform_.window = nullptr;
    platform_.renderer = nullptr;
    platform_.offscreen = nullptr;
}

bool Live() { return platform_.initialised && !platform_.headless; }

void RaiseClose() {
    if (window_.closeButtonRaisesFlag)
        flags_.closeRequested = 1;
    else
        flags_.endRequested = true;
}

// Whatever the window showed may be gone after these.
bool LosesPicture(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return true;
        default: return false;
    }
}

void HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) RaiseClose();
    HandlePadEvent(event);
    if (event.type != SDL_WINDOWEVENT) return;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) RaiseClose();
    if (LosesPicture(event.window.event)) RepaintWholeWindow();
}

void PresentInWindow() {
    int width = 0, height = 0;
    BackBufferSize(&width, &height);
    PresentBackBuffer(platform_.offscreen, width, height);
}

// Times the presenting alone, for the frame statistics.
template <typename Present>
void TimePresent(Present present) {
    const auto start = std::chrono::steady_clock::now();
    present();
    flags_.lastPresentMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

PlatformState& Platform() { return platform_; }

const WindowRecord& RecordedWindow() { return window_; }

// The window shows the top left of the back buffer at the screen mode's size
// (the launcher's is smaller).
void BackBufferSize(int* width, int* height) {
    *width = platform_.headless ? GAME_WIDTH : std::min(window_.width, GAME_WIDTH);
    *height = platform_.headless ? GAME_HEIGHT : std::min(window_.height, GAME_HEIGHT);
}

SDL_FRect PictureRect(int outerWidth, int outerHeight) {
    int width = 0, height = 0;
    BackBufferSize(&width, &height);
    const float scale = std::min(float(outerWidth) / float(width), float(outerHeight) / float(height));
    const float shownWidth = width * scale, shownHeight = height * scale;
    return SDL_FRect{(outerWidth - shownWidth) * 0.5f, (outerHeight - shownHeight) * 0.5f, shownWidth, shownHeight};
}

int PlatformInit() {
    if (platform_.initialised) return 0;
    if (window_.singleInstance && !platform_.headless) {
        const InstanceLock::Outcome lock = instanceLock_.Acquire(InstanceLockPath());
        if (lock == InstanceLock::Outcome::HeldElsewhere) std::fprintf(stderr, "osterwyn is already running\n");
        if (lock == InstanceLock::Outcome::Unusable) std::fprintf(stderr, "osterwyn: %s\n", instanceLock_.Problem().c_str());
        if (lock != InstanceLock::Outcome::Taken) return -1;
    }
    const bool started = StartBackBuffer() && (platform_.headless || StartWindow());
    if (!started) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        StopVideo();
        instanceLock_.Release();
        return -1;
    }
    platform_.initialised = true;
    if (!platform_.headless) ChooseChanceSeedOnce();
    StartAudioDevice();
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
    platform_.initialised = false;
    return 0;
}

int DeviceMessages() {
    if (!platform_.initialised) return -1;
    if (!platform_.headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        PumpLoads();
    }
    return endSignal_ || flags_.endRequested ? -1 : 0;
}

int TakeDeviceClose() {
    const int raised = flags_.closeRequested;
    flags_.closeRequested = 0;
    return raised;
}

void HeadlessClickClose() {
    RaiseClose();
    InputDevicesChanged();
}

void SetScreenMode(int width, int height, int bits, int hertz) {
    if (width <= 0 || height <= 0) return;
    window_.width = width;
    window_.height = height;
    window_.bits = bits;
    window_.hertz = hertz;
    if (!Live()) return;
    SDL_SetWindowSize(platform_.window, width, height);
    SDL_SetWindowPosition(platform_.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SetWindowed(int windowed) {
    window_.windowed = windowed != 0;
    if (Live()) SDL_SetWindowFullscreen(platform_.window, FullScreenFlag());
}

void SetWindowTitle(const char* utf8Title) {
    window_.title = utf8Title ? utf8Title : "";
    if (Live()) SDL_SetWindowTitle(platform_.window, window_.title.c_str());
}

// The icon is drawn in code, whatever resource number is asked for.
void SetWindowIcon(int resourceNumber) { window_.icon = resourceNumber; }

void SetWindowStyle(int style) { window_.style = style; }

void SetBackgroundColour(int red, int green, int blue) {
    window_.backgroundRed = red & 0xFF;
    window_.backgroundGreen = green & 0xFF;
    window_.backgroundBlue = blue & 0xFF;
}

void SetWaitForVSync(int on) { window_.waitForVSync = on != 0; }

void SetLogOutput(int on) { window_.logOutput = on != 0; }

void SetSingleInstance(int on) { window_.singleInstance = on != 0; }

void SetCursorConfined(int on) {
    window_.cursorConfined = on != 0;
    if (Live()) SDL_SetWindowGrab(platform_.window, on && !ShowingRecording() ? SDL_TRUE : SDL_FALSE);
}

void SetCloseButtonRaisesFlag(int on) { window_.closeButtonRaisesFlag = on != 0; }

void SetSystemKeysOff(int on) { window_.systemKeysOff = on != 0; }

void SetDrawTarget(int target) { window_.drawTarget = target; }

void ShowMouseCursor(int show) {
    window_.cursorShown = show != 0;
    if (Live()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void ClearScreen() {
    ClearDrawLog();
    if (!platform_.renderer || !PixelWorkOn()) return;
    const Uint8 red = Uint8(window_.backgroundRed), green = Uint8(window_.backgroundGreen);
    const Uint8 blue = Uint8(window_.backgroundBlue);
    // Drawn with the queue (and, like any draw, after what SDL has pending).
    FlushSdlDrawing();
    QueueSoftDraw(SoftFill{0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | blue});
}

void FlipScreen() {
    if (!platform_.initialised) return;
    ++flags_.presentedFrames;
    FinishDrawing();
    EndResampledFrame();
    TrimPictures();
    if (!platform_.headless) {
        TimePresent(PresentInWindow);
        EndInputFrame();
        EndPadFrame();
        PumpLoads();
        DecodePicturesAhead();
        EndAnswerFrame();
        return;
    }
    if (PixelWorkOn()) TimePresent(CapturePresentedFrame);
    FinishLoadsForFrame();
    RunFrameHook();
    EndAnswerFrame();
}

int PresentedFrames() { return flags_.presentedFrames; }

double LastPresentMilliseconds() { return flags_.lastPresentMs; }

const char* PresentingWay() { return Live() ? PresenterName() : ""; }

void ResetWindow() {
    window_ = WindowRecord{};
    flags_ = WindowFlags{};
    endSignal_ = 0;
}
