// Ogg Vorbis encoding of the generated sounds, reproducible byte for byte
// (fixed stream serial, fixed quality), and decoding back for level checks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "synth.h"

// 44.1 kHz stereo Vorbis at the given VBR quality (-0.1 .. 1.0).
std::vector<uint8_t> EncodeOggVorbis(const Stereo& pcm, float quality);

// Decodes Ogg Vorbis bytes held in memory; nullopt if they are not a valid stream.
std::optional<Stereo> DecodeOggVorbis(const std::vector<uint8_t>& bytes);

// Encodes with the peak of the decoded result kept at or below ceilingDb:
// lossy coding can push transients above the level they were mixed at.
std::vector<uint8_t> EncodeWithinPeak(Stereo pcm, float quality, float ceilingDb);
