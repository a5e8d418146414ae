/*
 * Loads images, sounds and fonts and stores their handles where the game looks them up.
 * LoadScreenAssets names its files itself, while QueueImages and QueueSounds walk the manifest's
 * rows and write each handle through the pointer held in the row. A new manifest asset therefore
 * needs a new row there and no change here.
 */
#include "shell/asset_loading.h"

#include "core/assets.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "shell/asset_manifest.h"

namespace {

constexpr int kFontMediumSize = 16;
constexpr int kFontSmallSize = 12;
constexpr int kFontHeadingSize = 24;
constexpr int kBoldThickness = 7;
constexpr int kPlayBuffers = 3;

void LoadManifestImage(const ImageManifestEntry& entry) {
    // Tested before the columns, because numbered rows have zero columns too.
    if (entry.numbered) {
        for (int i = 0; i < entry.count; ++i) entry.handles[i] = LoadImage(NumberedImagePath(entry.path, i).c_str());
        return;
    }
    // Zero columns means the file is not a sheet. With a count above 1 the same path is loaded
    // once for each handle.
    if (entry.columns == 0) {
        for (int i = 0; i < entry.count; ++i) entry.handles[i] = LoadImage(entry.path);
        return;
    }
    LoadImageGrid(entry.path, entry.count, entry.columns, entry.rows, entry.width, entry.height, entry.handles);
}

void LoadManifestSounds(std::span<const SoundManifestEntry> sounds) {
    for (const SoundManifestEntry& sound : sounds) *sound.handle = LoadSound(sound.path, kPlayBuffers);
}

}  // namespace

void LoadScreenAssets() {
    assets.loadBackground = LoadImage(R"(data\LoadScreen\LS_BackGround.png)");
    assets.loadBar = LoadImage(R"(data\LoadScreen\LS_Bar.png)");
    LoadImageGrid(R"(data\LoadScreen\LS_connecter.png)", 2, 1, 2, 420, 50, assets.loadLamp);
    LoadImageGrid(R"(data\LoadScreen\LS_Number_32x56.png)", 10, 10, 1, 32, 56, assets.loadDigits);
    assets.loadSoundEnd = LoadSound(R"(data\LoadScreen\LS_se00.ogg)", kPlayBuffers);
    assets.loadSoundTick = LoadSound(R"(data\LoadScreen\LS_se01.ogg)", kPlayBuffers);
    SetSoundVolume(EffectsVolume(), assets.loadSoundEnd);
    SetSoundVolume(EffectsVolume(), assets.loadSoundTick);
    assets.fontMedium = CreateFont(nullptr, kFontMediumSize, -1, -1);
    assets.fontSmall = CreateFont(nullptr, kFontSmallSize, -1, -1);
    assets.fontHeading = CreateFont(nullptr, kFontHeadingSize, kBoldThickness, -1);
}

void QueueImages() {
    for (const ImageManifestEntry& entry : ImageManifest()) LoadManifestImage(entry);
}

// Music stays compressed in memory; effects are held decoded, their samples
// made on a worker once they have loaded.
void QueueSounds() {
    // The mode has to be set ahead of the loads it governs, so music and effects cannot be mixed
    // in one pass.
    SetSoundLoadMode(SOUND_LOAD_COMPRESSED);
    LoadManifestSounds(MusicManifest());
    SetSoundLoadMode(SOUND_LOAD_DECODED);
    LoadManifestSounds(EffectManifest());
}
