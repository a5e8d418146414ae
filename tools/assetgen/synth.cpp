/*
 * Generates single samples and then mixes and treats whole stereo buffers. Oscillators, filters
 * and the random generator carry state from call to call, so each voice needs its own and must
 * call it once per sample, in order. AddMono and AddReverb add to what their output already holds,
 * while Normalise, FadeOut and PingPongDelay change the buffer in place. Anything that adds signal
 * can raise the peak, so Normalise belongs after it.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

size_t SecondsToFrames(float seconds) {
    // Negative times count as zero, since a negative value would turn into a huge unsigned one.
    return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * kSampleRate));
}

// Note 69 is 440 Hz and every 12 notes double it, so note 81 is 880 Hz.
float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

uint32_t Rng::NextU32() {
    // An xorshift step: a state of zero would stay zero for good, so it must start as something
    // else.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// ---- Oscillator ----

float Oscillator::Advance(float hz) {
    // The cap of half a cycle per sample lets the single subtraction below wrap the phase. Saw and
    // Square read step_ after this call, so they must call Advance first.
    step_ = std::clamp(hz / kSampleRate, 0.0f, 0.5f);
    const float phase = phase_;
    phase_ += step_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return phase;
}

// Smooths the jump of a discontinuity at phase 0 over one sample either side.
static float PolyBlep(float t, float dt) {
    // At 0 Hz the step is zero, and this return avoids dividing by it.
    if (dt <= 0.0f) return 0.0f;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillator::Sine(float hz) { return std::sin(kTwoPi * Advance(hz)); }

float Oscillator::Triangle(float hz) {
    const float p = Advance(hz);
    // Runs from 1 at phase 0 down to -1 at 0.5 and back; having no jump, it needs no PolyBlep.
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

float Oscillator::Saw(float hz) {
    const float p = Advance(hz);
    // At phase 0 the bare ramp is -1 and PolyBlep is -1, so the result is 0, halfway through the
    // jump.
    return 2.0f * p - 1.0f - PolyBlep(p, step_);
}

float Oscillator::Square(float hz, float pulseWidth) {
    const float p = Advance(hz);
    float v = p < pulseWidth ? 1.0f : -1.0f;
    v += PolyBlep(p, step_);
    // Shifts the phase so that the falling edge lies at 0, where PolyBlep expects it: phase 0.1
    // with width 0.25 becomes 0.85.
    float q = p - pulseWidth;
    if (q < 0.0f) q += 1.0f;
    v -= PolyBlep(q, step_);
    return v;
}

// ---- Filters ----

void Svf::Set(float cutoffHz, float resonance) {
    // The tangent below shoots up towards half the sample rate, so the cutoff stops just short of
    // it.
    const float fc = std::clamp(cutoffHz, 10.0f, kSampleRate * 0.49f);
    const float g = std::tan(kPi * fc / kSampleRate);
    // k_ is the damping: 2 without resonance, 0.04 at the limit of 0.98, so it never reaches zero.
    k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void Svf::Tick(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both states are updated only after v1 and v2 are worked out, as those need the old values.
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
}

// ---- Envelopes ----

float Adsr(float t, float gate, float a, float d, float s, float r) {
    // The attack a is a duration, but d and r are time constants and must be above zero: d seconds
    // after the attack, 37% of the way down to s is still left.
    auto held = [&](float u) {
        if (u < a) return u / a;
        return s + (1.0f - s) * std::exp(-(u - a) / d);
    };
    if (t < 0.0f) return 0.0f;
    if (t < gate) return held(t);
    // Release starts from the level reached at the gate, so a note let go halfway through its
    // attack fades from 0.5 without a click.
    return held(gate) * std::exp(-(t - gate) / r);
}

// ---- Buffers ----

void AddMono(Stereo& out, const std::vector<float>& mono, size_t at, float gain, float pan) {
    // Constant-power pan.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
    // The square root of 2 makes the centre position unity gain on both sides; hard left gives
    // 1.41 and 0.
    const float gl = gain * std::cos(angle) * 1.41421356f;
    const float gr = gain * std::sin(angle) * 1.41421356f;
    // Also keeps the subtraction below from wrapping round.
    if (at >= out.Frames()) return;
    const size_t n = std::min(mono.size(), out.Frames() - at);
    for (size_t i = 0; i < n; ++i) {
        out.left[at + i] += mono[i] * gl;
        out.right[at + i] += mono[i] * gr;
    }
}

float Peak(const Stereo& s) {
    float peak = 0.0f;
    for (size_t i = 0; i < s.Frames(); ++i) peak = std::max({peak, std::fabs(s.left[i]), std::fabs(s.right[i])});
    return peak;
}

static void Scale(Stereo& s, float gain) {
    for (float& v : s.left) v *= gain;
    for (float& v : s.right) v *= gain;
}

void Normalise(Stereo& s, float peakDb) {
    const float peak = Peak(s);
    // A silent buffer stays as it is, as there is no peak to divide by.
    if (peak > 0.0f) Scale(s, DbToGain(peakDb) / peak);
}

void FadeOut(Stereo& s, float seconds) {
    const size_t n = std::min(SecondsToFrames(seconds), s.Frames());
    for (size_t i = 0; i < n; ++i) {
        // Counted back from the end, so the last frame becomes 0; with n = 4 the ones before it
        // get 0.25, 0.5 and 0.75.
        const float g = static_cast<float>(i) / static_cast<float>(n);
        const size_t at = s.Frames() - 1 - i;
        s.left[at] *= g;
        s.right[at] *= g;
    }
}

// ---- Reverb ----

namespace {

class Comb {
public:
    explicit Comb(size_t length) : buffer_(length, 0.0f) {}
    float Process(float x, float feedback, float damping) {
        const float out = buffer_[pos_];
        // A low-pass inside the loop: more damping makes high frequencies die away sooner with
        // each pass.
        store_ = out * (1.0f - damping) + store_ * damping;
        buffer_[pos_] = x + store_ * feedback;
        if (++pos_ == buffer_.size()) pos_ = 0;
        return out;
    }

private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
    float store_ = 0.0f;
};

class Allpass {
public:
    explicit Allpass(size_t length) : buffer_(length, 0.0f) {}
    float Process(float x) {
        const float delayed = buffer_[pos_];
        buffer_[pos_] = x + delayed * 0.5f;
        if (++pos_ == buffer_.size()) pos_ = 0;
        return delayed - x;
    }

private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
};

// One channel of the reverb; the right channel uses slightly longer lines so
// the two decorrelate into a wide image.
void ReverbChannel(const std::vector<float>& in, std::vector<float>& out, size_t spread, float roomSeconds,
                   float damping, float wet) {
    static constexpr size_t kComb[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr size_t kAllpass[] = {556, 441, 341, 225};
    std::vector<Comb> combs;
    for (size_t len : kComb) combs.emplace_back(len + spread);
    std::vector<Allpass> allpasses;
    for (size_t len : kAllpass) allpasses.emplace_back(len + spread);
    // Feedback that makes the mean comb decay by 60 dB in roomSeconds.
    const float meanDelay = 1375.0f / kSampleRate;
    // A room 100 mean delays long gives 10^(-0.03), about 0.93 per pass, which reaches a
    // thousandth after 100 passes.
    const float feedback = std::pow(10.0f, -3.0f * meanDelay / std::max(roomSeconds, 0.05f));
    const float inputGain = 0.015f * wet;
    // Stops with the input, so a tail is heard only as far as the input has silence at its end.
    for (size_t i = 0; i < in.size(); ++i) {
        const float x = in[i] * inputGain;
        float acc = 0.0f;
        for (Comb& c : combs) acc += c.Process(x, feedback, damping);
        for (Allpass& a : allpasses) acc = a.Process(acc);
        out[i] += acc;
    }
}

}  // namespace

void AddReverb(const Stereo& input, Stereo& output, float roomSeconds, float damping, float wet) {
    ReverbChannel(input.left, output.left, 0, roomSeconds, damping, wet);
    // The 23 extra samples per line are what sets the right channel apart.
    ReverbChannel(input.right, output.right, 23, roomSeconds, damping, wet);
}

void PingPongDelay(Stereo& s, float delaySeconds, float feedback, float wet) {
    // At least one frame, so that an echo reads only entries already computed.
    const size_t d = std::max<size_t>(1, SecondsToFrames(delaySeconds));
    std::vector<float> echoL(s.Frames(), 0.0f), echoR(s.Frames(), 0.0f);
    for (size_t i = d; i < s.Frames(); ++i) {
        // Each echo crosses to the other side, so repeats bounce left and right.
        echoL[i] = s.right[i - d] * 0.5f + s.left[i - d] * 0.2f + echoR[i - d] * feedback;
        echoR[i] = s.left[i - d] * 0.5f + s.right[i - d] * 0.2f + echoL[i - d] * feedback;
    }
    // The echoes are mixed in after the first loop has finished, so it reads the dry signal
    // throughout.
    for (size_t i = 0; i < s.Frames(); ++i) {
        s.left[i] += echoL[i] * wet;
        s.right[i] += echoR[i] * wet;
    }
}
