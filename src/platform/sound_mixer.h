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

// Keeps the mix, and the peaks between its samples, below its ceiling
// (-2.5 dBFS: with what the estimate of the peaks between samples misses, the
// true peak stays under -1 dBTP). It looks a window
// ahead: the frames come out kDelayFrames late, and the gain of both channels
// glides down over the window before a loud peak, so that the peak is never
// cut hard, and comes back over a tenth of a second after it. Below the
// ceiling it changes nothing but the delay. It keeps its state from one run
// of frames to the next, so the mix can be limited a block at a time.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.7499f;  // -2.5 dBFS
    static constexpr int kWindow = 64;          // frames the gain takes to glide down (1.5 ms)
    // A frame's need is known two frames after it (the peak between it and
    // the next needs the one after that too); the need is held over the
    // glide and those two, and the output waits until the glide is done.
    static constexpr int kHold = kWindow + 2;
    static constexpr int kDelayFrames = kWindow + 1;

    void Process(float* stereo, int frames);
    float Gain() const { return gain_; }

private:
    float Limit(float left, float right, float& outLeft, float& outRight);
    float RequiredGain() const;

    float recent_[4][2] = {};     // the newest input frames, for the peaks between them
    float required_[kHold] = {};  // the gain each recent frame needs (filled with 1)
    float held_[kWindow] = {};    // the held and released gains the output's gain averages
    float delayed_[kDelayFrames][2] = {};
    float released_ = 1.0f;
    float gain_ = 1.0f;
    int requiredAt_ = 0;
    int heldAt_ = 0;
    int delayedAt_ = 0;
    bool started_ = false;
};
