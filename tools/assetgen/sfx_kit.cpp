/*
 * Turns tone and noise layer descriptions into samples mixed into the caller's stereo buffer. Both
 * layer renderers get their length from the same helper, then read sweep and envelope in seconds
 * since the layer's own start, not the buffer's. Layers add to what is there, so an effect stacks
 * them in one buffer, and a layer is cut where that buffer ends. Clicks and chimes are presets
 * over these two renderers.
 */
#include "sfx_kit.h"

#include <algorithm>
#include <cmath>

// Decay must be above zero, as it divides. An attack of zero just skips the rise, so the level
// starts at 1.
float Envelope::Level(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0f;
    return std::exp(-(t - attack - hold) / decay);
}

// After one glide 37% of the gap is left: 2600 toward 650 Hz with glide 0.045 passes about 1367 Hz
// at 0.045 s.
float Sweep::At(float t) const { return endHz + (startHz - endHz) * std::exp(-t / glide); }

namespace {

// Frames a layer lasts before its envelope is inaudible (-80 dB).
size_t LayerFrames(const Stereo& out, float start, const Envelope& env) {
    const size_t first = SecondsToFrames(start);
    // Keeps the unsigned subtraction below from wrapping when a layer starts past the buffer's
    // end.
    if (first >= out.Frames()) return 0;
    // exp(-9.2) is about 0.0001, which is the -80 dB.
    const size_t span = SecondsToFrames(env.attack + env.hold + env.decay * 9.2f);
    return std::min(span, out.Frames() - first);
}

float Oscillate(Oscillator& osc, Wave wave, float hz) {
    switch (wave) {
        case Wave::Sine: return osc.Sine(hz);
        case Wave::Triangle: return osc.Triangle(hz);
        case Wave::Saw: return osc.Saw(hz);
        case Wave::Square: return osc.Square(hz);
    }
    return 0.0f;
}

float Filter(Svf& f, Pass pass, float x) {
    switch (pass) {
        case Pass::Low: return f.Low(x);
        case Pass::Band: return f.Band(x);
        case Pass::High: return f.High(x);
    }
    return x;
}

}  // namespace

void AddTone(Stereo& out, const ToneLayer& layer) {
    const size_t first = SecondsToFrames(layer.start);
    const size_t n = LayerFrames(out, layer.start, layer.env);
    std::vector<float> mono(n);
    Oscillator osc, vibrato, tremolo;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float hz = layer.pitch.At(t);
        // Depth is in semitones, so dividing by 12 gives octaves: 0.7 semitones scales the pitch
        // by up to about 1.04.
        if (layer.vibratoDepth != 0.0f) hz *= std::exp2(vibrato.Sine(layer.vibratoHz) * layer.vibratoDepth / 12.0f);
        float v = Oscillate(osc, layer.wave, hz) * layer.env.Level(t);
        if (layer.tremoloHz > 0.0f) v *= 0.5f + 0.5f * tremolo.Sine(layer.tremoloHz);
        mono[i] = v;
    }
    AddMono(out, mono, first, layer.gain, layer.pan);
}

void AddNoise(Stereo& out, const NoiseLayer& layer) {
    const size_t first = SecondsToFrames(layer.start);
    const size_t n = LayerFrames(out, layer.start, layer.env);
    // With equal seeds both generators would give the same noise, and width would change nothing.
    Rng shared(layer.seed), own(layer.seed + 7919);
    Svf left, right;
    // Equal-power pan: the centre gives each side a factor of 1, hard left gives 1.41 and 0.
    const float angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
    const float gl = layer.gain * std::cos(angle) * 1.41421356f;
    const float gr = layer.gain * std::sin(angle) * 1.41421356f;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Retuning every few samples is inaudible and keeps long layers cheap.
        if (i % 8 == 0) {
            // The first frame lands here too, so both filters are tuned before they see a sample.
            const float hz = layer.cutoff.At(t);
            left.Set(hz, layer.resonance);
            right.Set(hz, layer.resonance);
        }
        const float a = shared.Noise();
        const float b = own.Noise();
        const float e = layer.env.Level(t);
        // The indexing is unchecked; the length from LayerFrames is what keeps first + i inside
        // the buffer.
        out.left[first + i] += Filter(left, layer.pass, a) * e * gl;
        out.right[first + i] += Filter(right, layer.pass, a + (b - a) * layer.width) * e * gr;
    }
}

void AddClick(Stereo& out, float start, float brightHz, float gain, uint64_t seed) {
    NoiseLayer tick;
    tick.start = start;
    tick.pass = Pass::Band;
    tick.cutoff = {brightHz, brightHz, 1.0f};
    tick.resonance = 0.6f;
    tick.env = {0.0005f, 0.0f, 0.006f};
    tick.gain = gain * 2.0f;
    tick.width = 0.2f;
    tick.seed = seed;
    AddNoise(out, tick);

    ToneLayer knock;
    knock.start = start;
    knock.wave = Wave::Triangle;
    knock.pitch = {brightHz * 0.35f, brightHz * 0.25f, 0.01f};
    knock.env = {0.0005f, 0.0f, 0.012f};
    knock.gain = gain * 0.5f;
    AddTone(out, knock);
}

// A short run of bell-like notes, each a sine with a quieter octave above.
void AddChime(Stereo& out, float start, const std::vector<float>& notes, float step, float decay, float gain) {
    for (size_t i = 0; i < notes.size(); ++i) {
        for (int octave = 0; octave < 2; ++octave) {
            ToneLayer bell;
            bell.start = start + step * static_cast<float>(i);
            bell.wave = octave == 0 ? Wave::Triangle : Wave::Sine;
            bell.pitch.startHz = bell.pitch.endHz = MidiToHz(notes[i] + 12.0f * octave);
            bell.env = {0.002f, 0.0f, decay};
            bell.gain = gain * (octave == 0 ? 1.0f : 0.35f);
            // Notes 0, 1, 2 and 3 sit at -0.25, 0, 0.25 and 0.5.
            bell.pan = (static_cast<float>(i) - 1.0f) * 0.25f;
            AddTone(out, bell);
        }
    }
}
