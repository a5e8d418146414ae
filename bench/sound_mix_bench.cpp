// One audio callback's work at its worst: 144 effect voices and a streamed
// music track mixed into 1024 frames, from the generated data archive.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sound_internal.h"

namespace {

constexpr int kEffectVoices = 144;
constexpr int kCallbackFrames = 1024;

void BM_MixWorstCallback(benchmark::State& state) {
    ResetPlatformForTests(HeadlessConfig{});
    SetArchivePath(OSTERWYN_TEST_DATA);
    SetArchiveKey(OSTERWYN_ARCHIVE_KEY);
    UseArchives(1);
    // The mode is set before each load it is meant for: the music stays compressed, so its
    // decoding falls within the timed callbacks, while the effect is decoded beforehand.
    SetSoundLoadMode(SOUND_LOAD_COMPRESSED);
    const int music = LoadSound(R"(data\sound\bgm\bgm01.ogg)");
    SetSoundLoadMode(SOUND_LOAD_DECODED);
    const int effect = LoadSound(R"(data\sound\se\pc\gunshot\00.ogg)");
    if (music < 0 || effect < 0) {
        state.SkipWithError("the data archive has no sounds yet");
        return;
    }
    PlaySound(music, PLAY_LOOP, 1);
    // Looping keeps every voice sounding however many callbacks run; voices that ended would make
    // later ones cheaper.
    for (int v = 0; v < kEffectVoices; ++v) PlaySound(DuplicateSound(effect), PLAY_LOOP, 1);

    // Two floats a frame, so 2048 for 1024 frames, about 23 ms at 44100 Hz.
    std::vector<float> out(2 * kCallbackFrames);
    for (auto _ : state) {
        RenderAudio(out.data(), kCallbackFrames, 44100);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are audio frames: the reported rate over 44100 gives the speed relative to real time.
    state.SetItemsProcessed(state.iterations() * kCallbackFrames);
    ResetSounds();
}
BENCHMARK(BM_MixWorstCallback);

}  // namespace
