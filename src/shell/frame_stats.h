// Frame statistics for `osterwyn --stats`: how long each frame's work (update
// and drawing) and its presenting took in real time, summarised on exit, with
// the five slowest frames named (so that a player's report finds a hitch) and
// the loading work. Kept as fixed histograms and a fixed list, so a long
// session allocates nothing per frame.
#pragma once

#include <cstdio>

struct TimeSummary {
    double medianMs = 0, p99Ms = 0, maxMs = 0;
};

struct SlowFrame {
    long frame = 0;          // counted from 1
    const char* scene = "";  // what the frame ran ("Battle", "Loading", ...)
    double workMs = 0, presentMs = 0;
};

constexpr int kSlowFramesKept = 5;

struct FrameStatsSummary {
    long frames = 0;
    TimeSummary work;
    TimeSummary present;
    SlowFrame slowest[kSlowFramesKept];  // the slowest first (work and presenting together)
    int slowestCount = 0;
    double loadingMs = -1;    // the background batch, queued to nothing pending; -1: none
    long skippedDraws = 0;    // pictures left out of a frame, their pixels not decoded yet
    long catchUps = 0;        // pictures decoded for the frame that drew them
    long framesNotTaken = 0;  // frames the display was too busy to take
};

void EnableFrameStats(bool on);
bool FrameStatsOn();
// Called by the main loop: at the frame's start and after its FlipScreen.
void MarkFrameStart();
void MarkFrameEnd();
// Called by the loading: when the background batch is queued, and on the
// loading screen's first frame with nothing pending.
void MarkLoadingQueued();
void MarkLoadingDone();
// Called before the platform ends, while everything is still loaded: the
// memory by part, the draws skipped and the pictures caught up.
void NoteMemoryUse();
// For tests: one frame with the given times.
void RecordFrameTimes(double workMs, double presentMs, const char* scene = "");
// The scene a frame ran, as --stats names it.
const char* SceneName(bool loading, int scene);
FrameStatsSummary SummariseFrameStats();
void PrintFrameStats(std::FILE* out);
void ResetFrameStats();
