// The image table: loading PNGs (at once or in the background), cutting
// grids into frames that share one picture, sizes and deletion. The
// pictures' pixels are kept by the picture cache.
#include "platform/images.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "platform/devices.h"
#include "platform/draw_log.h"
#include "platform/handles.h"
#include "platform/image_pixels.h"
#include "platform/loader.h"
#include "platform/pad_forms.h"
#include "platform/picture_cache.h"
#include "platform/picture_file.h"
#include "platform/picture_forms.h"
#include "platform/platform.h"
#include "platform/render_internal.h"
#include "platform/renderer/turned_cache.h"

namespace {

constexpr int kMaxImages = 1 << kHandleIndexBits;

enum class ImageState : uint8_t { Free, Loading, Ready, Failed };

struct ImageSlot {
    ImageState state = ImageState::Free;
    uint16_t generation = 0;
    int width = 0, height = 0;
    SharedPicture picture;
    DrawableImage drawable{};
    std::string source;  // "path" or "path#frame"
};

struct GridShape {
    int columns = 1, rows = 1, frameWidth = 0, frameHeight = 0;  // 0: the whole image
};

ImageSlot slots_[kMaxImages];
int colourDepth_ = 32;

ImageSlot* FindSlot(int handle) {
    if (handle <= 0) return nullptr;
    ImageSlot& slot = slots_[HandleIndex(handle)];
    if (slot.state == ImageState::Free || slot.generation != HandleGeneration(handle)) return nullptr;
    return &slot;
}

int AllocateSlot(std::string source, int width, int height) {
    for (int index = 0; index < kMaxImages; ++index) {
        ImageSlot& slot = slots_[index];
        if (slot.state != ImageState::Free) continue;
        const uint16_t generation = NextGeneration(slot.generation);
        slot = ImageSlot{};
        slot.state = ImageState::Loading;
        slot.generation = generation;
        slot.width = width;
        slot.height = height;
        slot.source = std::move(source);
        return MakeHandle(index, generation);
    }
    std::fprintf(stderr, "image %s: too many images\n", source.c_str());
    return -1;
}

void FreeSlot(int handle) {
    if (ImageSlot* slot = FindSlot(handle)) {
        const uint16_t generation = slot->generation;
        *slot = ImageSlot{};
        slot->generation = generation;
    }
}

// Where a grid's frame lies in its picture (the whole picture for no grid).
SDL_Rect FrameRect(PictureSize picture, const GridShape& grid, size_t frame) {
    if (grid.frameWidth == 0) return SDL_Rect{0, 0, picture.width, picture.height};
    const int column = static_cast<int>(frame) % grid.columns;
    const int row = static_cast<int>(frame) / grid.columns;
    return SDL_Rect{column * grid.frameWidth, row * grid.frameHeight, grid.frameWidth, grid.frameHeight};
}

std::vector<SDL_Rect> FrameRects(PictureSize picture, const GridShape& grid, size_t frames) {
    std::vector<SDL_Rect> rects;
    for (size_t frame = 0; frame < frames; ++frame) rects.push_back(FrameRect(picture, grid, frame));
    return rects;
}

bool GridFits(PictureSize picture, const GridShape& grid, const std::string& path) {
    if (grid.columns * grid.frameWidth <= picture.width && grid.rows * grid.frameHeight <= picture.height) return true;
    std::fprintf(stderr, "image %s: %d x %d is too small for %d x %d frames of %d x %d\n", path.c_str(), picture.width,
                 picture.height, grid.columns, grid.rows, grid.frameWidth, grid.frameHeight);
    return false;
}

// Fills the frames with their picture (or marks them failed when there is
// none); handles deleted meanwhile are skipped.
void FillFrames(const std::vector<int>& handles, const SharedPicture& picture) {
    for (size_t frame = 0; frame < handles.size(); ++frame) {
        ImageSlot* slot = FindSlot(handles[frame]);
        if (!slot) continue;
        if (!picture) {
            slot->state = ImageState::Failed;
            continue;
        }
        const SDL_Rect& frameRect = picture->frames[frame];
        slot->width = frameRect.w;
        slot->height = frameRect.h;
        slot->picture = picture;
        slot->drawable = {frameRect, picture.get(), picture->width, static_cast<int>(frame)};
        slot->state = ImageState::Ready;
    }
}

// A picture decoded at load; the cache takes it over, not a copy.
void FinishDecoded(const std::vector<int>& handles, std::optional<DecodedImage>& image, const GridShape& grid,
                   const std::string& path, int colourDepth) {
    SharedPicture picture;
    if (image) {
        const PictureSize size{image->width, image->height};
        if (GridFits(size, grid, path))
            picture = KeepPicture(std::move(*image), path, colourDepth, FrameRects(size, grid, handles.size()));
    }
    FillFrames(handles, picture);
}

// A picture the index describes: its pixels come when they are needed.
void FinishDescribed(const std::vector<int>& handles, PictureSize size, const GridShape& grid, const std::string& path,
                     int colourDepth) {
    SharedPicture picture;
    if (GridFits(size, grid, path))
        picture = DescribePicture(path, colourDepth, size, FrameRects(size, grid, handles.size()));
    FillFrames(handles, picture);
}

// A picture the index describes is not decoded at load, except by
// synchronous loads where decoding happens on workers: they are wanted on the
// screen at once, and a worker would show them a frame or two late.
std::optional<PictureSize> SizeWithoutDecoding(const std::string& path) {
    if (DecodesOnWorkers() && !AsyncLoadingOn()) return std::nullopt;
    return IndexedPictureSize(path);
}

// Finishes the background loads in order up to the image's own.
void FinishLoadOf(int image) {
    while (FindSlot(image) && FindSlot(image)->state == ImageState::Loading && DevicePendingLoads() > 0)
        FinishLoadsDownTo(DevicePendingLoads() - 1);
}

// Queues one picture for the given frames. False when it already failed
// (synchronous loading only).
bool LoadInto(const std::string& path, const std::vector<int>& handles, const GridShape& grid) {
    const int colourDepth = colourDepth_;
    if (const std::optional<PictureSize> size = SizeWithoutDecoding(path)) {
        SubmitLoad([] {}, [path, size, handles, grid,
                           colourDepth] { FinishDescribed(handles, *size, grid, path, colourDepth); });
    } else {
        auto image = std::make_shared<std::optional<DecodedImage>>();
        SubmitLoad(
            [path, image, colourDepth] { *image = ReadPicture(path, colourDepth); },
            [path, image, handles, grid, colourDepth] { FinishDecoded(handles, *image, grid, path, colourDepth); });
    }
    return FindDrawableImage(handles.front()) != nullptr || AsyncLoadingOn();
}

}  // namespace

