// Every image and sound the game loads in the background at start-up, in load
// order, with where each handle goes. The loader walks these tables; tests
// check them against the data archive.
#pragma once

#include <span>
#include <string>

struct ImageManifestEntry {
    const char* path;  // with `numbered`, the start of each file's path (below)
    int* handles;      // first destination
    int count;         // frames of the grid, or separate loads when columns is 0
    int columns, rows;
    int width, height;
    bool numbered;  // load i is the file NumberedImagePath(path, i)
};

// A series of files named by index: start + two digits + ".png".
std::string NumberedImagePath(const char* start, int index);

struct SoundManifestEntry {
    const char* path;
    int* handle;
};

constexpr const char* kPlaceholderImage = R"(data\Image\null.png)";

std::span<const ImageManifestEntry> ImageManifest();
std::span<const SoundManifestEntry> MusicManifest();   // loaded compressed in memory
std::span<const SoundManifestEntry> EffectManifest();  // decoded to samples (ahead of need)
