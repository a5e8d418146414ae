// The background batch: every file it names is in the data archive, the stage
// battles' images and sounds have files of their own, and the batch still
// queues as many loads as the loading screen has always counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/assets.h"
#include "enemy/enemy_types.h"
#include "platform/archive.h"
#include "shell/asset_manifest.h"

namespace {

constexpr const char* kSilentMusic = R"(data\sound\bgm\null.ogg)";
constexpr const char* kSilentEffect = R"(data\sound\se\null.ogg)";

// The image file that the entry filling `handle` loads, or "" if none does.
std::string ImageFileOf(const int* handle) {
    for (const ImageManifestEntry& entry : ImageManifest()) {
        if (handle >= entry.handles && handle < entry.handles + entry.count) return entry.path;
    }
    return "";
}

std::string SoundFileOf(std::span<const SoundManifestEntry> manifest, const int* handle) {
    for (const SoundManifestEntry& entry : manifest) {
        if (entry.handle == handle) return entry.path;
    }
    return "";
}

// Every image handle a stage battle draws that the tutorial does not.
std::vector<const int*> StageBattleImages() {
    std::vector<const int*> handles;
    for (int stage = 0; stage < 6; ++stage) handles.push_back(&assets.stageBackground[stage]);
    for (int loadout = 0; loadout < 12; ++loadout) {
        if (loadout == 8) continue;
        handles.push_back(&assets.playerImage[loadout]);
        handles.push_back(&assets.portrait[loadout]);
    }
    handles.push_back(&assets.portraitSlide);
    for (int type = 1; type <= 3; ++type) handles.push_back(&assets.skillTint[type]);
    for (int row = 0; row <= 24; ++row) handles.push_back(&enemyTypes[row].imageHandle);
    return handles;
}

TEST(AssetManifestTest, QueuesAsManyLoadsAsTheLoadingScreenCounts) {
    int images = 0;
    for (const ImageManifestEntry& entry : ImageManifest()) images += entry.count;
    // With the death screens of a session started on the setup, the story or the records.
    EXPECT_EQ(images, 552 + 3);
    EXPECT_EQ(MusicManifest().size(), 11u);
    EXPECT_EQ(EffectManifest().size(), 54u);
}

TEST(AssetManifestTest, StageBattleImagesHaveAFileEachAndNoPlaceholder) {
    std::set<std::string> files;
    for (const int* handle : StageBattleImages()) {
        const std::string file = ImageFileOf(handle);
        ASSERT_FALSE(file.empty());
        EXPECT_NE(file, kPlaceholderImage);
        EXPECT_TRUE(files.insert(file).second) << file << " is loaded for two entries";
    }
}

TEST(AssetManifestTest, StageAndDeathMusicAndEveryRequestedEffectSound) {
    std::set<std::string> files;
    for (int track = 4; track <= 10; ++track) {
        const std::string file = SoundFileOf(MusicManifest(), &assets.musicTrack[track]);
        EXPECT_NE(file, kSilentMusic) << "track " << track;
        EXPECT_TRUE(files.insert(file).second) << file;
    }
    for (const SoundManifestEntry& entry : EffectManifest()) EXPECT_STRNE(entry.path, kSilentEffect);
    // Track 0 is the silent one and stays so.
    EXPECT_EQ(SoundFileOf(MusicManifest(), &assets.musicTrack[0]), kSilentMusic);
}

// Images are checked by the assets test, numbered series included.
TEST(AssetManifestTest, EverySoundFileIsInTheDataArchive) {
    if (!std::filesystem::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
    ArchiveReader reader;
    ASSERT_TRUE(reader.Open(OSTERWYN_TEST_DATA, OSTERWYN_ARCHIVE_KEY));
    for (auto manifest : {MusicManifest(), EffectManifest()}) {
        for (const SoundManifestEntry& entry : manifest) EXPECT_TRUE(reader.Contains(entry.path)) << entry.path;
    }
}

}  // namespace
