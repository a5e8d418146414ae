#include "platform/picture_cache.h"

#include <algorithm>
#include <cstdio>

#include "platform/data_files.h"
#include "platform/headless.h"
#include "platform/platform_state.h"

namespace {

// About three seconds of frames: what a scene draws within them stays.
constexpr int kKeptFrames = 180;

struct Cache {
    std::vector<Picture*> pictures;  // every live one, with or without pixels
    size_t bytes = 0;
    size_t mostBytes = 0;
    size_t budget = 0;  // 0: the default for the mode
    int loads = 0;
};

// Never destroyed: the image table, destroyed at exit in an order of its
// own, may still give pictures back to it.
Cache& cache_ = *new Cache;

size_t BytesOf(const Picture& picture) { return picture.pixels.size() * sizeof(uint32_t); }

void Count(const Picture& picture) {
    cache_.bytes += BytesOf(picture);
    cache_.mostBytes = std::max(cache_.mostBytes, cache_.bytes);
}

void LetGo(Picture& picture) {
    cache_.bytes -= BytesOf(picture);
    std::vector<uint32_t>().swap(picture.pixels);
}

void Forget(Picture* picture) {
    LetGo(*picture);
    std::erase(cache_.pictures, picture);
    delete picture;
}

size_t Budget() {
    if (cache_.budget != 0) return cache_.budget;
    return Platform().headless ? kHeadlessPictureBudget : kWindowPictureBudget;
}

// Never drawn before drawn, the last loaded first; then the least lately drawn.
bool GoesBefore(const Picture* a, const Picture* b) {
    if (a->lastDrawn != b->lastDrawn) return a->lastDrawn < b->lastDrawn;
    return a->lastDrawn < 0 && a->loadOrder > b->loadOrder;
}

bool MayLetGo(const Picture& picture, int now) {
    return !picture.pixels.empty() && (picture.lastDrawn < 0 || now - picture.lastDrawn > kKeptFrames);
}

}  // namespace

std::optional<DecodedImage> ReadPicture(const std::string& path, int colourDepth) {
    std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    if (!bytes) return std::nullopt;
    std::optional<DecodedImage> image = DecodePng(*bytes, path);
    if (image && colourDepth == 16) ReduceToRgb565(*image);
    return image;
}

SharedPicture KeepPicture(DecodedImage image, const std::string& path, int colourDepth) {
    auto* picture = new Picture{path, colourDepth, image.width, image.height, image.hasAlpha, std::move(image.pixels),
                                -1, ++cache_.loads};
    cache_.pictures.push_back(picture);
    Count(*picture);
    TrimPictures();
    return SharedPicture(picture, Forget);
}

const uint32_t* PixelsForDrawing(Picture& picture) {
    picture.lastDrawn = std::max(PresentedFrames(), 0);
    if (picture.lost) return nullptr;
    if (picture.pixels.empty()) {
        std::optional<DecodedImage> image = ReadPicture(picture.path, picture.colourDepth);
        if (image && (image->width != picture.width || image->height != picture.height)) {
            std::fprintf(stderr, "image %s: changed size since it was loaded\n", picture.path.c_str());
            image.reset();
        }
        if (!image) {  // reported once, above or by ReadPicture
            picture.lost = true;
            return nullptr;
        }
        picture.pixels = std::move(image->pixels);
        Count(picture);
        TrimPictures();
    }
    return picture.pixels.data();
}

void TrimPictures() {
    const size_t budget = Budget();
    if (cache_.bytes <= budget) return;
    const int now = PresentedFrames();
    std::vector<Picture*> candidates;
    for (Picture* picture : cache_.pictures) {
        if (MayLetGo(*picture, now)) candidates.push_back(picture);
    }
    std::sort(candidates.begin(), candidates.end(), GoesBefore);
    for (Picture* picture : candidates) {
        if (cache_.bytes <= budget) break;
        LetGo(*picture);
    }
}

size_t PictureBytes() { return cache_.bytes; }

size_t MostPictureBytes() { return cache_.mostBytes; }

void SetPictureBudget(size_t bytes) {
    cache_.budget = bytes;
    TrimPictures();
}

void ResetPictureCache() {
    cache_.mostBytes = cache_.bytes;
    cache_.budget = 0;
}
