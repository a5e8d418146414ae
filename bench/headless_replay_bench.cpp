// The whole tutorial (5 360 frames, no input) headless, as osterwyn-replay
// runs it: drawing every frame into pixels (as for a screenshot of each), and
// without the pixel work (no screenshot due). Compare the two as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/main_loop.h"

namespace {

constexpr int kTutorialFrames = 5360;

// Start-up (loading every image and sound) is not timed: only the frames.
double TutorialFramesSeconds(bool pixelWork) {
    ResetPlatformForTests(HeadlessConfig{});
    SetArchivePath(OSTERWYN_TEST_DATA);
    SetPixelWork(pixelWork);
    ResetProgramStop();
    SetFrameHook([](int frame) {
        if (frame >= kTutorialFrames) RequestProgramStop();
    });
    StartOptions options;
    options.start = StartScene::Tutorial;
    if (StartUp(options) != 0) std::abort();
    const auto start = std::chrono::steady_clock::now();
    RunMainLoop();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PlatformEnd();
    SetFrameHook(nullptr);
    return seconds;
}

void BM_WholeTutorial(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "osterwyn-bench";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    for (auto _ : state) state.SetIterationTime(TutorialFramesSeconds(state.range(0) != 0));
    state.counters["framesPerSecond"] =
        benchmark::Counter(double(kTutorialFrames) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peakMB"] = benchmark::Counter(double(PlatformMemoryUse().peakResident) / (1024.0 * 1024.0));
}
BENCHMARK(BM_WholeTutorial)
    ->ArgName("pixelWork")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
