// A few long-lived helper threads that run the parts of one job together
// with the calling thread: the headless renderer's drawing, split by rows.
#pragma once

#include <functional>

// How many parts the machine runs at once (at least 1, at most 4).
int AvailableParts();

// Runs job(0) on the calling thread and job(1) .. job(parts - 1) on helper
// threads, and returns when every part has finished.
void RunInParts(int parts, const std::function<void(int part)>& job);
