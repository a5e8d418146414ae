// Every image and sound the game loads in the background at start-up, in load
// order, with where each handle goes. The loader walks these tables; tests
// check them against the data archive.
#pragma once

#include <span>

struct ImageManifestEntry {
    const char* path;
    int* handles;  // first destination
    int count;     // frames of the grid, or separate loads of the file when columns is 0
    int columns, rows;
    int width, height;
};

struct SoundManifestEntry {
    const char* path;
    int* handle;
};

constexpr const char* kPlaceholderImage = R"(data\Image\null.png)";

std::span<const ImageManifestEntry> ImageManifest();
std::span<const SoundManifestEntry> MusicManifest();   // loaded compressed in memory
std::span<const SoundManifestEntry> EffectManifest();  // decoded when loaded
