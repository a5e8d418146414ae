// Background loading. While async loading is on, a load hands its decoding to
// a worker thread and its finishing (texture creation, table update) to the
// main thread; the handle is valid at once. Headless runs finish a fixed
// number of loads per presented frame, in submission order.
#pragma once

#include <functional>

bool AsyncLoadingOn();
// Whether decoding runs on worker threads: in the real window, ahead of need
// (a frame catches up on a picture no worker has reached). Headless runs decode on the main thread at
// fixed moments (loads with presented frames, a picture at the first draw
// that needs its pixels), so that every run loads alike.
bool DecodesOnWorkers();
// Headless: the loads finished with each presented frame.
void SetLoadsPerFrame(int loads);
// Whether queued loads are still unfinished (the platform's own question; the
// game asks PendingLoads).
bool LoadsWaiting();
// decode runs on the worker (or at once when loading is synchronous);
// finish runs afterwards on the main thread.
void SubmitLoad(std::function<void()> decode, std::function<void()> finish);
// Real window: finishes what is ready; called by FlipScreen and
// ProcessMessages. Headless runs' loads advance only with presented frames.
void PumpLoads();
// Headless: decodes and finishes the next loadsPerFrame loads. Called by FlipScreen.
void FinishLoadsForFrame();
