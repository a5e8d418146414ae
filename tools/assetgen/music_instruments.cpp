// The band's instruments. Drums reuse the effect layers; pitched parts are
// subtractive voices with an amplitude and a filter envelope.
#include <cmath>

#include "music.h"

namespace {

constexpr float kReleaseTail = 6.0f;  // release time constants rendered after the gate (-52 dB)

// The click scales with velocity just as the body does, so a soft hit keeps the same balance
// between the two. No seed is passed in, so the click keeps the layer's default one wherever the
// hit falls.
void Kick(Stereo& bus, float at, float velocity) {
    ToneLayer body;
    body.start = at;
    body.pitch = {170.0f, 47.0f, 0.03f};
    body.env = {0.001f, 0.01f, 0.2f};
    body.gain = velocity;
    AddTone(bus, body);
    NoiseLayer click;
    click.start = at;
    click.cutoff = {3000.0f, 3000.0f, 1.0f};
    click.env = {0.0003f, 0.0f, 0.004f};
    click.gain = 0.5f * velocity;
    click.width = 0.0f;
    AddNoise(bus, click);
}

void Snare(Stereo& bus, float at, float velocity, uint64_t seed) {
    ToneLayer shell;
    shell.start = at;
    shell.wave = Wave::Triangle;
    shell.pitch = {240.0f, 185.0f, 0.02f};
    shell.env = {0.001f, 0.0f, 0.05f};
    shell.gain = 0.6f * velocity;
    AddTone(bus, shell);
    NoiseLayer wires;
    wires.start = at;
    wires.pass = Pass::High;
    wires.cutoff = {1400.0f, 1400.0f, 1.0f};
    wires.env = {0.001f, 0.0f, 0.11f};
    wires.gain = velocity;
    wires.width = 0.3f;
    wires.seed = seed;
    AddNoise(bus, wires);
}

// Serves both hats: PlayNote passes a decay of 0.03 for the closed one and 0.2 for the open one,
// and nothing else in the sound differs but the seed.
void Hat(Stereo& bus, float at, float velocity, float decay, uint64_t seed) {
    NoiseLayer metal;
    metal.start = at;
    metal.pass = Pass::High;
    metal.cutoff = {7500.0f, 7500.0f, 1.0f};
    metal.env = {0.0005f, 0.0f, decay};
    metal.gain = velocity;
    metal.width = 0.4f;
    metal.seed = seed;
    AddNoise(bus, metal);
}

// A deep war drum, tuned by the note.
void Tom(Stereo& bus, float at, float velocity, int pitch, uint64_t seed) {
    // The drum's pitch is worked out from the note, with the first pitch value 1.6 times the
    // second. In standard tuning note 45 is 110 Hz, which gives 176 and 110.
    const float hz = MidiToHz(static_cast<float>(pitch));
    ToneLayer head;
    head.start = at;
    head.pitch = {hz * 1.6f, hz, 0.04f};
    head.env = {0.002f, 0.0f, 0.28f};
    head.gain = velocity;
    AddTone(bus, head);
    NoiseLayer skin;
    skin.start = at;
    skin.cutoff = {900.0f, 300.0f, 0.05f};
    skin.env = {0.001f, 0.0f, 0.06f};
    skin.gain = 0.8f * velocity;
    skin.seed = seed;
    AddNoise(bus, skin);
}

// Times are in seconds and sustain is a level. The constants below fill the fields by position, so
// a field added or moved here shifts their values.
struct VoiceShape {
    float attack, decay, sustain, release;  // amplitude
    float cutoff, cutoffEnv, cutoffDecay;   // filter: base + env x exp(-t / decay), Hz
    float resonance;
};

// At full velocity the filter starts at 160 + 1500 = 1660 Hz and sinks towards 160; after 0.12 s
// it is near 712 Hz.
constexpr VoiceShape kBass{0.004f, 0.25f, 0.7f, 0.05f, 160.0f, 1500.0f, 0.12f, 0.3f};
constexpr VoiceShape kPad{0.45f, 1.2f, 0.8f, 0.35f, 1500.0f, 600.0f, 1.0f, 0.1f};
constexpr VoiceShape kArp{0.002f, 0.12f, 0.25f, 0.08f, 500.0f, 3800.0f, 0.07f, 0.35f};
constexpr VoiceShape kLead{0.012f, 0.3f, 0.75f, 0.12f, 2400.0f, 1800.0f, 0.2f, 0.2f};

// One oscillator stack through a filter into one channel.
struct Layer {
    float detune;  // semitones
    float pan;
};

using Wavefn = float (*)(Oscillator&, Oscillator&, float hz);

// The sine runs an octave below the saw to give the note weight.
float BassWave(Oscillator& a, Oscillator& b, float hz) { return 0.7f * a.Saw(hz) + 0.6f * b.Sine(hz * 0.5f); }
float PadWave(Oscillator& a, Oscillator& b, float hz) { return a.Saw(hz) + 0.3f * b.Saw(hz * 2.0f); }
float ArpWave(Oscillator& a, Oscillator& b, float hz) { return 0.6f * a.Saw(hz) + 0.4f * b.Square(hz, 0.3f); }
float LeadWave(Oscillator& a, Oscillator& b, float hz) { return 0.6f * a.Saw(hz) + 0.5f * b.Square(hz * 0.5f, 0.4f); }

// Renders each layer into its own mono buffer, then pans that onto the bus, so the layers share
// nothing but the note and its envelope settings.
void SynthVoice(Stereo& bus, const NoteEvent& note, size_t startFrame, float stepSeconds, const VoiceShape& shape,
                Wavefn wave, const std::vector<Layer>& layers, float vibratoDepth) {
    // Steps become seconds here: at 132 BPM a step is about 0.114 s, so a four-step note is held
    // for 0.45 s.
    const float gate = note.length * stepSeconds;
    // The buffer runs past the gate to hold the release. The pad's is the longest, 0.35 x 6 = 2.1
    // s.
    const size_t frames = SecondsToFrames(gate + shape.release * kReleaseTail);
    const float baseHz = MidiToHz(static_cast<float>(note.pitch));
    // Sharing the level among the layers keeps a three-layer pad from being three times as loud as
    // a single voice.
    const float gain = note.velocity / static_cast<float>(layers.size());
    // The level the release falls from, worked out once instead of every sample.
    const float releaseFrom = Adsr(gate, gate, shape.attack, shape.decay, shape.sustain, shape.release);
    for (const Layer& layer : layers) {
        // Start phases differ per layer so the stack does not sum to a spike.
        Oscillator a(0.37f * (layer.detune + 1.0f)), b(0.11f), vibrato;
        // Declared inside the loop, like the oscillators, so no layer starts with filter state
        // left by the one before.
        Svf filter;
        std::vector<float> mono(frames);
        // Twelve semitones double the frequency; a detune of 0.12 raises 440 Hz to about 443 Hz.
        const float hz = baseHz * std::exp2(layer.detune / 12.0f);
        for (size_t i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            // The cutoff moves slowly enough to be refreshed every 16 samples. Frame 0 passes the
            // test, so the filter is set before its first use.
            if (i % 16 == 0) {
                // Velocity scales only the envelope part, so softer notes are duller as well as
                // quieter, but never fall below the base cutoff.
                filter.Set(shape.cutoff + shape.cutoffEnv * note.velocity * std::exp(-t / shape.cutoffDecay),
                           shape.resonance);
            }
            float bent = hz;
            if (vibratoDepth > 0.0f) {
                // Vibrato eases in so short notes stay straight.
                const float depth = vibratoDepth * std::fmin(1.0f, std::fmax(0.0f, (t - 0.15f) * 3.0f));
                // The depth is zero until 0.15 s and full by about 0.48 s. The lead's 0.25
                // semitones then bend the pitch by about 1.5% each way.
                bent *= std::exp2(vibrato.Sine(5.5f) * depth / 12.0f);
            }
            const float v = wave(a, b, bent);
            // At the gate the exponential is 1, so the release takes over without a jump, even
            // when a short note ends in mid-attack or mid-decay.
            const float level = t < gate ? Adsr(t, gate, shape.attack, shape.decay, shape.sustain, shape.release)
                                         : releaseFrom * std::exp(-(t - gate) / shape.release);
            mono[i] = filter.Low(v) * level;
        }
        AddMono(bus, mono, startFrame, gain, layer.pan);
    }
}

}  // namespace

