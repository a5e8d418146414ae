// Where the generators put the files they make: each file by its game path
// (e.g. "data\\Image\\sys\\Black.png") with its bytes, in a fixed order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GeneratedFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

class AssetSink {
public:
    void Add(const std::string& path, std::vector<uint8_t> bytes);
    const std::vector<GeneratedFile>& Files() const { return files_; }

private:
    std::vector<GeneratedFile> files_;
};

void GenerateImages(AssetSink& sink);  // images.cpp and friends
void GenerateSounds(AssetSink& sink);  // sounds.cpp, music.cpp and friends
