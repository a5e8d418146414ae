// The mixer's arithmetic: volume curve, fixed-point positions, resampling
// sums and the output limiter. Pure functions, shared by the audio callback
// and by the clock that moves voices along when there is no audio device.
#pragma once

#include <cstdint>

// Source positions and steps are frames in 32.32 fixed point, so that every
// run, with or without a device, advances voices identically.
using MixPosition = uint64_t;
constexpr int kMixFractionBits = 32;
constexpr int kMixRate = 44100;  // the rate we ask the audio device for

// 0 is silence. The settings' volumes reach the mixer as group x master / 100
// (0..250), and the settings screen moves them in steps of 12.5 at the usual
// master: over those steps, from 12 up to 125, each step is the same number
// of decibels, with the defaults (62) at a normal listening level for our
// sounds. Above 125 (a master raised past its default) the level rises more
// slowly, into the limiter; below 12 it falls steeply towards silence.
float VolumeToGain(int volume);

// How far a source of sourceRate moves per output frame at outputRate.
MixPosition MixStep(int sourceRate, int outputRate);

// A run of interleaved 16-bit frames (1 or 2 channels); full scale is 32768.
struct PcmView {
    const int16_t* samples;
    uint32_t frames;
    int channels;
};

// Adds the source, times gain, into interleaved stereo output, stepping
// position by step per output frame and interpolating linearly between
// frames. nextFrame is the frame that follows the view (a loop's first frame,
// silence), or nullptr when it is not known yet. Stops early when the
// position leaves the view, or needs nextFrame and has none; returns the
// output frames written.
int MixResampled(float* stereoOut, int outFrames, const PcmView& source, const int16_t* nextFrame,
                 MixPosition& position, MixPosition step, float gain);

// Keeps the mix below its ceiling (-1.5 dBFS, so that even the peaks between
// samples stay under -1 dBFS): a frame louder than the ceiling turns the gain
// of both channels down at once, and the gain comes back over a tenth of a
// second. Below the ceiling it changes nothing. It remembers its gain from
// one run of frames to the next.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.8414f;  // -1.5 dBFS
    void Process(float* stereo, int frames);
    float Gain() const { return gain_; }

private:
    float gain_ = 1.0f;
};
