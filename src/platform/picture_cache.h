// Decoded pictures are kept as a cache. Every loaded file keeps its size and
// shape for good, but its pixels only while there is room: pictures never
// drawn go first (the last loaded first), then those drawn least lately; they
// are decoded again from the data files when next drawn. A picture drawn in
// the last few seconds is never let go, so a busy scene can go over the
// budget but never decodes the same file over and over.
//
// A picture the archive's index describes is loaded without decoding it at
// all. A headless run decodes it when a frame's pixels first need it; the
// real window decodes on a worker thread, ahead of need while there is room.
// A frame that draws a picture no worker has reached yet decodes it itself (a
// catch-up): the frame may be late, but it is never without the picture.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/image_pixels.h"

struct Picture {
    std::string path;
    int colourDepth = 32;
    int width = 0, height = 0;
    std::vector<SDL_Rect> frames;  // where each frame lies (one frame: the whole picture)
    // Known from the first decoding on, and kept while the pixels are let go.
    bool measured = false;
    bool hasAlpha = false;          // some pixel is not fully opaque
    std::vector<SDL_Rect> visible;  // per frame: the part with pixels not fully transparent
    std::vector<uint32_t> pixels;   // empty while let go or not decoded yet
    int lastDrawn = -1;             // the frame, -1 before the first draw (ahead when prepared)
    int loadOrder = 0;              // pictures loaded first are expected to be shown first
    bool lost = false;              // could not be decoded again: draws nothing
    bool decoding = false;          // the worker is decoding it
    // Drawn in its place while the prompts name the pad (see pad_forms.h).
    std::shared_ptr<Picture> padForm;
    bool padFormSought = false;
};
using SharedPicture = std::shared_ptr<Picture>;

// Takes over a decoded picture and counts it in the cache.
SharedPicture KeepPicture(DecodedImage image, const std::string& path, int colourDepth, std::vector<SDL_Rect> frames);
// A picture known only by its size so far: decoded when it is needed.
SharedPicture DescribePicture(const std::string& path, int colourDepth, PictureSize size, std::vector<SDL_Rect> frames);

// The pixels for a draw in the current frame, decoded now if they are not
// there (waiting for the worker if it has the picture); nullptr when that
// fails (reported once).
const uint32_t* PixelsForDrawing(Picture& picture);

// Real window: a picture a scene is about to draw. It is decoded before any
// other the frames have not asked for, and kept as if drawn some while from
// now (until it is drawn), so that the others make room for it first.
void PreparePicture(Picture& picture);
// The same, decoded before this returns.
void PreparePictureNow(Picture& picture);

// Real window, once a frame: takes in what the worker decoded and gives it the
// next picture: one being prepared, else one never decoded yet, in load
// order, while the budget has room for it.
void DecodePicturesAhead();

// Lets go of the pictures drawn least lately while over the budget. Safe at
// any moment: a picture drawn in the current frame is never touched.
void TrimPictures();

// Bytes of pixels held now, and the most held at once so far.
size_t PictureBytes();
size_t MostPictureBytes();

// Tests: decode as the real window does (ahead on the worker, frames catching
// up), though headless; until the cache is reset.
void DecodePicturesOnWorker(bool on);

// The budget in bytes. A real window keeps more, so that a battle's pictures
// stay decoded from one battle to the next (and no more, so that the whole
// game stays within 140 MB); a headless run draws pixels only for its
// screenshots and keeps less. Tests set their own.
constexpr size_t kWindowPictureBudget = size_t{88} << 20;
constexpr size_t kHeadlessPictureBudget = size_t{32} << 20;
void SetPictureBudget(size_t bytes);
void ResetPictureCache();  // the budget back to its default, the worker's work dropped
