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
// a player may spend on the screens before its scene) until it is drawn: over
// the budget it goes after every picture drawn before.
constexpr int kPreparedFrames = 1800;

struct Cache {
    std::vector<Picture*> pictures;  // every live one, with or without pixels
    size_t bytes = 0;
    size_t mostBytes = 0;
    size_t budget = 0;  // 0: the default for the mode
    int loads = 0;
    bool onWorker = false;           // tests: decode as the real window does
    std::vector<Picture*> prepared;  // real window: about to be drawn, for the worker
    Picture* decoding = nullptr;     // the one the worker has, if it is still wanted
    long catchUps = 0;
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
    std::erase(cache_.prepared, picture);
    if (cache_.decoding == picture) cache_.decoding = nullptr;
    delete picture;
}

bool OnWorker() { return cache_.onWorker || DecodesOnWorkers(); }

size_t Budget() {
    if (cache_.budget != 0) return cache_.budget;
    return OnWorker() ? kWindowPictureBudget : kHeadlessPictureBudget;
}

// Never drawn before drawn, the last loaded first; then the least lately drawn;
// prepared ones last, the one wanted soonest the very last.
bool GoesBefore(const Picture* a, const Picture* b) {
    if (a->lastDrawn != b->lastDrawn) return a->lastDrawn < b->lastDrawn;
    return a->lastDrawn < 0 && a->loadOrder > b->loadOrder;
}

// What was drawn lately stays; a prepared picture only counts as drawn ahead,
// so that preparing can never hold more than the budget.
bool MayLetGo(const Picture& picture, int now) {
    return !picture.pixels.empty() &&
           (picture.lastDrawn < 0 || picture.lastDrawn > now || now - picture.lastDrawn > kKeptFrames);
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

// Lets go of the pictures that go first until `bytes` more fit in the budget
// (or none is left that may go).
void MakeRoom(size_t bytes) {
    const size_t budget = Budget();
    if (cache_.bytes + bytes <= budget) return;
    const int now = PresentedFrames();
    std::vector<Picture*> candidates;
    for (Picture* picture : cache_.pictures) {
        if (MayLetGo(*picture, now)) candidates.push_back(picture);
    }
    std::sort(candidates.begin(), candidates.end(), GoesBefore);
    for (Picture* picture : candidates) {
        if (cache_.bytes + bytes <= budget) break;
        LetGo(*picture);
    }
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

// Takes a decoding's pixels in and counts them. False when it failed.
bool TakeIn(Picture& picture, std::optional<DecodedImage>& image) {
    if (!TakePixels(picture, image)) return false;
    Count(picture);
    TrimPictures();
    return true;
}

// The worker is done with the picture it had (or given up on).
Picture* TakeFromWorker() {
    Picture* picture = cache_.decoding;
    cache_.decoding = nullptr;
    if (picture) picture->decoding = false;
    return picture;  // nullptr when it was deleted meanwhile
}

void CollectDecoded() {
    std::optional<std::optional<DecodedImage>> done = TakeDecodedPicture();
    if (!done) return;
    if (Picture* picture = TakeFromWorker()) TakeIn(*picture, *done);
}

// The pixels now, on this thread: the worker's result when it has finished
// the picture, else decoded here. A worker still at it is not waited for: on
// a busy machine its lowered priority may keep it from finishing for a long
// time, so its result is let go when it comes. False when decoding fails.
bool DecodeNow(Picture& picture) {
    if (cache_.decoding == &picture) {
        CollectDecoded();
        if (!picture.pixels.empty()) return true;
        if (picture.lost) return false;
        TakeFromWorker();
    }
    MakeRoom(BytesWhenDecoded(picture));
    std::optional<DecodedImage> image = ReadPicture(picture.path, picture.colourDepth);
    return TakeIn(picture, image);
}

// What a scene is about to draw first; else, once the loads are done, a
// picture never decoded, in load order, that fits in what the budget has left.
Picture* NextToDecode() {
    while (Picture* picture = TakeFirst(cache_.prepared)) {
        if (picture->pixels.empty() && !picture->lost) return picture;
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

// A headless run decodes a picture at its first draw; the real window has it
// decoded ahead, and a frame that draws it before then catches up: it is late
// rather than without the picture.
const uint32_t* PixelsForDrawing(Picture& picture) {
    picture.lastDrawn = std::max(PresentedFrames(), 0);
    if (picture.lost) return nullptr;
    if (picture.pixels.empty()) {
        const bool catchUp = OnWorker();
        cache_.catchUps += catchUp;
        if (!DecodeNow(picture)) {
            cache_.skippedDraws += catchUp;
            return nullptr;
        }
    }
    return picture.pixels.data();
}

void PreparePicture(Picture& picture) {
    picture.lastDrawn = std::max(picture.lastDrawn, std::max(PresentedFrames(), 0) + kPreparedFrames);
    if (picture.pixels.empty() && !picture.lost) Queue(cache_.prepared, picture);
}

void PreparePictureNow(Picture& picture) {
    PreparePicture(picture);
    if (picture.pixels.empty() && !picture.lost) DecodeNow(picture);
}

void DecodePicturesAhead() {
    CollectDecoded();
    if (!PictureDecoderIdle()) return;
    Picture* picture = NextToDecode();
    if (!picture) return;
    MakeRoom(BytesWhenDecoded(*picture));
    picture->decoding = true;
    cache_.decoding = picture;
    DecodePictureInBackground(picture->path, picture->colourDepth);
}

void TrimPictures() { MakeRoom(0); }

size_t PictureBytes() { return cache_.bytes; }

long SkippedPictureDraws() { return cache_.skippedDraws; }

long PictureCatchUps() { return cache_.catchUps; }

size_t MostPictureBytes() { return cache_.mostBytes; }

void SetPictureBudget(size_t bytes) {
    cache_.budget = bytes;
    TrimPictures();
}

void DecodePicturesOnWorker(bool on) { cache_.onWorker = on; }

void ResetPictureCache() {
    StopPictureDecoder();
    TakeFromWorker();
    cache_.onWorker = false;
    cache_.prepared.clear();
    cache_.catchUps = 0;
    cache_.skippedDraws = 0;
    cache_.mostBytes = cache_.bytes;
    cache_.budget = 0;
}
