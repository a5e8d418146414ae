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

// 0 is silence, 255 full level; equal steps are equal steps in decibels.
float VolumeToGain(int volume);

// How far a source of sourceRate moves per output frame at outputRate.
MixPosition MixStep(int sourceRate, int outputRate);
// Moves a position on by the given time at the given rate, exactly: the part
// of a frame below a thousandth is carried in remainder (thousandths of a
// frame), so many short steps add up to the same as one long one.
void AdvanceByTime(MixPosition& position, uint32_t& remainder, int milliseconds, int rate);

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

// Bends peaks above a knee smoothly towards full scale, so that many loud
// voices at once never wrap or clip hard.
void SoftLimit(float* samples, int count);
