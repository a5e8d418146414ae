/*
 * Turns SDL events and end signals into state that the main loop polls. DeviceMessages drains the
 * SDL queue, hands events to the pads, the window focus and the presenter, and answers -1 once the
 * program should end. A close request takes one of two ways, chosen by closeButtonRaisesFlag: a
 * flag that TakeDeviceClose gives out once, or an end request that stays set until
 * ResetWindowEvents.
 */
#include "platform/window_events.h"

#include <SDL.h>

#include <csignal>

#include "platform/devices.h"
#include "platform/loader.h"
#include "platform/pad_device.h"
#include "platform/platform_state.h"
#include "platform/presenter.h"
#include "platform/scripted_devices.h"
#include "platform/sound_device.h"

namespace {

struct WindowEvents {
    int closeRequested = 0;
    bool endRequested = false;  // the close button without the flag option
};

WindowEvents events_;
// Written by the signal handler, which does nothing else: little more than such a store is
// permitted there.
volatile std::sig_atomic_t endSignal_ = 0;

void OnEndSignal(int) { endSignal_ = 1; }

void RaiseClose() {
    if (Platform().asked.closeButtonRaisesFlag)
        events_.closeRequested = 1;
    else
        events_.endRequested = true;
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
    // SDL may report one click both as SDL_QUIT and as a window close; raising twice is harmless,
    // since RaiseClose sets flags and counts nothing.
    if (event.type == SDL_QUIT) RaiseClose();
    HandlePadEvent(event);
    if (event.type != SDL_WINDOWEVENT) return;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) RaiseClose();
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) WindowFocusChanged(false);
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) WindowFocusChanged(true);
    if (LosesPicture(event.window.event)) RepaintWholeWindow();
}

}  // namespace

void InstallEndSignals() {
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls resume where they can, instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool EndSignalReceived() { return endSignal_ != 0; }

int DeviceMessages() {
    if (!Platform().initialised) return -1;
    if (Platform().window) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        PumpLoads();
        KeepAudioDevice();
    }
    return endSignal_ || events_.endRequested ? -1 : 0;
}

int TakeDeviceClose() {
    const int raised = events_.closeRequested;
    events_.closeRequested = 0;
    return raised;
}

void HeadlessClickClose() {
    RaiseClose();
    ++Platform().scriptedInputChanges;
}

void ResetWindowEvents() {
    events_ = WindowEvents{};
    endSignal_ = 0;
}
