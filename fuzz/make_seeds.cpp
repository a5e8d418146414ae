// Seed corpora for the fuzz targets, made from our own data: the smallest
// images and sounds of the data archive, small pictures in every form PNG
// has, a small archive packed from some of them, the Ogg fixtures and golden
// recordings of the tests, and Save.dat files as the game writes them.
// Usage: osterwyn-fuzz-seeds DATA_ARCHIVE FIXTURE_FOLDER OUT_FOLDER
#include <png.h>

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

void AppendPngBytes(png_structp png, png_bytep data, size_t size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + size);
}

// The colour chunks the decoder acts on, a few at a time by `variant`; a
// palette always has one, with some of it see-through.
void SetColourChunks(png_structp png, png_infop info, int colourType, int depth, int variant) {
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(size_t{1} << depth);
        std::vector<png_byte> alpha(palette.size() / 2 + 1);
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = {png_byte(i * 71), png_byte(i * 13), png_byte(~i)};
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = png_byte(i * 97);
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    }
    png_color_16 colour{0, 1, 2, 3, 1};  // within every depth's range
    png_color_8 significant{5, 6, 5, 4, 3};
    switch (variant % 4) {
        case 1:
            png_set_gAMA_fixed(png, info, PNG_GAMMA_LINEAR);
            png_set_cHRM_fixed(png, info, 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000);
            break;
        case 2: png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL); break;
        case 3:
            png_set_gAMA_fixed(png, info, 45455);
            png_set_bKGD(png, info, &colour);
            if (depth >= 8) png_set_sBIT(png, info, &significant);  // fewer than the depth's bits
            if (!(colourType & PNG_COLOR_MASK_ALPHA) && colourType != PNG_COLOR_TYPE_PALETTE)
                png_set_tRNS(png, info, nullptr, 0, &colour);
            break;
        default: break;
    }
}

// A small picture in one form of PNG, its rows a pattern. Odd sides leave
// every interlace pass a part row. No error handler: libpng aborts on any
// error, and every form here is a valid one.
std::vector<uint8_t> PatternPng(int colourType, int depth, bool interlaced, int variant) {
    constexpr int kWidth = 13, kHeight = 11;
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    SetColourChunks(png, info, colourType, depth, variant);
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> pixels(rowBytes * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = png_byte(i * 37 + i / rowBytes * 101);
    std::vector<png_bytep> rows;
    for (int y = 0; y < kHeight; ++y) rows.push_back(&pixels[rowBytes * y]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Every colour type at every depth it allows, plain and interlaced. Our own
// pictures are all 8-bit RGBA, one of libpng's many decoding paths.
void WritePngForms(const fs::path& folder) {
    const std::pair<int, std::vector<int>> forms[] = {{PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
                                                      {PNG_COLOR_TYPE_RGB, {8, 16}},
                                                      {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
                                                      {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
                                                      {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}}};
    int variant = 0;
    for (const auto& [colourType, depths] : forms) {
        for (int depth : depths) {
            for (bool interlaced : {false, true}) {
                const std::string name = "form" + std::to_string(colourType) + "-" + std::to_string(depth) +
                                         (interlaced ? "-interlaced" : "");
                WriteFile(folder / name, PatternPng(colourType, depth, interlaced, variant++));
            }
        }
    }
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
    WritePngForms(out / "png");
    std::vector<ArchiveInput> recordings;
    for (const auto& fixture : fs::directory_iterator(argv[2])) {
        const ArchiveInput file{fixture.path().string(), ReadFile(fixture.path())};
        if (fixture.path().extension() == ".ogg") sounds.push_back(file);
        if (fixture.path().extension() == ".osr") recordings.push_back(file);
    }
    WriteSeeds(out / "recording", recordings);
    WriteSeeds(out / "ogg", sounds);

    std::vector<ArchiveInput> packed(images.begin(), images.begin() + std::min<size_t>(images.size(), 2));
    packed.push_back(sounds.front());
    fs::create_directories(out / "archive");
    if (!WriteArchive((out / "archive" / "seed0").string(), packed, OSTERWYN_ARCHIVE_KEY)) return 1;

    WriteSaveSeeds(out / "save");
    return 0;
}
