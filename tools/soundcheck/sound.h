// A stretch of sound as the checks see it: interleaved float samples at a rate.
#pragma once

#include <cstddef>
#include <vector>

namespace soundcheck {

// -60 dBFS: quieter than this a stretch counts as having no sound to compare.
constexpr double kSoundFloor = 1e-3;

struct Sound {
    int rate = 44100;
    int channels = 2;
    std::vector<float> samples;  // interleaved, full scale at 1.0

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return rate > 0 ? double(Frames()) / rate : 0.0; }
    float At(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// The frames [first, last) of a sound, with its rate and channels.
Sound Excerpt(const Sound& sound, size_t first, size_t last);

// The frame a time in seconds falls on, held within the sound.
size_t FrameAt(const Sound& sound, double seconds);

// Whether any sample of frames [first, last) is louder than `floor` (linear).
bool HasSoundAbove(const Sound& sound, long first, long last, double floor);

// Decibels of a power or an amplitude ratio; -inf for zero.
double PowerDb(double power);
double AmplitudeDb(double amplitude);

}  // namespace soundcheck
