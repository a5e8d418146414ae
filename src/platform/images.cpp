// The image table: loading PNGs (at once or in the background), cutting
// grids into frames that share one picture, sizes and deletion. The
// pictures' pixels are kept by the picture cache.
#include "platform/images.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/headless.h"
#include "platform/image_pixels.h"
#include "platform/picture_cache.h"
#include "platform/loader.h"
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

// The smallest part of the frame holding every pixel that is not fully
// transparent (empty when there is none): what a draw that honours alpha
// has to visit at all.
SDL_Rect VisibleBounds(const DecodedImage& image, const SDL_Rect& frame) {
    int left = frame.x + frame.w, right = frame.x, top = frame.y + frame.h, bottom = frame.y;
    for (int y = frame.y; y < frame.y + frame.h; ++y) {
        const uint32_t* row = image.pixels.data() + size_t(y) * image.width;
        for (int x = frame.x; x < frame.x + frame.w; ++x) {
            if (row[x] >> 24 == 0) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    if (left >= right) return SDL_Rect{frame.x, frame.y, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

// Where a grid's frame lies in its picture (the whole picture for no grid).
template <typename Image>
SDL_Rect FrameRect(const Image& image, const GridShape& grid, size_t frame) {
    if (grid.frameWidth == 0) return SDL_Rect{0, 0, image.width, image.height};
    const int column = static_cast<int>(frame) % grid.columns;
    const int row = static_cast<int>(frame) / grid.columns;
    return SDL_Rect{column * grid.frameWidth, row * grid.frameHeight, grid.frameWidth, grid.frameHeight};
}

bool GridFits(const DecodedImage& image, const GridShape& grid, const std::string& path) {
    if (grid.columns * grid.frameWidth <= image.width && grid.rows * grid.frameHeight <= image.height) return true;
    std::fprintf(stderr, "image %s: %d x %d is too small for %d x %d frames of %d x %d\n", path.c_str(), image.width,
                 image.height, grid.columns, grid.rows, grid.frameWidth, grid.frameHeight);
    return false;
}

// Fills the frames (or marks them failed); handles deleted meanwhile are skipped.
// The decoded picture is taken over by the picture cache, not copied.
void FinishImages(const std::vector<int>& handles, std::optional<DecodedImage>& image, const GridShape& grid,
                  const std::string& path, int colourDepth) {
    const bool whole = grid.frameWidth == 0;
    if (!image || !(whole || GridFits(*image, grid, path))) image.reset();
    // Measured before the cache takes the pixels: it may let them go at once.
    std::vector<SDL_Rect> visible;
    for (size_t frame = 0; image && frame < handles.size(); ++frame) {
        visible.push_back(VisibleBounds(*image, FrameRect(*image, grid, frame)));
    }
    SharedPicture picture;
    if (image) picture = KeepPicture(std::move(*image), path, colourDepth);
    for (size_t frame = 0; frame < handles.size(); ++frame) {
        ImageSlot* slot = FindSlot(handles[frame]);
        if (!slot) continue;
        if (!picture) {
            slot->state = ImageState::Failed;
            continue;
        }
        const SDL_Rect frameRect = FrameRect(*picture, grid, frame);
        slot->width = frameRect.w;
        slot->height = frameRect.h;
        slot->picture = picture;
        slot->drawable = {picture->hasAlpha, frameRect, picture.get(), picture->width, visible[frame]};
        slot->state = ImageState::Ready;
    }
}

// Queues one picture for the given frames. False when it already failed
// (synchronous loading only).
bool LoadInto(const std::string& path, const std::vector<int>& handles, const GridShape& grid) {
    auto image = std::make_shared<std::optional<DecodedImage>>();
    const int colourDepth = colourDepth_;
    SubmitLoad([path, image, colourDepth] { *image = ReadPicture(path, colourDepth); },
               [path, image, handles, grid, colourDepth] { FinishImages(handles, *image, grid, path, colourDepth); });
    return FindDrawableImage(handles.front()) != nullptr || AsyncLoadingOn();
}

}  // namespace

const DrawableImage* FindDrawableImage(int image) {
    const ImageSlot* slot = FindSlot(image);
    return slot && slot->state == ImageState::Ready ? &slot->drawable : nullptr;
}

int LoadImage(const char* path) {
    if (!path) return -1;
    const int handle = AllocateSlot(path, 0, 0);
    if (handle < 0) return -1;
    if (LoadInto(path, {handle}, GridShape{})) return handle;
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
    std::vector<int> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(AllocateSlot(std::string(path) + "#" + std::to_string(i), width, height));
        if (frames.back() < 0) break;
    }
    const bool allocated = frames.back() >= 0;
    if (allocated && LoadInto(path, frames, GridShape{columns, rows, width, height})) {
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
