// Decoded pictures are kept as a cache. Every loaded file keeps its size and
// shape for good, but its pixels only while there is room: pictures never
// drawn go first (the last loaded first), then those drawn least lately; they
// are decoded again from the data files when next drawn. A picture drawn in
// the last few seconds is never let go, so a busy scene can go over the
// budget but never decodes the same file over and over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image_pixels.h"

struct Picture {
    std::string path;
    int colourDepth = 32;
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;  // empty while let go
    int lastDrawn = -1;            // the frame, -1 before the first draw
    int loadOrder = 0;             // pictures loaded first are expected to be shown first
    bool lost = false;             // could not be decoded again: draws nothing
};
using SharedPicture = std::shared_ptr<Picture>;

// A file's picture as the images use it (16-bit reduced when asked);
// nullopt, with one line on stderr, when it is missing or not a usable PNG.
std::optional<DecodedImage> ReadPicture(const std::string& path, int colourDepth);

// Takes over a decoded picture and counts it in the cache.
SharedPicture KeepPicture(DecodedImage image, const std::string& path, int colourDepth);

// The pixels for a draw in the current frame, decoded again if they were let
// go; nullptr when that fails (reported once).
const uint32_t* PixelsForDrawing(Picture& picture);

// Lets go of the pictures drawn least lately while over the budget. Safe at
// any moment: a picture drawn in the current frame is never touched.
void TrimPictures();

// Bytes of pixels held now, and the most held at once so far.
size_t PictureBytes();
size_t MostPictureBytes();

// The budget in bytes. A real window keeps more, so that a battle's pictures
// stay decoded from one battle to the next; a headless run draws pixels only
// for its screenshots and keeps less. Tests set their own.
constexpr size_t kWindowPictureBudget = size_t{96} << 20;
constexpr size_t kHeadlessPictureBudget = size_t{32} << 20;
void SetPictureBudget(size_t bytes);
void ResetPictureCache();  // the budget back to its default
