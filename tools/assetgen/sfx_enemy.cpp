// The enemies' attacks, the bullet impact and the death sound.
#include "sfx_kit.h"

namespace {

// Air torn by something swung or thrown: a resonant band sweeping up.
void AddWhoosh(Stereo& out, float start, float fromHz, float toHz, float seconds, float gain, uint64_t seed) {
    NoiseLayer air;
    air.start = start;
    air.pass = Pass::Band;
    air.cutoff = {fromHz, toHz, seconds * 0.5f};
    air.resonance = 0.5f;
    air.env = {seconds * 0.5f, 0.0f, seconds * 0.3f};
    air.gain = gain;
    air.width = 0.6f;
    air.seed = seed;
    AddNoise(out, air);
}

// A short wet burst: low noise with its filter closing fast.
void AddSplat(Stereo& out, float start, float gain, uint64_t seed) {
    NoiseLayer splat;
    splat.start = start;
    splat.cutoff = {2200.0f, 180.0f, 0.04f};
    splat.resonance = 0.5f;
    splat.env = {0.001f, 0.01f, 0.06f};
    splat.gain = gain;
    splat.width = 0.5f;
    splat.seed = seed;
    AddNoise(out, splat);
}

// A snarling voice: a saw with a fast growl through a vowel band.
void AddSnarl(Stereo& out, float start, Sweep pitch, Envelope env, float vowelHz, float gain) {
    ToneLayer voice;
    voice.start = start;
    voice.wave = Wave::Saw;
    voice.pitch = pitch;
    voice.env = env;
    voice.vibratoHz = 31.0f;
    voice.vibratoDepth = 1.2f;
    voice.tremoloHz = 23.0f;
    Stereo raw(out.Frames());
    AddTone(raw, voice);
    Svf vowel;
    vowel.Set(vowelHz, 0.75f);
    for (size_t i = 0; i < out.Frames(); ++i) {
        const float v = vowel.Band(raw.left[i]) * gain;
        out.left[i] += v;
        out.right[i] += v;
    }
}

// A bow string let go: a plucked string with its pitch settling, and the arrow leaving.
Stereo RenderBow(float stringHz, float snap, uint64_t seed) {
    Stereo out(SecondsToFrames(0.5f));
    AddClick(out, 0.0f, 1800.0f, snap, seed);
    for (int harmonic = 1; harmonic <= 3; ++harmonic) {
        ToneLayer string;
        string.wave = Wave::Triangle;
        string.pitch = {stringHz * harmonic * 1.06f, stringHz * harmonic, 0.02f};
        string.env = {0.001f, 0.0f, 0.09f / harmonic};
        string.gain = 0.6f / harmonic;
        string.vibratoHz = 14.0f;
        string.vibratoDepth = 0.2f;
        AddTone(out, string);
    }
    AddWhoosh(out, 0.02f, 800.0f, 3000.0f, 0.16f, 0.5f, seed + 1);
    FadeOut(out, 0.04f);
    return out;
}

Stereo RenderBite() {
    Stereo out(SecondsToFrames(0.35f));
    for (int i = 0; i < 3; ++i) AddSplat(out, 0.018f * i, 1.0f - 0.2f * i, 3301 + i);
    AddClick(out, 0.0f, 1400.0f, 0.8f, 3305);
    ToneLayer jaw;
    jaw.pitch = {220.0f, 90.0f, 0.03f};
    jaw.env = {0.001f, 0.0f, 0.05f};
    jaw.gain = 0.6f;
    AddTone(out, jaw);
    FadeOut(out, 0.04f);
    return out;
}

Stereo RenderBowString() { return RenderBow(150.0f, 0.5f, 3401); }
Stereo RenderCrossbow() { return RenderBow(230.0f, 1.0f, 3601); }

// A walker's flank launcher: a pneumatic thump, the latch and the bolt's hiss,
// so the first shot of a strafing pair is told apart from the second.
Stereo RenderFlankLauncher() {
    Stereo out(SecondsToFrames(0.3f));
    ToneLayer thump;
    thump.pitch = {180.0f, 70.0f, 0.03f};
    thump.env = {0.001f, 0.0f, 0.05f};
    thump.gain = 0.9f;
    AddTone(out, thump);
    AddClick(out, 0.0f, 2600.0f, 0.7f, 3701);
    AddWhoosh(out, 0.01f, 1500.0f, 4500.0f, 0.12f, 0.45f, 3702);
    FadeOut(out, 0.03f);
    return out;
}

// Gas: a valve popping and a long hiss.
Stereo RenderGas() {
    Stereo out(SecondsToFrames(1.3f));
    ToneLayer pop;
    pop.pitch = {180.0f, 80.0f, 0.03f};
    pop.env = {0.002f, 0.0f, 0.05f};
    pop.gain = 0.7f;
    AddTone(out, pop);
    NoiseLayer hiss;
    hiss.pass = Pass::High;
    hiss.cutoff = {5000.0f, 2500.0f, 0.5f};
    hiss.env = {0.05f, 0.35f, 0.25f};
    hiss.gain = 0.6f;
    hiss.width = 0.9f;
    hiss.seed = 3501;
    AddNoise(out, hiss);
    FadeOut(out, 0.1f);
    return out;
}

Stereo RenderSwing() {
    Stereo out(SecondsToFrames(0.4f));
    AddWhoosh(out, 0.0f, 350.0f, 1600.0f, 0.2f, 1.2f, 3701);
    FadeOut(out, 0.04f);
    return out;
}

// A heavy weapon: slower, lower, and landing with a thud.
Stereo RenderHeavySwing() {
    Stereo out(SecondsToFrames(0.6f));
    AddWhoosh(out, 0.0f, 200.0f, 900.0f, 0.3f, 1.2f, 4501);
    ToneLayer thud;
    thud.start = 0.3f;
    thud.pitch = {140.0f, 55.0f, 0.04f};
    thud.env = {0.002f, 0.0f, 0.08f};
    thud.gain = 0.8f;
    AddTone(out, thud);
    FadeOut(out, 0.05f);
    return out;
}

// An enemy dying: a wet burst and the body falling.
Stereo RenderDeath() {
    Stereo out(SecondsToFrames(0.7f));
    AddSplat(out, 0.0f, 1.2f, 3801);
    AddSplat(out, 0.05f, 0.6f, 3802);
    ToneLayer squelch;
    squelch.pitch = {320.0f, 70.0f, 0.05f};
    squelch.env = {0.002f, 0.0f, 0.08f};
    squelch.gain = 0.4f;
    squelch.vibratoHz = 40.0f;
    squelch.vibratoDepth = 1.5f;
    AddTone(out, squelch);
    ToneLayer fall;
    fall.start = 0.22f;
    fall.pitch = {110.0f, 50.0f, 0.03f};
    fall.env = {0.002f, 0.0f, 0.07f};
    fall.gain = 0.6f;
    AddTone(out, fall);
    AddSplat(out, 0.22f, 0.4f, 3803);
    FadeOut(out, 0.05f);
    return out;
}

// A whip: the lash travelling, then its tip cracking.
Stereo RenderWhip(float seconds, float brightness, float crack, uint64_t seed) {
    Stereo out(SecondsToFrames(seconds + 0.2f));
    AddWhoosh(out, 0.0f, 500.0f * brightness, 2500.0f * brightness, seconds, 0.8f, seed);
    NoiseLayer tip;
    tip.start = seconds * 0.9f;
    tip.pass = Pass::High;
    tip.cutoff = {2500.0f, 2500.0f, 1.0f};
    tip.env = {0.0005f, 0.0f, 0.012f};
    tip.gain = crack;
    tip.width = 0.3f;
    tip.seed = seed + 1;
    AddNoise(out, tip);
    FadeOut(out, 0.04f);
    return out;
}

Stereo RenderWhip1() { return RenderWhip(0.22f, 1.0f, 1.2f, 3901); }
Stereo RenderWhip2() { return RenderWhip(0.15f, 1.4f, 1.0f, 4201); }

// The heaviest lash: the crack lands with a low blow.
Stereo RenderWhip3() {
    Stereo out = RenderWhip(0.28f, 0.8f, 1.4f, 4301);
    ToneLayer blow;
    blow.start = 0.25f;
    blow.pitch = {160.0f, 60.0f, 0.03f};
    blow.env = {0.001f, 0.0f, 0.08f};
    blow.gain = 0.7f;
    AddTone(out, blow);
    return out;
}

// An enemy rocket: ignition and the motor roaring away.
Stereo RenderRocket() {
    Stereo out(SecondsToFrames(1.4f));
    NoiseLayer ignition;
    ignition.cutoff = {2500.0f, 500.0f, 0.05f};
    ignition.env = {0.001f, 0.0f, 0.07f};
    ignition.gain = 1.1f;
    ignition.seed = 4001;
    AddNoise(out, ignition);
    NoiseLayer roar;
    roar.start = 0.02f;
    roar.pass = Pass::Band;
    roar.cutoff = {1100.0f, 600.0f, 0.6f};
    roar.resonance = 0.3f;
    roar.env = {0.05f, 0.5f, 0.3f};
    roar.gain = 1.0f;
    roar.width = 0.7f;
    roar.seed = 4002;
    AddNoise(out, roar);
    ToneLayer whine;
    whine.pitch = {1500.0f, 900.0f, 0.8f};
    whine.env = {0.1f, 0.4f, 0.3f};
    whine.gain = 0.06f;
    whine.vibratoHz = 13.0f;
    whine.vibratoDepth = 0.3f;
    AddTone(out, whine);
    FadeOut(out, 0.15f);
    return out;
}

// A bullet hitting flesh and armour: heard on every hit, so short and tight.
Stereo RenderImpact() {
    Stereo out(SecondsToFrames(0.2f));
    NoiseLayer smack;
    smack.cutoff = {3500.0f, 600.0f, 0.015f};
    smack.env = {0.0005f, 0.0f, 0.02f};
    smack.gain = 1.2f;
    smack.width = 0.3f;
    smack.seed = 4101;
    AddNoise(out, smack);
    ToneLayer body;
    body.pitch = {200.0f, 95.0f, 0.02f};
    body.env = {0.001f, 0.0f, 0.035f};
    body.gain = 0.7f;
    AddTone(out, body);
    AddClick(out, 0.0f, 4200.0f, 0.4f, 4102);
    FadeOut(out, 0.03f);
    return out;
}

// A zone of needles: a quick volley of thin metallic hisses.
Stereo RenderNeedles() {
    Stereo out(SecondsToFrames(0.55f));
    Rng rng(4401);
    for (int i = 0; i < 6; ++i) {
        const float at = 0.05f * i + 0.02f * rng.Unit();
        NoiseLayer hiss;
        hiss.start = at;
        hiss.pass = Pass::Band;
        hiss.cutoff = {7000.0f, 4500.0f, 0.03f};
        hiss.resonance = 0.6f;
        hiss.env = {0.003f, 0.0f, 0.03f};
        hiss.gain = 0.6f;
        hiss.pan = rng.Noise() * 0.7f;
        hiss.seed = 4410 + i;
        AddNoise(out, hiss);
        ToneLayer ping;
        ping.start = at;
        ping.pitch.startHz = ping.pitch.endHz = 2800.0f + 1200.0f * rng.Unit();
        ping.env = {0.001f, 0.0f, 0.025f};
        ping.gain = 0.15f;
        ping.pan = hiss.pan;
        AddTone(out, ping);
    }
    FadeOut(out, 0.05f);
    return out;
}

// A lunging bite: a rising snarl ending in snapping jaws.
Stereo RenderLungeBite() {
    Stereo out(SecondsToFrames(0.6f));
    AddSnarl(out, 0.0f, {90.0f, 150.0f, 0.2f}, {0.08f, 0.15f, 0.06f}, 650.0f, 1.0f);
    AddSplat(out, 0.3f, 0.8f, 4601);
    AddClick(out, 0.3f, 1600.0f, 0.7f, 4602);
    FadeOut(out, 0.05f);
    return out;
}

// The brood mother releasing her young: a long screech and a wet spill.
Stereo RenderBroodRelease() {
    Stereo out(SecondsToFrames(1.1f));
    AddSnarl(out, 0.0f, {420.0f, 720.0f, 0.3f}, {0.06f, 0.35f, 0.2f}, 1400.0f, 0.9f);
    AddSnarl(out, 0.02f, {300.0f, 480.0f, 0.3f}, {0.06f, 0.3f, 0.2f}, 900.0f, 0.6f);
    AddSplat(out, 0.45f, 0.9f, 4701);
    AddSplat(out, 0.52f, 0.6f, 4702);
    FadeOut(out, 0.1f);
    return out;
}

// A saw: a rough, buzzing two-stroke rasp.
Stereo RenderSaw() {
    Stereo out(SecondsToFrames(0.9f));
    for (float detune : {0.0f, 0.3f}) {
        ToneLayer engine;
        engine.wave = Wave::Saw;
        engine.pitch = {95.0f, 125.0f, 0.2f};
        engine.env = {0.03f, 0.5f, 0.12f};
        engine.gain = 0.35f;
        engine.pan = detune == 0.0f ? -0.2f : 0.2f;
        engine.vibratoHz = 17.0f + detune * 10.0f;
        engine.vibratoDepth = 0.5f + detune;
        engine.tremoloHz = 42.0f;
        AddTone(out, engine);
    }
    NoiseLayer teeth;
    teeth.pass = Pass::Band;
    teeth.cutoff = {2500.0f, 3500.0f, 0.3f};
    teeth.resonance = 0.4f;
    teeth.env = {0.03f, 0.5f, 0.12f};
    teeth.gain = 0.5f;
    teeth.seed = 4801;
    AddNoise(out, teeth);
    FadeOut(out, 0.08f);
    return out;
}

}  // namespace

void AddEnemySounds(std::vector<SoundJob>& jobs) {
    const auto add = [&](const char* name, Stereo (*render)(), float peakDb = kEffectPeakDb) {
        jobs.push_back({std::string("data\\sound\\se\\ene\\") + name + ".ogg", render, peakDb, kEffectQuality});
    };
    add("bite", RenderBite);
    add("bow0", RenderFlankLauncher, kFrequentPeakDb);
    add("bow", RenderBowString, kFrequentPeakDb);
    add("gass", RenderGas);
    add("bow2", RenderCrossbow, kFrequentPeakDb);
    add("swing", RenderSwing);
    add("wet", RenderDeath, kFrequentPeakDb);
    add("wip", RenderWhip1);
    add("rocket", RenderRocket);
    add("hitat", RenderImpact, kFrequentPeakDb);
    add("wip2", RenderWhip2);
    add("wip3", RenderWhip3);
    add("needle", RenderNeedles);
    add("swing2", RenderHeavySwing);
    add("hil", RenderLungeBite);
    add("hil2", RenderBroodRelease);
    add("saw", RenderSaw);
}
