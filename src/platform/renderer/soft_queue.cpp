#include "platform/renderer/soft_queue.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <variant>
#include <vector>

#include "platform/platform_state.h"
#include "platform/renderer/parallel_parts.h"
#include "platform/renderer/turned_cache.h"

namespace {

// The queued work is estimated in turned pixels: what mixing one pixel of
// a turned draw costs, walking the frame.
// Below this much of it, waking the other threads costs more than it saves.
constexpr double kWorthSharing = 32768;
// Starting a row of a turned draw; a pixel of a smoothly filtered one.
constexpr double kTurnedRowCost = 40;
constexpr double kBilinearPixelCost = 6;
// A pixel mixed in a straight row, a row of such a draw, and a copy's own set-up.
constexpr double kStraightPixelCost = 0.35;
constexpr double kStraightRowCost = 8;
constexpr double kCopyCost = 20;
// A pixel copied or filled as it is.
constexpr double kPlainPixelCost = 0.1;
// The picture is cut into this many runs of rows per thread, with about the
// same work each, and each thread takes the next run left: the estimate of
// the work (and the threads' speed) may be off, and most sprites still fall
// in one run.
constexpr int kRunsPerThread = 4;

// Copies of one frame at one height queued one after another (a health
// bar is drawn a pip at a time): one entry, and the places in xs_. Keeps
// the queue small where a frame has tens of thousands of such copies.
struct CopyRun {
    SoftCopy copy;  // the first of them
    size_t firstX;
    int count;
};

// A turned draw made the same way the frame before, mixed from its resampled pixels.
struct ResampledBlit {
    const Resampled* picture;
    uint8_t alpha;
};

// A queued draw, the rows it may touch and its estimated work.
struct Queued {
    std::variant<SoftFill, CopyRun, SoftBlit, ResampledBlit> draw;
    RowRange rows;
    double work;
};

std::vector<Queued> queue_;
std::vector<int> xs_;
int threads_ = 0;  // 0: not chosen yet

// An opaque copy over the whole picture (a background) hides all that was drawn before it.
bool CoversEverything(const SoftCopy& copy) {
    return copy.blend.rule == BlendRule::Copy && copy.x <= 0 && copy.y <= 0 && copy.x + copy.source.w >= GAME_WIDTH &&
           copy.y + copy.source.h >= GAME_HEIGHT;
}

bool SameButPlace(const SoftCopy& a, const SoftCopy& b) {
    return a.pixels == b.pixels && a.stride == b.stride && a.y == b.y && a.source.x == b.source.x &&
           a.source.y == b.source.y && a.source.w == b.source.w && a.source.h == b.source.h &&
           a.blend.rule == b.blend.rule && a.blend.value == b.blend.value && a.blend.useAlpha == b.blend.useAlpha;
}

// Rows a turned draw may reach: within its farthest corner's distance of the pivot (and a row's margin).
RowRange TurnedRows(const SoftBlit& blit) {
    const SDL_FRect& d = blit.destination;
    const float across = std::max(blit.centre.x, d.w - blit.centre.x);
    const float down = std::max(blit.centre.y, d.h - blit.centre.y);
    const float reach = std::sqrt(across * across + down * down) + 2;
    const float pivotY = d.y + blit.centre.y;
    return {int(std::clamp(std::floor(pivotY - reach), -1.0f, float(GAME_HEIGHT))),
            int(std::clamp(std::ceil(pivotY + reach), -1.0f, float(GAME_HEIGHT)))};
}

// Each queued draw's work spread evenly over its rows, as differences:
// row y costs the sum of entries 0..y.
std::vector<double> WorkSteps() {
    std::vector<double> steps(GAME_HEIGHT + 1);
    for (const Queued& queued : queue_) {
        const int top = std::clamp(queued.rows.top, 0, GAME_HEIGHT);
        const int bottom = std::clamp(queued.rows.bottom, 0, GAME_HEIGHT);
        if (top >= bottom) continue;
        const double perRow = std::max(queued.work, 0.0) / (bottom - top);  // rising, so runs never overlap
        steps[size_t(top)] += perRow;
        steps[size_t(bottom)] -= perRow;
    }
    return steps;
}

// Cuts the picture into `parts` runs of rows with about the same work each
// (one run when there is too little to share).
std::vector<RowRange> SharedOut(int parts) {
    const std::vector<double> steps = WorkSteps();
    std::vector<double> before(GAME_HEIGHT + 1);  // the work of the rows above each row
    double perRow = 0;
    for (int y = 0; y < GAME_HEIGHT; ++y) {
        perRow += steps[size_t(y)];
        before[size_t(y) + 1] = before[size_t(y)] + perRow;
    }
    if (before[GAME_HEIGHT] < kWorthSharing) parts = 1;
    std::vector<RowRange> ranges;
    int top = 0;
    for (int part = 1; part <= parts; ++part) {
        const double share = before[GAME_HEIGHT] * part / parts;
        const int bottom =
            part == parts ? GAME_HEIGHT : int(std::lower_bound(before.begin(), before.end(), share) - before.begin());
        ranges.push_back({top, bottom});
        top = bottom;
    }
    return ranges;
}

double CopyWork(const SoftCopy& copy) {
    const double perPixel = copy.blend.rule == BlendRule::Copy ? kPlainPixelCost : kStraightPixelCost;
    return kCopyCost + copy.source.h * (kStraightRowCost + perPixel * copy.source.w);
}

// The pixels a turned draw walks: its frame's visible part when alpha counts, scaled.
double TurnedWork(const SoftBlit& blit, const RowRange& rows) {
    const double rowsWork = kTurnedRowCost * (rows.bottom - rows.top);
    const double frameArea = double(blit.source.w) * blit.source.h;
    if (frameArea <= 0) return rowsWork;  // draws nothing
    const SDL_Rect& walked = blit.useAlpha ? blit.visible : blit.source;
    const double scale = double(blit.destination.w) * blit.destination.h / frameArea;
    const double perPixel = blit.bilinear ? kBilinearPixelCost : 1.0;
    return double(walked.w) * walked.h * scale * perPixel + rowsWork;
}

void Draw(SDL_Surface* target, const SoftFill& fill, const RowRange& rows) { FillRows(target, fill, rows); }
void Draw(SDL_Surface* target, const SoftBlit& blit, const RowRange& rows) { BlitTransformed(target, blit, rows); }
void Draw(SDL_Surface* target, const ResampledBlit& blit, const RowRange& rows) {
    DrawResampled(target, *blit.picture, blit.alpha, rows);
}
void Draw(SDL_Surface* target, const CopyRun& run, const RowRange& rows) {
    if (run.copy.source.w == 1) {
        BlitColumnCopies(target, run.copy, &xs_[run.firstX], run.count, rows);
        return;
    }
    SoftCopy copy = run.copy;
    for (int i = 0; i < run.count; ++i) {
        copy.x = xs_[run.firstX + size_t(i)];
        BlitStraight(target, copy, rows);
    }
}

// Every queued draw, in order, on the given rows.
void DrawRows(SDL_Surface* target, const RowRange& rows) {
    for (const Queued& queued : queue_) {
        if (queued.rows.bottom <= rows.top || queued.rows.top >= rows.bottom) continue;
        std::visit([&](const auto& draw) { Draw(target, draw, rows); }, queued.draw);
    }
}

}  // namespace

