#include "platform/picture_cache.h"

#include <algorithm>
#include <cstdio>

#include "platform/loader.h"
#include "platform/picture_decoder.h"
#include "platform/picture_file.h"
#include "platform/platform_state.h"

namespace {

// About three seconds of frames: what a scene draws within them stays.
constexpr int kKeptFrames = 180;
// A prepared picture counts as drawn this far ahead (about half a minute, what
// a player may spend on the screens before its scene) until it is drawn.
constexpr int kPreparedFrames = 1800;

struct Cache {
    std::vector<Picture*> pictures;  // every live one, with or without pixels
    size_t bytes = 0;
    size_t mostBytes = 0;
    size_t budget = 0;  // 0: the default for the mode
    int loads = 0;
    std::vector<Picture*> asked;     // real window: drawn without pixels, for the worker
    std::vector<Picture*> prepared;  // real window: about to be drawn, for the worker
    Picture* decoding = nullptr;     // the one the worker has, if it is still wanted
    long skippedDraws = 0;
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
    std::erase(cache_.asked, picture);
    std::erase(cache_.prepared, picture);
    if (cache_.decoding == picture) cache_.decoding = nullptr;
    delete picture;
}

size_t Budget() {
    if (cache_.budget != 0) return cache_.budget;
    return DecodesOnWorkers() ? kWindowPictureBudget : kHeadlessPictureBudget;
}

// Never drawn before drawn, the last loaded first; then the least lately drawn.
bool GoesBefore(const Picture* a, const Picture* b) {
    if (a->lastDrawn != b->lastDrawn) return a->lastDrawn < b->lastDrawn;
    return a->lastDrawn < 0 && a->loadOrder > b->loadOrder;
}

bool MayLetGo(const Picture& picture, int now) {
    return !picture.pixels.empty() && (picture.lastDrawn < 0 || now - picture.lastDrawn > kKeptFrames);
}

size_t BytesWhenDecoded(const Picture& picture) { return size_t(picture.width) * picture.height * sizeof(uint32_t); }

// The smallest part of the frame holding every pixel that is not fully
// transparent (empty when there is none): what a draw that honours alpha
// has to visit at all.
SDL_Rect VisibleBounds(const std::vector<uint32_t>& pixels, int stride, const SDL_Rect& frame) {
    int left = frame.x + frame.w, right = frame.x, top = frame.y + frame.h, bottom = frame.y;
    for (int y = frame.y; y < frame.y + frame.h; ++y) {
        const uint32_t* row = pixels.data() + size_t(y) * stride;
        for (int x = frame.x; x < frame.x + frame.w; ++x) {
            if (row[x] >> 24 == 0) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    if (left >= right) return SDL_Rect{frame.x, frame.y, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

// Takes a decoding's pixels in; the first one also measures what draws need
// to know. False (reported, and the picture lost) when they do not fit.
bool TakePixels(Picture& picture, std::optional<DecodedImage>& image) {
    if (image && (image->width != picture.width || image->height != picture.height)) {
        std::fprintf(stderr, "image %s: changed size since it was loaded\n", picture.path.c_str());
        image.reset();
    }
    if (!image) {  // reported once, above or by ReadPicture
        picture.lost = true;
        return false;
    }
    if (!picture.measured) {
        picture.hasAlpha = image->hasAlpha;
        picture.visible.clear();
        for (const SDL_Rect& frame : picture.frames)
            picture.visible.push_back(VisibleBounds(image->pixels, image->width, frame));
        picture.measured = true;
    }
    picture.pixels = std::move(image->pixels);
    return true;
}

Picture* NewPicture(const std::string& path, int colourDepth, PictureSize size, std::vector<SDL_Rect> frames) {
    auto* picture = new Picture;
    picture->path = path;
    picture->colourDepth = colourDepth;
    picture->width = size.width;
    picture->height = size.height;
    picture->frames = std::move(frames);
    return picture;
}

SharedPicture AddPicture(Picture* picture) {
    picture->loadOrder = ++cache_.loads;
    cache_.pictures.push_back(picture);
    Count(*picture);
    TrimPictures();
    return SharedPicture(picture, Forget);
}

void Queue(std::vector<Picture*>& queue, Picture& picture) {
    if (picture.decoding || std::find(queue.begin(), queue.end(), &picture) != queue.end()) return;
    queue.push_back(&picture);
}

Picture* TakeFirst(std::vector<Picture*>& queue) {
    if (queue.empty()) return nullptr;
    Picture* picture = queue.front();
    queue.erase(queue.begin());
    return picture;
}

void CollectDecoded() {
    std::optional<std::optional<DecodedImage>> done = TakeDecodedPicture();
    if (!done) return;
    Picture* picture = cache_.decoding;
    cache_.decoding = nullptr;
    if (!picture) return;  // deleted meanwhile
    picture->decoding = false;
    if (!TakePixels(*picture, *done)) return;
    Count(*picture);
    TrimPictures();
}

// What a frame asked for first, then what a scene is about to draw; else,
// once the loads are done, a picture never decoded, in load order, that fits
// in what the budget has left.
Picture* NextToDecode() {
    for (std::vector<Picture*>* queue : {&cache_.asked, &cache_.prepared}) {
        while (Picture* picture = TakeFirst(*queue)) {
            if (picture->pixels.empty() && !picture->lost) return picture;
        }
    }
    if (LoadsWaiting()) return nullptr;  // the loads come first
    for (Picture* picture : cache_.pictures) {
        if (picture->measured || picture->lost || !picture->pixels.empty()) continue;
        if (cache_.bytes + BytesWhenDecoded(*picture) <= Budget()) return picture;
    }
    return nullptr;
}

}  // namespace

SharedPicture KeepPicture(DecodedImage image, const std::string& path, int colourDepth, std::vector<SDL_Rect> frames) {
    auto* picture = NewPicture(path, colourDepth, PictureSize{image.width, image.height}, std::move(frames));
    std::optional<DecodedImage> decoded(std::move(image));
    TakePixels(*picture, decoded);
    return AddPicture(picture);
}

SharedPicture DescribePicture(const std::string& path, int colourDepth, PictureSize size,
                              std::vector<SDL_Rect> frames) {
    return AddPicture(NewPicture(path, colourDepth, size, std::move(frames)));
}

const uint32_t* PixelsForDrawing(Picture& picture) {
    picture.lastDrawn = std::max(PresentedFrames(), 0);
    if (picture.lost) return nullptr;
    // The worker may have finished it since the last frame ended.
    if (picture.pixels.empty() && cache_.decoding == &picture) CollectDecoded();
    if (picture.pixels.empty()) {
        if (DecodesOnWorkers()) {
            Queue(cache_.asked, picture);
            ++cache_.skippedDraws;
            return nullptr;
        }
        std::optional<DecodedImage> image = ReadPicture(picture.path, picture.colourDepth);
        if (!TakePixels(picture, image)) return nullptr;
        Count(picture);
        TrimPictures();
    }
    return picture.pixels.data();
}

void PreparePicture(Picture& picture) {
    picture.lastDrawn = std::max(picture.lastDrawn, std::max(PresentedFrames(), 0) + kPreparedFrames);
    if (picture.pixels.empty() && !picture.lost) Queue(cache_.prepared, picture);
}

void DecodePicturesAhead() {
    CollectDecoded();
    if (!PictureDecoderIdle()) return;
    Picture* picture = NextToDecode();
    if (!picture) return;
    picture->decoding = true;
    cache_.decoding = picture;
    DecodePictureInBackground(picture->path, picture->colourDepth);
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

long SkippedPictureDraws() { return cache_.skippedDraws; }

size_t MostPictureBytes() { return cache_.mostBytes; }

void SetPictureBudget(size_t bytes) {
    cache_.budget = bytes;
    TrimPictures();
}

void ResetPictureCache() {
    StopPictureDecoder();
    if (cache_.decoding) cache_.decoding->decoding = false;
    cache_.decoding = nullptr;
    cache_.asked.clear();
    cache_.prepared.clear();
    cache_.skippedDraws = 0;
    cache_.mostBytes = cache_.bytes;
    cache_.budget = 0;
}
