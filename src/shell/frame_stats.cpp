/*
 * Times the frames of a session and prints a summary of them. The marks set by the main loop and
 * the loading read a steady clock, and each finished frame goes into the histograms and the list
 * of slowest frames, all held in one shared object. The marks do nothing until EnableFrameStats
 * turns them on, while RecordFrameTimes records regardless. NoteMemoryUse copies in the platform's
 * own figures, so it has to come before PrintFrameStats, which would otherwise show their starting
 * values.
 */
#include "shell/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "core/app_state.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// 10 microsecond steps up to a quarter of a second; longer times share the
// last step (their maximum is still kept exactly).
constexpr double kStepMs = 0.01;
constexpr int kSteps = 25000;

// Memory stays the same however many times are added; the price is that quantiles are exact only
// to one step.
struct TimeHistogram {
    uint32_t counts[kSteps] = {};
    long total = 0;
    double maxMs = 0;

    void Add(double ms) {
        // Work is worked out as a difference, and a result below zero would index before the
        // array. At the other end, 300 ms goes into the last step, 24999.
        const double clamped = std::max(ms, 0.0);
        ++counts[std::min(int(clamped / kStepMs), kSteps - 1)];
        ++total;
        maxMs = std::max(maxMs, clamped);
    }

    // The smallest step end that at least `share` of the times reach.
    double Quantile(double share) const {
        // The rank of the time looked for, counted from the smallest: with 5 times the median has
        // rank ceil(2.5) = 3. It is at least 1, since rank 0 would be met by the first step even
        // when that is empty.
        const long wanted = std::max(1L, long(std::ceil(share * double(total))));
        long seen = 0;
        for (int step = 0; step < kSteps; ++step) {
            seen += counts[step];
            // A step's end can lie above every time in it: a lone 2.004 ms falls in the step
            // ending at 2.01, and the maximum brings the answer back to 2.004. A quantile in the
            // last step is reported as 250 ms at most.
            if (seen >= wanted) return std::min((step + 1) * kStepMs, maxMs);
        }
        return maxMs;
    }

    TimeSummary Summary() const {
        if (total == 0) return {};
        return {Quantile(0.5), Quantile(0.99), maxMs};
    }
};

// The slowest frames so far, the slowest first.
struct SlowestFrames {
    SlowFrame frames[kSlowFramesKept];
    int count = 0;

    // Inserts into a sorted array. With totals 30, 20 and 10, a frame of 25 gets place 1, and 20
    // and 10 move down. Equal totals stay in order of arrival, because the search passes only
    // smaller ones.
    void Offer(const SlowFrame& frame) {
        const double total = frame.workMs + frame.presentMs;
        int at = count;
        while (at > 0 && frames[at - 1].workMs + frames[at - 1].presentMs < total) --at;
        if (at >= kSlowFramesKept) return;
        // In a full list the move starts at the last place, so the least slow frame is
        // overwritten.
        for (int i = std::min(count, kSlowFramesKept - 1); i > at; --i) frames[i] = frames[i - 1];
        frames[at] = frame;
        count = std::min(count + 1, kSlowFramesKept);
    }
};

struct FrameStats {
    bool on = false;
    Clock::time_point frameStart{};
    TimeHistogram work, present;
    TimeHistogram whole;  // work and present together: the frame's own time
    SlowestFrames slowest;
    MemoryUse memory;
    // Never null, since PrintFrameStats reads its first character; empty means that nothing was
    // noted.
    const char* presentingWay = "";
    long skippedDraws = 0;
    long framesNotTaken = 0;
    long catchUps = 0;
    SoundDelivery sound{};
    Clock::time_point loadingStart{};
    // Negative until the loading has been timed.
    double loadingMs = -1;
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
    // These sizes are unsigned, so should the parts add up to more than the peak, the remainder is
    // printed as 0 instead of wrapping round to a huge number.
    const size_t named = use.imagesMost + use.resampled + use.text + use.sounds + use.backBuffer + use.archiveIndex;
    std::fprintf(out,
                 "memory   peak resident %.1f MB: images %.1f, turned-draw cache %.1f, text %.1f, sounds %.1f, "
                 "back buffer %.1f, archive index %.1f, SDL, driver and the rest %.1f\n",
                 Megabytes(use.peakResident), Megabytes(use.imagesMost), Megabytes(use.resampled), Megabytes(use.text),
                 Megabytes(use.sounds), Megabytes(use.backBuffer), Megabytes(use.archiveIndex),
                 Megabytes(use.peakResident > named ? use.peakResident - named : 0));
}

void PrintTimes(std::FILE* out, const char* name, const TimeSummary& times) {
    std::fprintf(out, "%-8s median %7.2f ms   99th percentile %7.2f ms   max %7.2f ms\n", name, times.medianMs,
                 times.p99Ms, times.maxMs);
}

