// Runs the image families on two threads, each into its own sink, and joins
// their files in a fixed order so the output never depends on scheduling.
#include <atomic>
#include <thread>

#include "art.h"
#include "asset_sink.h"

void GenerateImages(AssetSink& sink) {
    using Family = void (*)(AssetSink&);
    static constexpr Family kFamilies[] = {
        GenerateLoadingImages, GenerateMenuImages,     GenerateOverlayImages, GenerateHudImages,
        GenerateDigitImages,   GenerateScreenImages,   GenerateSpriteImages,  GenerateEffectImages,
        GenerateIconImages,    GenerateBriefingImages, GenerateSetupImages,   GenerateMissionImages,
        GenerateFloorImages,   GenerateOperatorImages, GenerateEnemyImages,   GenerateSkillTintImages,
    };
    constexpr size_t kCount = std::size(kFamilies);
    AssetSink parts[kCount];
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < kCount; i = next++) kFamilies[i](parts[i]);
    };
    std::thread helper(worker);
    worker();
    helper.join();
    for (const AssetSink& part : parts)
        for (const GeneratedFile& file : part.Files()) sink.Add(file.path, file.bytes);
}
