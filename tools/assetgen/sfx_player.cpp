// The player's own sounds: weapon handling, getting hurt, the heartbeat of
// the skill, and the supply pick-ups.
#include "sfx_kit.h"

namespace {

// Magazine out, magazine in, charging handle.
Stereo RenderReload() {
    Stereo out(SecondsToFrames(0.75f));
    AddClick(out, 0.0f, 2200.0f, 0.6f, 501);
    NoiseLayer scrape;
    scrape.start = 0.16f;
    scrape.pass = Pass::Band;
    scrape.cutoff = {1500.0f, 2600.0f, 0.1f};
    scrape.resonance = 0.3f;
    scrape.env = {0.03f, 0.05f, 0.03f};
    scrape.gain = 0.35f;
    scrape.seed = 502;
    AddNoise(out, scrape);
    AddClick(out, 0.30f, 1800.0f, 1.0f, 503);
    AddClick(out, 0.52f, 2800.0f, 0.7f, 504);
    AddClick(out, 0.60f, 3400.0f, 0.9f, 505);
    FadeOut(out, 0.03f);
    return out;
}

// A body blow and a short pained grunt.
Stereo RenderDamage() {
    Stereo out(SecondsToFrames(0.45f));
    NoiseLayer blow;
    blow.cutoff = {900.0f, 200.0f, 0.05f};
    blow.resonance = 0.3f;
    blow.env = {0.001f, 0.0f, 0.05f};
    blow.gain = 1.4f;
    blow.seed = 601;
    AddNoise(out, blow);
    ToneLayer thud;
    thud.pitch = {160.0f, 60.0f, 0.04f};
    thud.env = {0.001f, 0.0f, 0.07f};
    thud.gain = 0.9f;
    AddTone(out, thud);
    // A saw through a vowel-like formant reads as a voice.
    ToneLayer grunt;
    grunt.start = 0.02f;
    grunt.wave = Wave::Saw;
    grunt.pitch = {210.0f, 140.0f, 0.12f};
    grunt.env = {0.015f, 0.06f, 0.08f};
    grunt.gain = 0.25f;
    grunt.vibratoHz = 28.0f;
    grunt.vibratoDepth = 0.4f;
    Stereo voice(out.Frames());
    AddTone(voice, grunt);
    Svf formant, second;
    formant.Set(750.0f, 0.8f);
    second.Set(1200.0f, 0.75f);
    for (size_t i = 0; i < out.Frames(); ++i) {
        const float v = formant.Band(voice.left[i]) + 0.5f * second.Band(voice.left[i]);
        out.left[i] += v;
        out.right[i] += v;
    }
    FadeOut(out, 0.05f);
    return out;
}

// Shouldering the other weapon: cloth, then the receiver knocking home.
Stereo RenderEquip() {
    Stereo out(SecondsToFrames(0.4f));
    NoiseLayer cloth;
    cloth.pass = Pass::Band;
    cloth.cutoff = {1200.0f, 2500.0f, 0.1f};
    cloth.env = {0.04f, 0.02f, 0.04f};
    cloth.gain = 0.5f;
    cloth.width = 0.7f;
    cloth.seed = 701;
    AddNoise(out, cloth);
    AddClick(out, 0.12f, 2000.0f, 0.9f, 702);
    AddClick(out, 0.17f, 3000.0f, 0.5f, 703);
    FadeOut(out, 0.03f);
    return out;
}

// Dry-fire: the hammer falling on nothing.
Stereo RenderEmptyClick() {
    Stereo out(SecondsToFrames(0.15f));
    AddClick(out, 0.0f, 3600.0f, 1.0f, 801);
    AddClick(out, 0.018f, 2400.0f, 0.4f, 802);
    return out;
}

// One heartbeat, "lub-dub", filling about a second so repeats keep the pace.
Stereo RenderHeartbeat() {
    Stereo out(SecondsToFrames(1.0f));
    const float beats[2][2] = {{0.0f, 1.0f}, {0.27f, 0.7f}};  // start, level
    for (const auto& beat : beats) {
        ToneLayer body;
        body.start = beat[0];
        // A triangle's overtones keep the beat audible on small speakers.
        body.wave = Wave::Triangle;
        body.pitch = {100.0f, 52.0f, 0.05f};
        body.env = {0.012f, 0.02f, 0.07f};
        body.gain = beat[1];
        AddTone(out, body);
        NoiseLayer valve;
        valve.start = beat[0];
        valve.cutoff = {240.0f, 120.0f, 0.05f};
        valve.env = {0.008f, 0.0f, 0.05f};
        valve.gain = beat[1] * 0.8f;
        valve.width = 0.0f;
        valve.seed = 901;
        AddNoise(out, valve);
    }
    FadeOut(out, 0.05f);
    return out;
}

// Ammunition: rounds rattling into a pouch, with a bright cue on top.
Stereo RenderGetAmmo() {
    Stereo out(SecondsToFrames(0.6f));
    for (int i = 0; i < 4; ++i) AddClick(out, 0.035f * i, 2800.0f + 500.0f * (i % 2), 0.5f, 1301 + i);
    AddChime(out, 0.0f, {79.0f, 86.0f}, 0.07f, 0.12f, 0.35f);
    FadeOut(out, 0.05f);
    return out;
}

// Skill charge: a rising, shimmering arpeggio.
Stereo RenderGetSkill() {
    Stereo out(SecondsToFrames(0.9f));
    AddChime(out, 0.0f, {74.0f, 78.0f, 81.0f, 86.0f}, 0.06f, 0.2f, 0.4f);
    ToneLayer rise;
    rise.wave = Wave::Saw;
    rise.pitch = {300.0f, 1800.0f, 0.25f};
    rise.env = {0.1f, 0.05f, 0.15f};
    rise.gain = 0.08f;
    rise.vibratoHz = 7.0f;
    rise.vibratoDepth = 0.15f;
    AddTone(out, rise);
    FadeOut(out, 0.1f);
    return out;
}

// Health: a warm, gentle major third.
Stereo RenderGetHealth() {
    Stereo out(SecondsToFrames(0.9f));
    AddChime(out, 0.0f, {72.0f, 76.0f, 79.0f}, 0.09f, 0.25f, 0.4f);
    FadeOut(out, 0.1f);
    return out;
}

}  // namespace

void AddPlayerSounds(std::vector<SoundJob>& jobs) {
    jobs.push_back({"data\\sound\\se\\pc\\reload.ogg", RenderReload, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\pc\\dam.ogg", RenderDamage, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\pc\\equip.ogg", RenderEquip, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\pc\\enpty.ogg", RenderEmptyClick, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\pc\\heartbeat.ogg", RenderHeartbeat, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\pc\\Get_A.ogg", RenderGetAmmo, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\pc\\Get_S.ogg", RenderGetSkill, kEffectPeakDb, kEffectQuality});
    jobs.push_back({"data\\sound\\se\\pc\\Get_H.ogg", RenderGetHealth, kEffectPeakDb, kEffectQuality});
}
