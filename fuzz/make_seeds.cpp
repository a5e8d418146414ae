// Seed corpora for the fuzz targets, made from our own data: the smallest
// images and sounds of the data archive, a small archive packed from some of
// them, the Ogg fixtures of the tests, and Save.dat files as the game writes
// them. Usage: osterwyn-fuzz-seeds DATA_ARCHIVE FIXTURE_FOLDER OUT_FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/settings.h"
#include "platform/archive.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kSeedsPerKind = 6;
constexpr size_t kLargestSeed = 12 * 1024;  // small inputs keep the fuzzers fast

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Small entries whose path ends in the extension, spread from the smallest
// to the largest small one, smallest first.
std::vector<ArchiveInput> SmallOnes(const ArchiveReader& archive, const std::string& extension) {
    std::vector<ArchiveInput> found;
    for (const std::string& path : archive.Paths()) {
        if (!path.ends_with(extension)) continue;
        std::optional<std::vector<uint8_t>> bytes = archive.Read(path);
        if (bytes && bytes->size() <= kLargestSeed) found.push_back({path, std::move(*bytes)});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.bytes.size() < b.bytes.size(); });
    if (found.size() <= kSeedsPerKind) return found;
    std::vector<ArchiveInput> spread;
    for (size_t i = 0; i < kSeedsPerKind; ++i) spread.push_back(found[i * (found.size() - 1) / (kSeedsPerKind - 1)]);
    return spread;
}

void WriteSeeds(const fs::path& folder, const std::vector<ArchiveInput>& entries) {
    fs::create_directories(folder);
    for (size_t i = 0; i < entries.size(); ++i) WriteFile(folder / ("seed" + std::to_string(i)), entries[i].bytes);
}

std::vector<uint8_t> EncodedSettings() {
    std::vector<uint8_t> bytes(kSettingsFileSize);
    EncodeSettings(bytes.data());
    return bytes;
}

void WriteSaveSeeds(const fs::path& folder) {
    fs::create_directories(folder);
    ApplyDefaultSettings();
    const std::vector<uint8_t> fresh = EncodedSettings();
    WriteFile(folder / "fresh", fresh);
    WriteFile(folder / "short", std::vector<uint8_t>(fresh.begin(), fresh.begin() + 100));
    settings.stageBestScore[2] = 812345;
    settings.stageBestRank[2] = 1;
    settings.shotsFired = 40321;
    settings.lifetimeKills = 977;
    settings.missionCleared[4] = 0;
    settings.unlockLocked[6] = 0;
    mouseSensitivity = 1.37f;
    settings.windowedMode = 1;
    WriteFile(folder / "played", EncodedSettings());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: osterwyn-fuzz-seeds DATA_ARCHIVE FIXTURE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    ArchiveReader archive;
    if (!archive.Open(argv[1], OSTERWYN_ARCHIVE_KEY)) return 1;
    const fs::path out = argv[3];

    const std::vector<ArchiveInput> images = SmallOnes(archive, ".png");
    std::vector<ArchiveInput> sounds = SmallOnes(archive, ".ogg");
    WriteSeeds(out / "png", images);
    for (const auto& fixture : fs::directory_iterator(argv[2])) {
        if (fixture.path().extension() == ".ogg") sounds.push_back({fixture.path().string(), ReadFile(fixture.path())});
    }
    WriteSeeds(out / "ogg", sounds);

    std::vector<ArchiveInput> packed(images.begin(), images.begin() + std::min<size_t>(images.size(), 2));
    packed.push_back(sounds.front());
    fs::create_directories(out / "archive");
    if (!WriteArchive((out / "archive" / "seed0").string(), packed, OSTERWYN_ARCHIVE_KEY)) return 1;

    WriteSaveSeeds(out / "save");
    return 0;
}
