// A clean headless platform over a temporary loose data/ tree, and helpers to
// write fixture files into it and read the presented picture.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace platform_test {

// Colours are 0xAARRGGBB with full alpha. Tests compare whole 32-bit values, so a presented pixel
// equals one of these only when its alpha byte is 0xFF too.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// argb holds at least width * height values, row after row with no padding (row stride 0).
// PNG_FORMAT_BGRA is byte order in memory: on a little-endian machine kRed, 0xFFFF0000, lies there
// as 00 00 FF FF, which is blue, green, red, alpha.
inline std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& argb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With no buffer libpng only works out the size needed; the second call writes, and size then
    // holds the bytes really written.
    png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, argb.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

class HeadlessPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes running side by side out of each other's
        // trees.
        root_ =
            std::filesystem::temp_directory_path() / ("osterwyn-platform-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left files under the same name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        HeadlessConfig config;
        config.seed = 7;
        config.loadsPerFrame = 2;
        ResetPlatformForTests(config);
        // Nothing here creates a file at this path; only the data directory beside it exists.
        SetArchivePath((root_ / "data.VUZOdE").string());
        SetBackgroundColour(0, 0, 0);
        ClearScreen();
    }
    void TearDown() override {
        ResetPlatformForTests(HeadlessConfig{});
        std::filesystem::remove_all(root_);
    }

    // relative: a path below the root, '/' separated, e.g. "data/img/a.png".
    void WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed before the function returns
        // and can be loaded at once.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A solid image, or one built pixel by pixel.
    void WriteImage(const std::string& relative, int width, int height, uint32_t argb) {
        WriteFile(relative, EncodePng(width, height, std::vector<uint32_t>(size_t(width) * height, argb)));
    }
    void WriteImage(const std::string& relative, int width, int height, const std::vector<uint32_t>& argb) {
        WriteFile(relative, EncodePng(width, height, argb));
    }

    // Presents the frame and reads one pixel of it.
    static uint32_t PixelAfterFlip(int x, int y) {
        // Each call presents another frame. To look at several pixels of one frame, flip once and
        // use Pixel for the rest.
        FlipScreen();
        return PresentedPixels()[size_t(y) * 1280 + x];
    }
    static uint32_t Pixel(int x, int y) { return PresentedPixels()[size_t(y) * 1280 + x]; }

    std::filesystem::path root_;
};

}  // namespace platform_test
