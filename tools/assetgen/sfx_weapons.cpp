// The player's weapons: one gunshot per weapon number and the explosion.
#include <array>
#include <cstdio>

#include "sfx_kit.h"

namespace {

// A firearm report: supersonic crack, muzzle blast, low thump, outdoor tail,
// and for manual actions the cycling sound after the shot.
struct Gunshot {
    float crack;       // gain of the sharp high transient
    // The low-pass cutoff starts here and falls toward a quarter of it, so 2600 heads for 650 Hz.
    float blastHz;     // muzzle blast brightness
    // Sets both the level's decay and the cutoff's glide, so the blast darkens as it fades.
    float blastDecay;  // seconds
    // The pitch settles here from 2.4 times as high: 95 starts at 228 Hz.
    float thumpHz;     // low body of the report
    float thumpDecay;
    float thumpGain;
    // Times the tail's fade and its darkening alike.
    float tailDecay;  // the report rolling away
    float tailGain;
    float cycleAt;  // seconds until the action is worked; 0 = none
    // Seconds of buffer. Each tail in the table would ring on past it, so this is what ends the
    // shot; it must also leave room for the action cycle.
    float length;
};

// Numbered like the weapons: 0..5 assault rifles (2 is the 9 mm carbine),
// 6..8 machine guns, 9 handgun, 10 machine pistol, 11..12 shotguns,
// 13..16 rifles up to anti-materiel. 17..21 are not firearms (see below).
constexpr std::array<Gunshot, 17> kGunshots = {{
    {0.8f, 2600, 0.045f, 95, 0.060f, 0.9f, 0.28f, 0.35f, 0, 0.8f},
    {0.8f, 2800, 0.042f, 100, 0.055f, 0.9f, 0.26f, 0.33f, 0, 0.8f},
    {0.5f, 1900, 0.035f, 125, 0.040f, 0.8f, 0.18f, 0.28f, 0, 0.6f},
    {0.9f, 3100, 0.040f, 98, 0.055f, 0.85f, 0.27f, 0.33f, 0, 0.8f},
    {0.7f, 2400, 0.048f, 90, 0.065f, 0.9f, 0.32f, 0.36f, 0, 0.9f},
    {0.8f, 2700, 0.046f, 92, 0.060f, 0.9f, 0.30f, 0.35f, 0, 0.85f},
    {0.9f, 2100, 0.065f, 75, 0.085f, 1.0f, 0.42f, 0.42f, 0, 1.1f},
    {1.0f, 1600, 0.085f, 60, 0.110f, 1.1f, 0.55f, 0.45f, 0, 1.3f},
    {0.9f, 2200, 0.060f, 78, 0.080f, 1.0f, 0.40f, 0.40f, 0, 1.1f},
    {0.7f, 2300, 0.035f, 140, 0.040f, 0.8f, 0.24f, 0.30f, 0, 0.7f},
    {0.5f, 2100, 0.028f, 150, 0.035f, 0.7f, 0.15f, 0.25f, 0, 0.5f},
    {0.6f, 1300, 0.080f, 70, 0.100f, 1.1f, 0.40f, 0.45f, 0, 1.0f},
    {0.6f, 1200, 0.090f, 65, 0.110f, 1.2f, 0.45f, 0.45f, 0.42f, 1.2f},
    {1.1f, 3300, 0.060f, 82, 0.080f, 1.0f, 0.55f, 0.40f, 0, 1.3f},
    {1.2f, 3000, 0.075f, 72, 0.100f, 1.1f, 0.65f, 0.42f, 0.60f, 1.6f},
    {1.1f, 3200, 0.065f, 78, 0.090f, 1.05f, 0.60f, 0.40f, 0, 1.4f},
    {1.3f, 1500, 0.110f, 48, 0.180f, 1.3f, 0.90f, 0.50f, 0, 2.2f},
}};

// Takes three seeds, from seed to seed + 2. With at = 0.42 the first click falls at 0.42 s, the
// slide begins at 0.43 and the lock falls at 0.58.
void AddActionCycle(Stereo& out, float at, uint64_t seed) {
    // Back and forward: a slide, then the lock.
    AddClick(out, at, 2600.0f, 0.35f, seed);
    NoiseLayer slide;
    slide.start = at + 0.01f;
    slide.pass = Pass::Band;
    // The band rises as the slide moves, which gives the scrape a direction.
    slide.cutoff = {1800.0f, 3200.0f, 0.08f};
    slide.env = {0.02f, 0.04f, 0.03f};
    slide.gain = 0.18f;
    slide.seed = seed + 1;
    AddNoise(out, slide);
    AddClick(out, at + 0.16f, 3400.0f, 0.45f, seed + 2);
}

// Uses seed to seed + 2 for its own noise and seed + 3 to seed + 5 for the action cycle, so
// callers must space their seeds at least six apart to keep shots from sharing noise.
Stereo RenderGunshot(const Gunshot& g, uint64_t seed) {
    Stereo out(SecondsToFrames(g.length));
    NoiseLayer crack;
    crack.pass = Pass::High;
    // Equal ends hold the cutoff still, so the glide value has no effect here.
    crack.cutoff = {4000.0f, 4000.0f, 1.0f};
    crack.env = {0.0003f, 0.0f, 0.005f};
    crack.gain = g.crack;
    crack.width = 0.3f;
    crack.seed = seed;
    AddNoise(out, crack);

    NoiseLayer blast;
    // No pass is set, so the blast keeps the default low-pass; the tail below does the same.
    blast.cutoff = {g.blastHz, g.blastHz * 0.25f, g.blastDecay};
    blast.resonance = 0.2f;
    blast.env = {0.0008f, 0.004f, g.blastDecay};
    blast.gain = 1.6f;
    blast.width = 0.35f;
    blast.seed = seed + 1;
    AddNoise(out, blast);

    ToneLayer thump;
    thump.pitch = {g.thumpHz * 2.4f, g.thumpHz, 0.015f};
    thump.env = {0.001f, 0.0f, g.thumpDecay};
    thump.gain = g.thumpGain;
    AddTone(out, thump);

    NoiseLayer tail;
    // Starts 6 ms late and rises over 12 ms, leaving the crack and the blast's onset to stand out
    // first.
    tail.start = 0.006f;
    tail.cutoff = {1400.0f, 350.0f, g.tailDecay};
    tail.env = {0.012f, 0.0f, g.tailDecay};
    tail.gain = g.tailGain;
    // Nearly independent noise on each side makes the tail wide, while the crack and blast stay
    // close to the centre.
    tail.width = 0.9f;
    tail.seed = seed + 2;
    AddNoise(out, tail);

    if (g.cycleAt > 0.0f) AddActionCycle(out, g.cycleAt, seed + 3);
    // Comes after the last layer because the tail is still sounding where the buffer ends: at 0.8
    // s with a 0.28 s decay it is at about 6% of its peak, and a bare cut there could click.
    FadeOut(out, 0.05f);
    return out;
}

// 17: thrown knives, a quick blade whoosh.
Stereo RenderKnives() {
    Stereo out(SecondsToFrames(0.35f));
    NoiseLayer air;
    air.pass = Pass::Band;
    air.cutoff = {700.0f, 3800.0f, 0.09f};
    air.resonance = 0.55f;
    // The slow 60 ms rise, together with the climbing band, makes this a pass through the air
    // instead of a hit.
    air.env = {0.06f, 0.0f, 0.05f};
    air.gain = 1.2f;
    air.pan = -0.2f;
    air.seed = 1701;
    AddNoise(out, air);
    ToneLayer ring;
    ring.pitch = {5200.0f, 4900.0f, 0.2f};
    ring.env = {0.03f, 0.0f, 0.05f};
    ring.gain = 0.05f;
    AddTone(out, ring);
    FadeOut(out, 0.03f);
    return out;
}

// A launcher's backblast: a hollow pop and the motor's hiss leaving.
void AddLaunch(Stereo& out, float popHz, float hissSeconds, float hissHz, uint64_t seed) {
    ToneLayer pop;
    // Drops an octave within a few hundredths of a second: popHz 70 starts at 140 Hz.
    pop.pitch = {popHz * 2.0f, popHz, 0.02f};
    pop.env = {0.001f, 0.0f, 0.07f};
    pop.gain = 1.0f;
    AddTone(out, pop);
    NoiseLayer blast;
    blast.cutoff = {1800.0f, 400.0f, 0.05f};
    blast.env = {0.001f, 0.0f, 0.06f};
    blast.gain = 1.2f;
    blast.seed = seed;
    AddNoise(out, blast);
    NoiseLayer hiss;
    hiss.start = 0.01f;
    hiss.pass = Pass::Band;
    hiss.cutoff = {hissHz, hissHz * 0.5f, hissSeconds};
    hiss.resonance = 0.3f;
    // Hold and decay scale with hissSeconds: 0.45 gives 0.18 s at full level, then a decay
    // constant of 0.225 s.
    hiss.env = {0.03f, hissSeconds * 0.4f, hissSeconds * 0.5f};
    hiss.gain = 0.9f;
    hiss.width = 0.8f;
    // One call takes two seeds, seed and seed + 1.
    hiss.seed = seed + 1;
    AddNoise(out, hiss);
}

// 18: HEAT launcher.
Stereo RenderHeatLauncher() {
    Stereo out(SecondsToFrames(1.0f));
    // The lowest pop and the longest hiss of the three launchers that share AddLaunch.
    AddLaunch(out, 70.0f, 0.45f, 1600.0f, 1801);
    FadeOut(out, 0.08f);
    return out;
}

// 19: ring launcher: a charged electronic thump.
Stereo RenderRingLauncher() {
    Stereo out(SecondsToFrames(0.8f));
    AddLaunch(out, 90.0f, 0.25f, 2400.0f, 1901);
    ToneLayer charge;
    charge.wave = Wave::Saw;
    charge.pitch = {220.0f, 1400.0f, 0.08f};
    charge.env = {0.002f, 0.0f, 0.09f};
    charge.gain = 0.18f;
    // At 38 Hz the vibrato is too fast to follow as a wobble and roughens the tone instead.
    charge.vibratoHz = 38.0f;
    charge.vibratoDepth = 0.7f;
    AddTone(out, charge);
    FadeOut(out, 0.06f);
    return out;
}

// 20: micro-missile: a short ignition and a rising whistle.
Stereo RenderMicroMissile() {
    Stereo out(SecondsToFrames(0.8f));
    AddLaunch(out, 120.0f, 0.3f, 3000.0f, 2001);
    ToneLayer whistle;
    // The glide outlasts the attack and hold: at 0.14 s, when the level starts to fall, the pitch
    // is near 1460 Hz and still climbing.
    whistle.pitch = {900.0f, 2200.0f, 0.25f};
    whistle.env = {0.04f, 0.1f, 0.12f};
    whistle.gain = 0.12f;
    whistle.vibratoHz = 11.0f;
    whistle.vibratoDepth = 0.2f;
    AddTone(out, whistle);
    FadeOut(out, 0.06f);
    return out;
}

// 21: 40 mm grenade launcher: the hollow "thoonk".
Stereo RenderGrenadeLauncher() {
    Stereo out(SecondsToFrames(0.7f));
    ToneLayer tube;
    tube.wave = Wave::Triangle;
    tube.pitch = {260.0f, 120.0f, 0.04f};
    tube.env = {0.001f, 0.0f, 0.07f};
    tube.gain = 1.0f;
    AddTone(out, tube);
    NoiseLayer puff;
    puff.cutoff = {900.0f, 250.0f, 0.05f};
    puff.resonance = 0.3f;
    puff.env = {0.001f, 0.0f, 0.08f};
    puff.gain = 1.3f;
    puff.seed = 2101;
    AddNoise(out, puff);
    // Starts together with the tube tone and the puff, so the three fuse into one hit.
    AddClick(out, 0.0f, 2200.0f, 0.5f, 2102);
    FadeOut(out, 0.05f);
    return out;
}

// Explosions: a crack, a falling roar, a sub-bass punch and a long rumble.
Stereo RenderExplosion() {
    Stereo out(SecondsToFrames(2.2f));
    NoiseLayer crack;
    crack.pass = Pass::High;
    crack.cutoff = {2500.0f, 2500.0f, 1.0f};
    crack.env = {0.0005f, 0.0f, 0.012f};
    crack.gain = 0.8f;
    crack.width = 0.6f;
    crack.seed = 10001;
    AddNoise(out, crack);
    NoiseLayer roar;
    // The cutoff falls about as fast as the level, so the roar turns duller while it fades.
    roar.cutoff = {3500.0f, 180.0f, 0.25f};
    roar.resonance = 0.15f;
    roar.env = {0.003f, 0.03f, 0.28f};
    roar.gain = 1.6f;
    roar.width = 0.8f;
    roar.seed = 10002;
    AddNoise(out, roar);
    ToneLayer punch;
    punch.pitch = {110.0f, 38.0f, 0.08f};
    punch.env = {0.002f, 0.02f, 0.22f};
    punch.gain = 1.1f;
    AddTone(out, punch);
    NoiseLayer rumble;
    rumble.start = 0.05f;
    rumble.cutoff = {260.0f, 90.0f, 0.8f};
    // With the 0.05 s start, the 80 ms rise brings the rumble to full level at 0.13 s, when the
    // roar is already decaying.
    rumble.env = {0.08f, 0.1f, 0.55f};
    rumble.gain = 1.6f;
    rumble.width = 1.0f;
    rumble.seed = 10003;
    AddNoise(out, rumble);
    // Debris pattering down.
    Rng rng(10004);
    for (int i = 0; i < 9; ++i) {
        // For draws between 0 and 1, clicks start from 0.25 to 1.15 s, at 1500 to 4000 Hz and a
        // gain of 0.06 to 0.12. Adding i gives each click its own noise.
        AddClick(out, 0.25f + rng.Unit() * 0.9f, 1500.0f + rng.Unit() * 2500.0f, 0.06f + rng.Unit() * 0.06f, 10010 + i);
    }
    FadeOut(out, 0.3f);
    return out;
}

std::string GunshotPath(int weapon) {
    char name[64];
    // Pads to two digits, so weapon 9 becomes 09.ogg.
    std::snprintf(name, sizeof name, "data\\sound\\se\\pc\\gunshot\\%02d.ogg", weapon);
    return name;
}

}  // namespace

