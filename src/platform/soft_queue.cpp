#include "platform/soft_queue.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "platform/parallel_parts.h"
#include "platform/platform_state.h"

namespace {

// Below this many queued pixels, waking the other threads costs more than it saves.
constexpr double kPixelsWorthSharing = 32768;

// Copies of one frame at one height queued one after another (a health
// bar is drawn a pip at a time): one entry, and the places in xs_. Keeps
// the queue small where a frame has tens of thousands of such copies.
struct CopyRun {
    SoftCopy copy;  // the first of them
    size_t firstX;
    int count;
};

using SoftDraw = std::variant<SoftFill, CopyRun, SoftBlit>;

std::vector<SoftDraw> queue_;
std::vector<int> xs_;
int threads_ = 0;  // 0: not chosen yet

bool SameButPlace(const SoftCopy& a, const SoftCopy& b) {
    return a.pixels == b.pixels && a.stride == b.stride && a.y == b.y && a.source.x == b.source.x &&
           a.source.y == b.source.y && a.source.w == b.source.w && a.source.h == b.source.h &&
           a.blend.rule == b.blend.rule && a.blend.value == b.blend.value && a.blend.useAlpha == b.blend.useAlpha;
}

double Pixels(const SoftFill&) { return double(GAME_WIDTH) * GAME_HEIGHT; }
double Pixels(const CopyRun& run) { return double(run.copy.source.w) * run.copy.source.h * run.count; }
double Pixels(const SoftBlit& blit) { return double(blit.destination.w) * blit.destination.h; }

double QueuedPixels() {
    double pixels = 0;
    for (const SoftDraw& draw : queue_) pixels += std::visit([](const auto& what) { return Pixels(what); }, draw);
    return pixels;
}

void Draw(SDL_Surface* target, const SoftFill& fill, const RowBand& band) { FillRows(target, fill, band); }
void Draw(SDL_Surface* target, const CopyRun& run, const RowBand& band) {
    const int top = std::max(run.copy.y, 0), bottom = std::min(run.copy.y + run.copy.source.h, target->h);
    if (band.First(top) >= bottom) return;
    SoftCopy copy = run.copy;
    for (int i = 0; i < run.count; ++i) {
        copy.x = xs_[run.firstX + size_t(i)];
        BlitStraight(target, copy, band);
    }
}
void Draw(SDL_Surface* target, const SoftBlit& blit, const RowBand& band) { BlitTransformed(target, blit, band); }

void DrawBand(SDL_Surface* target, const RowBand& band) {
    for (const SoftDraw& draw : queue_) {
        std::visit([&](const auto& what) { Draw(target, what, band); }, draw);
    }
}

}  // namespace

void QueueSoftDraw(const SoftFill& fill) { queue_.emplace_back(fill); }

void QueueSoftDraw(const SoftCopy& copy) {
    CopyRun* run = queue_.empty() ? nullptr : std::get_if<CopyRun>(&queue_.back());
    if (run && SameButPlace(run->copy, copy)) {
        ++run->count;
    } else {
        queue_.emplace_back(CopyRun{copy, xs_.size(), 1});
    }
    xs_.push_back(copy.x);
}

void QueueSoftDraw(const SoftBlit& blit) { queue_.emplace_back(blit); }

void RunSoftQueue() {
    SDL_Surface* target = Platform().offscreen;
    if (target && !queue_.empty()) {
        const int parts = QueuedPixels() < kPixelsWorthSharing ? 1 : SoftDrawThreads();
        RunInParts(parts, [&](int part) { DrawBand(target, RowBand{part, parts}); });
    }
    DiscardSoftQueue();
}

void DiscardSoftQueue() {
    queue_.clear();
    xs_.clear();
}

void SetSoftDrawThreads(int threads) { threads_ = std::clamp(threads, 1, 4); }

int SoftDrawThreads() {
    if (threads_ == 0) threads_ = AvailableParts();
    return threads_;
}
