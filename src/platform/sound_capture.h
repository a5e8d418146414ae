// Everything the mixer makes, for a headless driver that keeps the run's
// sound (osterwyn-replay --audio). With a sink set, a headless run mixes as a
// window does; the sink then gets every stretch in order, interleaved stereo
// float at 44.1 kHz, its first frame being the game's clock 0 (a sound started
// at the clock's T ms comes out of the limiter PeakLimiter::kDelayFrames after
// frame T x 44.1).
#pragma once

#include <functional>

using SoundSink = std::function<void(const float* stereo, int frames)>;
// Set before the run starts; an empty sink stops. Called on the game's thread.
void SetSoundSink(SoundSink sink);