// Appends the table's shots as 00 to 16, then the hand-built sounds 17 to 21 and the explosion.
// Nothing is rendered here; each job only holds the function to call. The literal numbers below
// continue from the table's size, so adding a row means renumbering them.
void AddWeaponSounds(std::vector<SoundJob>& jobs) {
    for (int w = 0; w < static_cast<int>(kGunshots.size()); ++w) {
        const Gunshot shot = kGunshots[w];
        // Steps of 10 leave room for the six seeds a shot can use: weapon 12 takes 7120 to 7125
        // and weapon 13 starts at 7130.
        const uint64_t seed = 7000 + 10 * w;
        jobs.push_back(
            {GunshotPath(w), [shot, seed] { return RenderGunshot(shot, seed); }, kFrequentPeakDb, kEffectQuality});
    }
    jobs.push_back({GunshotPath(17), RenderKnives, kFrequentPeakDb, kEffectQuality});
    jobs.push_back({GunshotPath(18), RenderHeatLauncher, kFrequentPeakDb, kEffectQuality});
    jobs.push_back({GunshotPath(19), RenderRingLauncher, kFrequentPeakDb, kEffectQuality});
    jobs.push_back({GunshotPath(20), RenderMicroMissile, kFrequentPeakDb, kEffectQuality});
    jobs.push_back({GunshotPath(21), RenderGrenadeLauncher, kFrequentPeakDb, kEffectQuality});
    // Peaks at -1 dB, above the -3 dB of the shots, so the explosion is not held down to their
    // level.
    jobs.push_back({"data\\sound\\se\\pc\\gunshot\\xpl.ogg", RenderExplosion, kEffectPeakDb, kEffectQuality});
}