void QueueSoftDraw(const SoftFill& fill) {
    DiscardSoftQueue();  // nothing queued so far would show
    queue_.push_back({fill, RowRange{0, GAME_HEIGHT}, kPlainPixelCost * GAME_WIDTH * GAME_HEIGHT});
}

void QueueSoftDraw(const SoftCopy& copy) {
    if (CoversEverything(copy)) DiscardSoftQueue();  // nothing queued so far would show
    CopyRun* run = queue_.empty() ? nullptr : std::get_if<CopyRun>(&queue_.back().draw);
    if (run && SameButPlace(run->copy, copy)) {
        ++run->count;
        queue_.back().work += CopyWork(copy);
    } else {
        queue_.push_back({CopyRun{copy, xs_.size(), 1}, RowRange{copy.y, copy.y + copy.source.h}, CopyWork(copy)});
    }
    xs_.push_back(copy.x);
}

void QueueSoftDraw(const SoftBlit& blit) {
    if (const Resampled* picture = FindResampled(blit, GAME_WIDTH, GAME_HEIGHT)) {
        const RowRange rows = picture->Rows();
        const double work =
            kStraightPixelCost * double(picture->pixels.size()) + kStraightRowCost * (rows.bottom - rows.top);
        queue_.push_back({ResampledBlit{picture, blit.alpha}, rows, work});
        return;
    }
    const RowRange rows = TurnedRows(blit);
    queue_.push_back({blit, rows, TurnedWork(blit, rows)});
}

void RunSoftQueue() {
    if (queue_.empty()) return;  // every SDL draw asks, in a real window too
    SDL_Surface* target = Platform().offscreen;
    if (target) {
        const std::vector<RowRange> runs = SharedOut(SoftDrawThreads() * kRunsPerThread);
        std::atomic<size_t> next{0};
        RunInParts(std::min(SoftDrawThreads(), int(runs.size())), [&](int) {
            for (size_t run = next++; run < runs.size(); run = next++) DrawRows(target, runs[run]);
        });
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
