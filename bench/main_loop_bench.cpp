// What one headless main-loop frame costs: the title screen and the loading
// screen, from the sampling of input to the flip.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/app_state.h"
#include "platform/headless.h"
#include "shell/main_loop.h"

namespace {

// Start-up once per process, in a scratch folder so no Save.dat is touched.
void StartOnce(StartScene scene) {
    static bool started = false;
    if (started) return;
    started = true;
    const auto folder = std::filesystem::temp_directory_path() / "osterwyn-bench";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    EnableHeadless(HeadlessConfig{});
    SetArchivePath(OSTERWYN_TEST_DATA);
    StartOptions options;
    options.start = scene;
    if (StartUp(options) != 0) std::abort();
}

void BM_TitleFrame(benchmark::State& state) {
    StartOnce(StartScene::Title);
    SceneId = SCENE_TITLE;
    loadingActive = 0;
    for (auto _ : state) RunFrame();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadingScreenFrame(benchmark::State& state) {
    StartOnce(StartScene::Title);
    for (auto _ : state) {
        loadingActive = 1;  // the loading screen with everything in: bar, digits, six lamps
        FadeLevel = 255;
        RunFrame();
    }
}
BENCHMARK(BM_LoadingScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
