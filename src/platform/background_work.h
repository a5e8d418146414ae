// Work done ahead of need on one thread of lowered priority, so that it takes
// only what the frames leave of the processors: tasks run one at a time, in
// the order given. Platform-internal.
#pragma once

#include <functional>

void RunInBackground(std::function<void()> task);
// Waits for the task running now, if any, and drops those not started.
void StopBackgroundWork();
