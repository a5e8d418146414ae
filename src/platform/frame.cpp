// A frame's start and end: clearing the back buffer, and presenting the
// finished picture. Every frame is drawn into the same 1280 x 720 back
// buffer, with or without a window; a real window shows it (presenter.h),
// a headless run keeps a copy for its driver (captured_frame.h).
#include <SDL.h>

#include <chrono>

#include "platform/captured_frame.h"
#include "platform/input_device.h"
#include "platform/letterbox.h"
#include "platform/loader.h"
#include "platform/outside_answers.h"
#include "platform/pad_device.h"
#include "platform/picture_cache.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/presenter.h"
#include "platform/render_internal.h"
#include "platform/renderer/soft_queue.h"
#include "platform/renderer/turned_cache.h"

namespace {

double lastPresentMs_ = 0;

void PresentInWindow() {
    int width = 0, height = 0;
    BackBufferSize(&width, &height);
    PresentBackBuffer(Platform().offscreen, width, height);
}

// Times the presenting alone, for the frame statistics.
template <typename Present>
void TimePresent(Present present) {
    const auto start = std::chrono::steady_clock::now();
    present();
    lastPresentMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The window shows the picture, the keyboard, mouse and pads end one sampling
// period, and what the workers finished is taken in.
void EndWindowFrame() {
    TimePresent(PresentInWindow);
    EndInputFrame();
    EndPadFrame();
    PumpLoads();
    DecodePicturesAhead();
}

// Headless: the picture is copied (when its pixels were drawn), a fixed number
// of loads finish, and the driver's hook looks at the frame.
void EndHeadlessFrame() {
    if (PixelWorkOn()) TimePresent(CapturePresentedFrame);
    FinishLoadsForFrame();
    RunFrameHook();
}

}  // namespace

void ClearScreen() {
    ClearDrawLog();
    if (!Platform().renderer || !PixelWorkOn()) return;
    const WindowRecord& asked = Platform().asked;
    const Uint8 red = Uint8(asked.backgroundRed), green = Uint8(asked.backgroundGreen);
    const Uint8 blue = Uint8(asked.backgroundBlue);
    // Drawn with the queue (and, like any draw, after what SDL has pending).
    FlushSdlDrawing();
    QueueSoftDraw(SoftFill{0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | blue});
}

void FlipScreen() {
    PlatformState& platform = Platform();
    if (!platform.initialised) return;
    ++platform.presentedFrames;
    FinishDrawing();
    EndResampledFrame();
    TrimPictures();
    if (platform.window)
        EndWindowFrame();
    else
        EndHeadlessFrame();
    EndAnswerFrame();
}

double LastPresentMilliseconds() { return lastPresentMs_; }

const char* PresentingWay() { return Platform().window ? PresenterName() : ""; }

long FramesNotTakenByDisplay() { return Platform().window ? FramesNotTaken() : 0; }

void ResetFrameTimes() { lastPresentMs_ = 0; }
