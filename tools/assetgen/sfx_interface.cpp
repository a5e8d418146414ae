// Menu and loading-screen cues, and the crystal sounds of the position skill.
#include <cmath>

#include "sfx_kit.h"

namespace {

// A clean electronic blip: a sine with a faint edge of noise for presence.
void AddBlip(Stereo& out, float start, float hz, float decay, float gain) {
    ToneLayer tone;
    tone.start = start;
    tone.pitch = {hz * 1.02f, hz, 0.01f};
    tone.env = {0.001f, 0.0f, decay};
    tone.gain = gain;
    AddTone(out, tone);
    NoiseLayer edge;
    edge.start = start;
    edge.pass = Pass::High;
    edge.cutoff = {6000.0f, 6000.0f, 1.0f};
    edge.env = {0.0005f, 0.0f, 0.004f};
    edge.gain = gain * 0.4f;
    edge.width = 0.0f;
    edge.seed = static_cast<uint64_t>(hz);
    AddNoise(out, edge);
}

// Hovering over a menu entry.
Stereo RenderHover() {
    Stereo out(SecondsToFrames(0.12f));
    AddBlip(out, 0.0f, 1760.0f, 0.025f, 0.8f);
    return out;
}

// Confirming: two rising tones over a soft swoosh.
Stereo RenderConfirm() {
    Stereo out(SecondsToFrames(0.5f));
    AddBlip(out, 0.0f, MidiToHz(81.0f), 0.06f, 0.7f);
    AddBlip(out, 0.07f, MidiToHz(88.0f), 0.14f, 0.8f);
    NoiseLayer swoosh;
    swoosh.pass = Pass::Band;
    swoosh.cutoff = {1500.0f, 6000.0f, 0.1f};
    swoosh.resonance = 0.4f;
    swoosh.env = {0.04f, 0.0f, 0.08f};
    swoosh.gain = 0.25f;
    swoosh.seed = 201;
    AddNoise(out, swoosh);
    FadeOut(out, 0.05f);
    return out;
}

// Going back: the confirm tones falling, a little softer.
Stereo RenderBack() {
    Stereo out(SecondsToFrames(0.4f));
    AddBlip(out, 0.0f, MidiToHz(86.0f), 0.05f, 0.6f);
    AddBlip(out, 0.06f, MidiToHz(79.0f), 0.12f, 0.7f);
    FadeOut(out, 0.05f);
    return out;
}

// A struck glass body: inharmonic partials (ratios of a free plate) ringing
// at different rates.
void AddCrystal(Stereo& out, float start, float baseHz, float decay, float gain) {
    static constexpr float kRatios[] = {1.0f, 2.32f, 4.25f, 6.63f, 9.38f};
    for (int i = 0; i < 5; ++i) {
        ToneLayer partial;
        partial.start = start;
        partial.pitch.startHz = partial.pitch.endHz = baseHz * kRatios[i];
        partial.env = {0.001f, 0.0f, decay / (1.0f + 0.6f * i)};
        partial.gain = gain / (1.0f + 0.8f * i);
        partial.pan = (i % 2 == 0 ? -0.3f : 0.3f);
        AddTone(out, partial);
    }
}

// The skill: glass shattering into a ringing crystal.
Stereo RenderGlass() {
    Stereo out(SecondsToFrames(1.6f));
    NoiseLayer shatter;
    shatter.pass = Pass::High;
    shatter.cutoff = {3000.0f, 5000.0f, 0.1f};
    shatter.env = {0.001f, 0.02f, 0.09f};
    shatter.gain = 0.7f;
    shatter.width = 0.9f;
    shatter.seed = 401;
    AddNoise(out, shatter);
    AddCrystal(out, 0.0f, 1320.0f, 0.5f, 0.6f);
    // Shards tinkling down, spread left and right.
    Rng rng(402);
    for (int i = 0; i < 14; ++i) {
        ToneLayer shard;
        shard.start = 0.02f + 0.45f * rng.Unit() * rng.Unit();
        shard.pitch.startHz = shard.pitch.endHz = 3000.0f + 5000.0f * rng.Unit();
        shard.env = {0.0005f, 0.0f, 0.03f + 0.05f * rng.Unit()};
        shard.gain = 0.12f + 0.12f * rng.Unit();
        shard.pan = rng.Noise() * 0.8f;
        AddTone(out, shard);
    }
    Stereo dry = out;
    AddReverb(dry, out, 1.2f, 0.3f, 0.6f);
    FadeOut(out, 0.2f);
    return out;
}

// The skill ending: the crystal dulling as its energy falls away.
Stereo RenderReglass() {
    Stereo out(SecondsToFrames(1.2f));
    AddCrystal(out, 0.0f, 990.0f, 0.35f, 0.5f);
    ToneLayer fall;
    fall.wave = Wave::Triangle;
    fall.pitch = {1400.0f, 180.0f, 0.3f};
    fall.env = {0.01f, 0.1f, 0.25f};
    fall.gain = 0.35f;
    fall.vibratoHz = 9.0f;
    fall.vibratoDepth = 0.3f;
    AddTone(out, fall);
    Stereo dry = out;
    AddReverb(dry, out, 0.9f, 0.4f, 0.5f);
    FadeOut(out, 0.2f);
    return out;
}

// A setting stepping up or down: a tiny, dry tick.
Stereo RenderSettingTick() {
    Stereo out(SecondsToFrames(0.06f));
    AddBlip(out, 0.0f, 2400.0f, 0.008f, 0.8f);
    return out;
}

// Loading finished: a riser into a bright, confident chord.
Stereo RenderLoadEnd() {
    Stereo out(SecondsToFrames(1.8f));
    NoiseLayer riser;
    riser.pass = Pass::Band;
    riser.cutoff = {600.0f, 7000.0f, 0.2f};
    riser.resonance = 0.5f;
    riser.env = {0.18f, 0.0f, 0.05f};
    riser.gain = 0.4f;
    riser.width = 0.8f;
    riser.seed = 1001;
    AddNoise(out, riser);
    // D major with a fifth below: root, fifth, octave, third, fifth.
    static constexpr float kChord[] = {50.0f, 57.0f, 62.0f, 66.0f, 69.0f};
    for (int i = 0; i < 5; ++i) {
        for (float detune : {-0.08f, 0.08f}) {
            ToneLayer voice;
            voice.start = 0.2f;
            voice.wave = Wave::Saw;
            voice.pitch.startHz = voice.pitch.endHz = MidiToHz(kChord[i] + detune);
            voice.env = {0.005f, 0.15f, 0.4f};
            voice.gain = 0.12f;
            voice.pan = detune * 6.0f;
            AddTone(out, voice);
        }
    }
    // Soften the saws' top end, opening a little at the hit.
    Svf left, right;
    for (size_t i = 0; i < out.Frames(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate - 0.2f;
        if (i % 8 == 0) {
            const float hz = t < 0.0f ? 8000.0f : 1200.0f + 5000.0f * std::exp(-t / 0.25f);
            left.Set(hz, 0.2f);
            right.Set(hz, 0.2f);
        }
        out.left[i] = left.Low(out.left[i]);
        out.right[i] = right.Low(out.right[i]);
    }
    ToneLayer sub;
    sub.start = 0.2f;
    sub.pitch = {MidiToHz(38.0f) * 2.0f, MidiToHz(38.0f), 0.03f};
    sub.env = {0.002f, 0.05f, 0.3f};
    sub.gain = 0.6f;
    AddTone(out, sub);
    Stereo dry = out;
    AddReverb(dry, out, 1.4f, 0.4f, 0.4f);
    FadeOut(out, 0.3f);
    return out;
}

// A lamp lighting on the loading screen.
Stereo RenderLoadTick() {
    Stereo out(SecondsToFrames(0.15f));
    AddBlip(out, 0.0f, 2093.0f, 0.03f, 0.7f);
    AddBlip(out, 0.0f, 1046.5f, 0.02f, 0.3f);
    FadeOut(out, 0.02f);
    return out;
}

}  // namespace

void AddInterfaceSounds(std::vector<SoundJob>& jobs) {
    jobs.push_back({"data\\sound\\se\\mem\\hit.ogg", RenderHover, kCuePeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\mem\\go.ogg", RenderConfirm, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\mem\\back.ogg", RenderBack, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\mem\\glass.ogg", RenderGlass, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\mem\\LShit.ogg", RenderSettingTick, kCuePeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\mem\\reglass.ogg", RenderReglass, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\LoadScreen\\LS_se00.ogg", RenderLoadEnd, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\LoadScreen\\LS_se01.ogg", RenderLoadTick, kCuePeakDb, kEffectQuality});
}