// Drums take their start in seconds and ignore the note's length; pitched parts take the frame
// itself and use the length. Both add to the bus, so notes can overlap.
void PlayNote(Stereo& bus, const NoteEvent& note, size_t startFrame, float stepSeconds) {
    const float at = static_cast<float>(startFrame) / kSampleRate;
    // Built from position and part, so repeated hits get differing noise while rendering the same
    // score again gives the same samples.
    const uint64_t seed = static_cast<uint64_t>(startFrame) * 31 + static_cast<uint64_t>(note.part);
    switch (note.part) {
        case Part::Kick: Kick(bus, at, note.velocity); break;
        case Part::Snare: Snare(bus, at, note.velocity, seed); break;
        case Part::Hat: Hat(bus, at, note.velocity, 0.03f, seed); break;
        case Part::OpenHat: Hat(bus, at, note.velocity, 0.2f, seed); break;
        case Part::Tom: Tom(bus, at, note.velocity, note.pitch, seed); break;
        case Part::Bass: SynthVoice(bus, note, startFrame, stepSeconds, kBass, BassWave, {{0.0f, 0.0f}}, 0.0f); break;
        // Three copies, detuned slightly apart and panned left, centre and right, make the pad
        // wide.
        case Part::Pad:
            SynthVoice(bus, note, startFrame, stepSeconds, kPad, PadWave,
                       {{-0.12f, -0.7f}, {0.0f, 0.0f}, {0.12f, 0.7f}}, 0.0f);
            break;
        case Part::Arp: SynthVoice(bus, note, startFrame, stepSeconds, kArp, ArpWave, {{0.0f, 0.0f}}, 0.0f); break;
        case Part::Lead:
            SynthVoice(bus, note, startFrame, stepSeconds, kLead, LeadWave, {{-0.07f, -0.3f}, {0.07f, 0.3f}}, 0.25f);
            break;
        // Not an instrument but the number of parts; listed so the switch names it, and it plays
        // nothing.
        case Part::Count: break;
    }
}
