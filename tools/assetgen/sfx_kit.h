// Layers the effects are built from: a pitched tone and a filtered noise
// burst, each with its own start time, envelope, sweep and place in the
// stereo field. An effect is a handful of layers added into one buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "synth.h"

enum class Wave { Sine, Triangle, Saw, Square };
enum class Pass { Low, Band, High };

struct Envelope {
    float attack = 0.001f;  // linear rise, seconds
    float hold = 0.0f;      // at full level, seconds
    float decay = 0.1f;     // exponential time constant, seconds
    float Level(float t) const;
};

// Exponential glide from startHz toward endHz with time constant glide.
struct Sweep {
    float startHz = 440.0f;
    float endHz = 440.0f;
    float glide = 0.1f;
    float At(float t) const;
};

struct ToneLayer {
    float start = 0.0f;
    Wave wave = Wave::Sine;
    Sweep pitch;
    Envelope env;
    float gain = 1.0f;
    float pan = 0.0f;
    float vibratoHz = 0.0f;     // also used as a growl when fast
    float vibratoDepth = 0.0f;  // semitones
    float tremoloHz = 0.0f;     // amplitude modulation, full depth
};

struct NoiseLayer {
    float start = 0.0f;
    Pass pass = Pass::Low;
    Sweep cutoff{2000.0f, 2000.0f, 0.1f};
    float resonance = 0.0f;
    Envelope env;
    float gain = 1.0f;
    float pan = 0.0f;
    float width = 0.5f;  // 0 = the same noise both sides, 1 = independent
    uint64_t seed = 1;
};

void AddTone(Stereo& out, const ToneLayer& layer);
void AddNoise(Stereo& out, const NoiseLayer& layer);

// A mechanical click (trigger, magazine, bolt): a bright tick over a short knock.
void AddClick(Stereo& out, float start, float brightHz, float gain, uint64_t seed);

// A run of bell-like notes (MIDI numbers), step seconds apart, spread across the field.
void AddChime(Stereo& out, float start, const std::vector<float>& notes, float step, float decay, float gain);

// One sound file to make: its game path, how to render it, its level.
struct SoundJob {
    std::string path;
    std::function<Stereo()> render;
    float peakDb;             // normalised to this peak before encoding; silence stays silent
    float quality;            // Vorbis VBR quality
    float headroomDb = 0.3f;  // decoded peaks may overshoot peakDb by this much before a re-encode
};

constexpr float kEffectPeakDb = -1.0f;
constexpr float kFrequentPeakDb = -3.0f;  // shots and impacts that pile up in play
constexpr float kCuePeakDb = -6.0f;       // small interface ticks: pure tones sound loud
constexpr float kEffectQuality = 0.5f;

// The families of effects; each appends its files in a fixed order.
void AddWeaponSounds(std::vector<SoundJob>& jobs);
void AddPlayerSounds(std::vector<SoundJob>& jobs);
void AddInterfaceSounds(std::vector<SoundJob>& jobs);
void AddEnemySounds(std::vector<SoundJob>& jobs);
