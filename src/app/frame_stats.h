// Frame statistics for `osterwyn --stats`: how long each frame's work (update
// and drawing) and its presenting took in real time, summarised on exit.
// Kept as fixed histograms, so a long session allocates nothing per frame.
#pragma once

#include <cstdio>

struct TimeSummary {
    double medianMs = 0, p99Ms = 0, maxMs = 0;
};

struct FrameStatsSummary {
    long frames = 0;
    TimeSummary work;
    TimeSummary present;
};

void EnableFrameStats(bool on);
bool FrameStatsOn();
// Called by the main loop: at the frame's start and after its FlipScreen.
void MarkFrameStart();
void MarkFrameEnd();
// Called before the platform ends, while everything is still loaded.
void NoteMemoryUse();
// For tests: one frame with the given times.
void RecordFrameTimes(double workMs, double presentMs);
FrameStatsSummary SummariseFrameStats();
void PrintFrameStats(std::FILE* out);
void ResetFrameStats();
