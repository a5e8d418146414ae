// Mixing a score: each instrument on its own bus, echoes on the melodic
// parts, one shared reverb, and the ring-out folded onto the loop's start.
#include <algorithm>
#include <array>
#include <cmath>

#include "music.h"

namespace {

struct BusMix {
    float gain;
    float pan;
    float reverbSend;
    bool echo;
};

constexpr std::array<BusMix, static_cast<size_t>(Part::Count)> kBuses = {{
    {0.95f, 0.0f, 0.00f, false},   // Kick
    {0.50f, 0.0f, 0.30f, false},   // Snare
    {0.16f, 0.35f, 0.05f, false},  // Hat
    {0.12f, 0.35f, 0.10f, false},  // OpenHat
    {0.55f, -0.2f, 0.35f, false},  // Tom
    {0.55f, 0.0f, 0.00f, false},   // Bass
    {0.30f, 0.0f, 0.45f, false},   // Pad
    {0.14f, -0.3f, 0.30f, true},   // Arp
    {0.26f, 0.1f, 0.35f, true},    // Lead
}};

constexpr float kTailSeconds = 5.0f;  // longest ring-out: reverb and echoes
constexpr float kReverbSeconds = 1.8f;
constexpr float kSaturation = 1.6f;  // gentle master glue

void MixBus(const Stereo& bus, const BusMix& mix, Stereo& master, Stereo& reverbIn) {
    const float angle = (mix.pan + 1.0f) * kPi * 0.25f;
    const float gl = mix.gain * std::cos(angle) * 1.41421356f;
    const float gr = mix.gain * std::sin(angle) * 1.41421356f;
    for (size_t i = 0; i < bus.Frames(); ++i) {
        const float l = bus.left[i] * gl, r = bus.right[i] * gr;
        master.left[i] += l;
        master.right[i] += r;
        reverbIn.left[i] += l * mix.reverbSend;
        reverbIn.right[i] += r * mix.reverbSend;
    }
}

// What rings past the loop's end is what plays over its start on every repeat.
void FoldTail(Stereo& s, size_t loopFrames) {
    for (size_t i = loopFrames; i < s.Frames(); ++i) {
        s.left[(i - loopFrames) % loopFrames] += s.left[i];
        s.right[(i - loopFrames) % loopFrames] += s.right[i];
    }
    s.Resize(loopFrames);
}

void Saturate(Stereo& s) {
    const float peak = Peak(s);
    if (peak <= 0.0f) return;
    const float norm = 1.0f / std::tanh(kSaturation);
    for (std::vector<float>* channel : {&s.left, &s.right}) {
        for (float& v : *channel) v = std::tanh(kSaturation * v / peak) * norm;
    }
}

}  // namespace

Stereo RenderScore(const Score& score) {
    const double stepFrames = 60.0 / score.bpm / 4.0 * kSampleRate;
    const float stepSeconds = static_cast<float>(stepFrames / kSampleRate);
    const size_t loopFrames = static_cast<size_t>(std::llround(score.bars * 16 * stepFrames));
    const size_t totalFrames = loopFrames + SecondsToFrames(kTailSeconds);

    Stereo master(totalFrames), reverbIn(totalFrames), bus(totalFrames);
    for (size_t p = 0; p < kBuses.size(); ++p) {
        std::fill(bus.left.begin(), bus.left.end(), 0.0f);
        std::fill(bus.right.begin(), bus.right.end(), 0.0f);
        for (const NoteEvent& note : score.notes) {
            if (static_cast<size_t>(note.part) != p) continue;
            PlayNote(bus, note, static_cast<size_t>(std::llround(note.step * stepFrames)), stepSeconds);
        }
        // A dotted-eighth echo, the classic pulse under a synth line.
        if (kBuses[p].echo) PingPongDelay(bus, 3.0f * stepSeconds, 0.35f, 0.45f);
        MixBus(bus, kBuses[p], master, reverbIn);
    }
    AddReverb(reverbIn, master, kReverbSeconds, 0.45f, 1.0f);
    FoldTail(master, loopFrames);
    Saturate(master);
    return master;
}