const DrawableImage* FindDrawableImage(int image) {
    const ImageSlot* slot = FindSlot(image);
    return slot && slot->state == ImageState::Ready ? &slot->drawable : nullptr;
}

int LoadImage(const char* path) {
    if (!path) return -1;
    const std::string file = LanguageFormOf(path);
    const int handle = AllocateSlot(file, 0, 0);
    if (handle < 0) return -1;
    if (LoadInto(file, {handle}, GridShape{})) return handle;
    FreeSlot(handle);
    return -1;
}

int LoadImageGrid(const char* path, int count, int columns, int rows, int width, int height, int* handles) {
    if (!handles || count <= 0) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (!path || columns <= 0 || rows <= 0 || width <= 0 || height <= 0 || count > columns * rows) {
        std::fprintf(stderr, "image %s: bad grid of %d frames\n", path ? path : "(null)", count);
        return -1;
    }
    const std::string file = LanguageFormOf(path);
    std::vector<int> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(AllocateSlot(file + "#" + std::to_string(i), width, height));
        if (frames.back() < 0) break;
    }
    const bool allocated = frames.back() >= 0;
    if (allocated && LoadInto(file, frames, GridShape{columns, rows, width, height})) {
        for (int i = 0; i < count; ++i) handles[i] = frames[i];
        return 0;
    }
    for (int frame : frames) FreeSlot(frame);
    return -1;
}

int GetImageSize(int image, int* width, int* height) {
    const ImageSlot* slot = FindSlot(image);
    if (width) *width = slot ? slot->width : 0;
    if (height) *height = slot ? slot->height : 0;
    return slot ? 0 : -1;
}

int DeleteImage(int image) {
    if (!FindSlot(image)) return -1;
    FinishDrawing();  // queued draws may still read its pixels
    FreeSlot(image);
    ForgetResampled();  // another image may come to the same place
    return 0;
}

void PrepareImages(const int* images, int count) {
    if (!DecodesOnWorkers()) return;  // decoded at their first draw anyway
    // In the form the prompts want now, the pad's included.
    for (int i = 0; i < count; ++i) {
        if (const DrawableImage* image = FindDrawableImage(images[i]))
            PreparePicture(PictureForPrompts(*image->picture));
    }
}

void PrepareImagesNow(const int* images, int count) {
    if (!DecodesOnWorkers()) return;  // loads finish at a fixed pace, draws decode
    for (int i = 0; i < count; ++i) {
        FinishLoadOf(images[i]);
        if (const DrawableImage* image = FindDrawableImage(images[i]))
            PreparePictureNow(PictureForPrompts(*image->picture));
    }
}

void SetImageColourDepth(int bits) { colourDepth_ = bits == 16 ? 16 : 32; }

std::string ImageSource(int image) {
    const ImageSlot* slot = FindSlot(image);
    return slot ? slot->source : std::string();
}

void ResetImages() {
    for (ImageSlot& slot : slots_) slot = ImageSlot{};
    ResetPictureCache();
    ForgetResampled();
    colourDepth_ = 32;
}
