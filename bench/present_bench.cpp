// Presenting alone in a real window (needs a display, for example Xvfb): the
// 1280 x 720 back buffer shown windowed at 1280 x 720 and full screen (the
// desktop's size, 1920 x 1080 under the window scripts' Xvfb), for a still
// picture and for one that changes everywhere every frame. Timed by the
// platform itself, as for --stats; frames back to back often find the
// display still busy with the one before, and those (not taken, so cheap)
// are counted beside the times.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

void BM_Present(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    SetScreenMode(1280, 720, 32, 60);
    SetWindowed(state.range(0) == 0 ? 1 : 0);
    SetWaitForVSync(0);
    if (PlatformInit() != 0) {
        state.SkipWithError("no window");
        return;
    }
    const bool changing = state.range(1) != 0;
    int frame = 0;
    for (auto _ : state) {
        const int level = changing ? (++frame & 1) * 40 : 0;
        SetBackgroundColour(level, level, level);
        ClearScreen();
        FlipScreen();
        state.SetIterationTime(LastPresentMilliseconds() / 1000.0);
    }
    state.counters["notTaken"] = double(FramesNotTakenByDisplay());
    PlatformEnd();
}
BENCHMARK(BM_Present)
    ->ArgNames({"fullScreen", "changing"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
