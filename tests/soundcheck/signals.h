// Test sounds for the soundcheck tests: tones, a busy mix, and the faults a
// sound server can put into a capture.
#pragma once

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "sound.h"

namespace soundcheck_test {

using soundcheck::Sound;

constexpr int kRate = 44100;

inline float FromDb(double db) { return float(std::pow(10.0, db / 20.0)); }

// A sine in the channels `channelMask` picks (bit 0 left, bit 1 right).
inline Sound Sine(double seconds, double hz, double peakDb, int channels = 2, int channelMask = 3, double phase = 0,
                  int rate = kRate) {
    Sound sound{rate, channels, {}};
    const size_t frames = size_t(seconds * rate);
    sound.samples.assign(frames * channels, 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        const float value = FromDb(peakDb) * float(std::sin(2 * M_PI * hz * double(i) / rate + phase));
        for (int c = 0; c < channels; ++c) {
            if (channelMask & (1 << c)) sound.samples[i * channels + c] = value;
        }
    }
    return sound;
}

inline Sound Silence(double seconds, int channels = 2) {
    return Sound{kRate, channels, std::vector<float>(size_t(seconds * kRate) * channels, 0.0f)};
}

inline Sound Joined(Sound first, const Sound& second) {
    first.samples.insert(first.samples.end(), second.samples.begin(), second.samples.end());
    return first;
}

inline Sound Scaled(Sound sound, double db) {
    for (float& sample : sound.samples) sample *= FromDb(db);
    return sound;
}

// Something like a battle: noise bursts of changing colour over tones that
// come and go, stereo, from a fixed seed.
inline Sound Busy(double seconds) {
    Sound sound{kRate, 2, {}};
    const size_t frames = size_t(seconds * kRate);
    sound.samples.resize(frames * 2);
    uint32_t seed = 12345;
    double smooth = 0;
    for (size_t i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1u << 24) * 2 - 1;
        const double t = double(i) / kRate;
        const double colour = 0.2 + 0.7 * (0.5 + 0.5 * std::sin(2 * M_PI * 0.7 * t));
        smooth += colour * (noise - smooth);
        const double burst = std::pow(std::fmod(t * 3.1, 1.0), 3) > 0.2 ? 0.0 : 1.0;
        const double tone = 0.2 * std::sin(2 * M_PI * (220 + 110 * std::floor(t * 2)) * t);
        sound.samples[2 * i] = float(0.3 * smooth * burst + tone);
        sound.samples[2 * i + 1] = float(0.25 * smooth * burst - 0.6 * tone);
    }
    return sound;
}

// The sound shifted later by `frames` frames (earlier when negative).
inline Sound Delayed(const Sound& sound, long frames) {
    if (frames < 0) return soundcheck::Excerpt(sound, size_t(-frames), sound.Frames());
    return Joined(Sound{sound.rate, sound.channels, std::vector<float>(size_t(frames) * sound.channels, 0.0f)}, sound);
}

inline Sound To16Bit(Sound sound) {
    for (float& sample : sound.samples) sample = std::round(sample * 32768.0f) / 32768.0f;
    return sound;
}

// `frames` frames of digital silence put in at `seconds`: a starved queue.
inline Sound WithGap(Sound sound, double seconds, long frames) {
    const auto at = sound.samples.begin() + long(seconds * sound.rate) * sound.channels;
    sound.samples.insert(at, size_t(frames) * sound.channels, 0.0f);
    return sound;
}

// The block of `frames` frames at `seconds` played twice.
inline Sound WithRepeat(Sound sound, double seconds, long frames) {
    const long start = long(seconds * sound.rate) * sound.channels;
    const std::vector<float> block(sound.samples.begin() + start,
                                   sound.samples.begin() + start + frames * sound.channels);
    sound.samples.insert(sound.samples.begin() + start, block.begin(), block.end());
    return sound;
}

// A fresh folder per test under the system's temporary folder, removed with
// everything in it when the test is done.
class TestFolder {
public:
    explicit TestFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("osterwyn_soundcheck_" + name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace soundcheck_test
