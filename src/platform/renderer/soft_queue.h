// Headless image draws wait in a queue and are drawn together when the
// picture is next needed (SDL draws over it, the frame is presented, an
// image goes away), a strip of rows at a time on several threads at once.
// The pixels come out the same as drawing each one straight away.
#pragma once

#include "platform/renderer/soft_blit.h"
#include "platform/renderer/soft_copy.h"

void QueueSoftDraw(const SoftFill& fill);
void QueueSoftDraw(const SoftCopy& copy);
void QueueSoftDraw(const SoftBlit& blit);

// Draws everything queued into the offscreen surface, in order.
void RunSoftQueue();
// Forgets what is queued (the surface or the images are going away).
void DiscardSoftQueue();

// How many threads share the drawing (1..4; default: as many as the machine runs at once).
void SetSoftDrawThreads(int threads);
int SoftDrawThreads();
