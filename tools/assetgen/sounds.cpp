// Every sound file of the game: effects, loading-screen cues and music,
// rendered and encoded on all cores, added to the sink in a fixed order.
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "asset_sink.h"
#include "music.h"
#include "ogg_codec.h"
#include "sfx_kit.h"

namespace {

Stereo Silence() { return Stereo(SecondsToFrames(0.1f)); }

std::vector<SoundJob> AllSoundJobs() {
    std::vector<SoundJob> jobs;
    AddStageMusic(jobs);  // longest first, so the cores finish together
    AddMusic(jobs);
    jobs.push_back({"data\\sound\\bgm\\null.ogg", Silence, kEffectPeakDb, kEffectQuality});
    AddInterfaceSounds(jobs);
    AddPlayerSounds(jobs);
    AddEnemySounds(jobs);
    AddWeaponSounds(jobs);
    return jobs;
}

std::vector<uint8_t> RenderAndEncode(const SoundJob& job) {
    Stereo pcm = job.render();
    if (Peak(pcm) == 0.0f) return EncodeOggVorbis(pcm, job.quality);
    Normalise(pcm, job.peakDb);
    return EncodeWithinPeak(std::move(pcm), job.quality, job.peakDb + job.headroomDb);
}

}  // namespace

void GenerateSounds(AssetSink& sink) {
    const std::vector<SoundJob> jobs = AllSoundJobs();
    std::vector<std::vector<uint8_t>> encoded(jobs.size());
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::atomic<bool> failed{false};

    // Each file depends only on its own job, so the output is the same
    // whatever the scheduling.
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size() && !failed;) {
            try {
                encoded[i] = RenderAndEncode(jobs[i]);
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        }
    };
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < cores; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);

    for (size_t i = 0; i < jobs.size(); ++i) sink.Add(jobs[i].path, std::move(encoded[i]));
}
