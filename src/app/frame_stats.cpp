#include "app/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// 10 microsecond steps up to a quarter of a second; longer times share the
// last step (their maximum is still kept exactly).
constexpr double kStepMs = 0.01;
constexpr int kSteps = 25000;

struct TimeHistogram {
    uint32_t counts[kSteps] = {};
    long total = 0;
    double maxMs = 0;

    void Add(double ms) {
        const double clamped = std::max(ms, 0.0);
        ++counts[std::min(int(clamped / kStepMs), kSteps - 1)];
        ++total;
        maxMs = std::max(maxMs, clamped);
    }

    // The smallest step end that at least `share` of the times reach.
    double Quantile(double share) const {
        const long wanted = std::max(1L, long(std::ceil(share * double(total))));
        long seen = 0;
        for (int step = 0; step < kSteps; ++step) {
            seen += counts[step];
            if (seen >= wanted) return std::min((step + 1) * kStepMs, maxMs);
        }
        return maxMs;
    }

    TimeSummary Summary() const {
        if (total == 0) return {};
        return {Quantile(0.5), Quantile(0.99), maxMs};
    }
};

struct FrameStats {
    bool on = false;
    Clock::time_point frameStart{};
    TimeHistogram work, present;
    MemoryUse memory;
    const char* presentingWay = "";
};

std::unique_ptr<FrameStats> stats_ = std::make_unique<FrameStats>();

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Megabytes(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// The parts the platform can name; the rest of the peak is SDL, the GPU
// driver, the libraries and the program itself.
void PrintMemoryUse(std::FILE* out) {
    const MemoryUse& use = stats_->memory;
    const size_t named = use.imagesMost + use.resampled + use.text + use.sounds + use.backBuffer + use.archiveIndex;
    std::fprintf(out, "memory   peak resident %.1f MB: images %.1f, turned-draw cache %.1f, text %.1f, sounds %.1f, "
                      "back buffer %.1f, archive index %.1f, SDL, driver and the rest %.1f\n",
                 Megabytes(use.peakResident), Megabytes(use.imagesMost), Megabytes(use.resampled), Megabytes(use.text),
                 Megabytes(use.sounds), Megabytes(use.backBuffer), Megabytes(use.archiveIndex),
                 Megabytes(use.peakResident > named ? use.peakResident - named : 0));
}

void PrintTimes(std::FILE* out, const char* name, const TimeSummary& times) {
    std::fprintf(out, "%-8s median %7.2f ms   99th percentile %7.2f ms   max %7.2f ms\n", name, times.medianMs,
                 times.p99Ms, times.maxMs);
}

}  // namespace

void EnableFrameStats(bool on) { stats_->on = on; }

bool FrameStatsOn() { return stats_->on; }

void MarkFrameStart() {
    if (stats_->on) stats_->frameStart = Clock::now();
}

// The platform times its own presenting; the rest of the frame up to here is
// the frame's work (the pacing sleep comes after).
void MarkFrameEnd() {
    if (!stats_->on) return;
    const double presentMs = LastPresentMilliseconds();
    RecordFrameTimes(MillisecondsSince(stats_->frameStart) - presentMs, presentMs);
}

// Taken at the end, while the window is still there.
void NoteMemoryUse() {
    if (!stats_->on) return;
    stats_->memory = PlatformMemoryUse();
    stats_->presentingWay = PresentingWay();
}

void RecordFrameTimes(double workMs, double presentMs) {
    stats_->work.Add(workMs);
    stats_->present.Add(presentMs);
}

FrameStatsSummary SummariseFrameStats() {
    return {stats_->work.total, stats_->work.Summary(), stats_->present.Summary()};
}

void PrintFrameStats(std::FILE* out) {
    const FrameStatsSummary summary = SummariseFrameStats();
    std::fprintf(out, "frames   %ld\n", summary.frames);
    PrintTimes(out, "work", summary.work);
    PrintTimes(out, "present", summary.present);
    if (*stats_->presentingWay) std::fprintf(out, "shown    through %s\n", stats_->presentingWay);
    PrintMemoryUse(out);
}

void ResetFrameStats() { *stats_ = FrameStats{}; }
