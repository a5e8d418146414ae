// Presenting alone in a real window (needs a display, for example Xvfb): the
// upload of the 1280 x 720 back buffer and its scaled copy, windowed at
// 1280 x 720 and full screen (the desktop's size, 1920 x 1080 under the
// window scripts' Xvfb). Timed by the platform itself, as for --stats.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

void BM_Present(benchmark::State& state)
{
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
    for (auto _ : state) {
        FlipScreen();
        state.SetIterationTime(LastPresentMilliseconds() / 1000.0);
    }
    PlatformEnd();
}
BENCHMARK(BM_Present)->ArgName("fullScreen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