void PrintSlowestFrames(std::FILE* out, const FrameStatsSummary& summary) {
    for (int i = 0; i < summary.slowestCount; ++i) {
        const SlowFrame& frame = summary.slowest[i];
        std::fprintf(out, "slowest  frame %ld (%s): work %.2f ms, present %.2f ms\n", frame.frame, frame.scene,
                     frame.workMs, frame.presentMs);
    }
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
    // The clock is read after presenting, so the time since the frame's start includes it: 16 ms
    // in all with 3 ms of presenting leaves 13 ms of work.
    const double presentMs = LastPresentMilliseconds();
    RecordFrameTimes(MillisecondsSince(stats_->frameStart) - presentMs, presentMs, SceneName(loadingActive, SceneId));
}

// Loading takes precedence over the scene number. The names are literals, so the pointers kept in
// the slowest list stay valid.
const char* SceneName(bool loading, int scene) {
    if (loading) return "Loading";
    switch (scene) {
        case SCENE_LOGO: return "Logo";
        case SCENE_TITLE: return "Title";
        case SCENE_CONFIG: return "Config";
        case SCENE_BATTLE_SETUP: return "BattleSetup";
        case SCENE_BATTLE: return "Battle";
        case SCENE_MISSION_SELECT: return "MissionSelect";
        case SCENE_BRIEFING: return "Briefing";
        case SCENE_DEBRIEFING: return "Debriefing";
        case SCENE_HELP: return "Help";
        case SCENE_RECORD_BOARD: return "RecordBoard";
        default: return "?";
    }
}

void MarkLoadingQueued() {
    if (stats_->on) stats_->loadingStart = Clock::now();
}

void MarkLoadingDone() {
    // Only the first call counts; later ones find a time already stored. MarkLoadingQueued must
    // have run before, or the time would count from the clock's epoch.
    if (stats_->on && stats_->loadingMs < 0) stats_->loadingMs = MillisecondsSince(stats_->loadingStart);
}

// Taken at the end, while the window is still there.
void NoteMemoryUse() {
    if (!stats_->on) return;
    stats_->memory = PlatformMemoryUse();
    stats_->presentingWay = PresentingWay();
    stats_->skippedDraws = SkippedPictureDraws();
    stats_->framesNotTaken = FramesNotTakenByDisplay();
    stats_->catchUps = PictureCatchUps();
    stats_->sound = SoundDeliveryFigures();
}

void RecordFrameTimes(double workMs, double presentMs, const char* scene) {
    stats_->work.Add(workMs);
    stats_->present.Add(presentMs);
    stats_->whole.Add(workMs + presentMs);
    // Comes after the Adds, because the total they have just raised is this frame's number,
    // starting at 1. The list keeps the `scene` pointer, not the text, so the string must outlive
    // the statistics.
    stats_->slowest.Offer({stats_->work.total, scene, workMs, presentMs});
}

FrameStatsSummary SummariseFrameStats() {
    FrameStatsSummary summary;
    summary.frames = stats_->work.total;
    summary.work = stats_->work.Summary();
    summary.present = stats_->present.Summary();
    // Only the filled places are copied; the others keep their defaults, and slowestCount tells
    // how many are real.
    std::copy(stats_->slowest.frames, stats_->slowest.frames + stats_->slowest.count, summary.slowest);
    summary.slowestCount = stats_->slowest.count;
    summary.loadingMs = stats_->loadingMs;
    summary.skippedDraws = stats_->skippedDraws;
    summary.framesNotTaken = stats_->framesNotTaken;
    summary.catchUps = stats_->catchUps;
    return summary;
}

void PrintFrameStats(std::FILE* out) {
    const FrameStatsSummary summary = SummariseFrameStats();
    std::fprintf(out, "frames   %ld\n", summary.frames);
    PrintTimes(out, "work", summary.work);
    PrintTimes(out, "present", summary.present);
    // The summary has no field for whole frames, so their histogram is read directly.
    PrintTimes(out, "whole", stats_->whole.Summary());
    if (*stats_->presentingWay) std::fprintf(out, "shown    through %s\n", stats_->presentingWay);
    PrintSlowestFrames(out, summary);
    std::fprintf(out, "skipped  %ld draws of pictures not decoded yet\n", summary.skippedDraws);
    std::fprintf(out, "catch-up %ld pictures decoded for the frame that drew them, no worker having reached them\n",
                 summary.catchUps);
    std::fprintf(out, "display  %ld frames not taken, the display still busy with the one before\n",
                 summary.framesNotTaken);
    std::fprintf(out, "sound    %lld frames mixed late by the audio device, %lld dropped behind it, %lld left silent\n",
                 stats_->sound.mixedByDevice, stats_->sound.dropped, stats_->sound.silenced);
    std::fprintf(out, "clock origin: %.6f s monotonic\n", ClockOriginMonotonicSeconds());
    if (summary.loadingMs >= 0)
        std::fprintf(out, "loading  %.1f ms from the batch queued to nothing pending\n", summary.loadingMs);
    PrintMemoryUse(out);
}

// Turns the measuring off as well, as `on` goes back to false with everything else.
void ResetFrameStats() { *stats_ = FrameStats{}; }
