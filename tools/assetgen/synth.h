// Small sound-synthesis kit for the generated effects and music: seeded noise,
// band-limited oscillators, envelopes, filters, a reverb and buffer helpers.
// Everything is deterministic: no clock, no global random state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

struct Stereo {
    std::vector<float> left, right;

    Stereo() = default;
    explicit Stereo(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t Frames() const { return left.size(); }
    void Resize(size_t frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
};

size_t SecondsToFrames(float seconds);
float MidiToHz(float note);
float DbToGain(float db);

// xorshift64*: same sequence on every platform for the same seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t NextU32();
    float Unit() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }  // 0..1
    float Noise() { return Unit() * 2.0f - 1.0f; }                                      // -1..1

private:
    uint64_t state_;
};

// Phase accumulator with PolyBLEP-corrected saw and square to keep aliasing down.
class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : phase_(phase) {}
    float Sine(float hz);
    float Triangle(float hz);
    float Saw(float hz);
    float Square(float hz, float pulseWidth = 0.5f);

private:
    float Advance(float hz);  // returns the phase before stepping, in 0..1
    float phase_;
    float step_ = 0.0f;
};

// Zero-delay-feedback state-variable filter; stable under fast cutoff sweeps.
class Svf {
public:
    void Set(float cutoffHz, float resonance);  // resonance 0 (none) .. ~0.95
    float Low(float x) {
        Tick(x);
        return low_;
    }
    float Band(float x) {
        Tick(x);
        return band_;
    }
    float High(float x) {
        Tick(x);
        return high_;
    }

private:
    void Tick(float x);
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 2;
    float ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0, high_ = 0;
};

// Attack, decay to sustain, release after the gate; times in seconds, decay
// and release as exponential time constants.
float Adsr(float t, float gate, float a, float d, float s, float r);

// Buffer helpers.
void AddMono(Stereo& out, const std::vector<float>& mono, size_t at, float gain, float pan);  // pan -1..1
float Peak(const Stereo& s);
void Normalise(Stereo& s, float peakDb);
void FadeOut(Stereo& s, float seconds);

// Schroeder/Freeverb-style reverb; adds a wet signal of `input` into `output`.
void AddReverb(const Stereo& input, Stereo& output, float roomSeconds, float damping, float wet);
// Stereo echo with cross feedback, in place.
void PingPongDelay(Stereo& s, float delaySeconds, float feedback, float wet);
