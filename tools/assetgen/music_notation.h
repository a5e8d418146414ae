// A compact way to write the tracks: chord names per bar, 16-step pattern
// strings for drums and accompaniment, and melodies as "D5:4 F5:2 r:2".
#pragma once

#include <string>
#include <vector>

#include "music.h"

// Chord tones as pitch classes from the root: "Dm", "Bb", "F#m7", "Csus4", "Fmaj7".
struct Chord {
    int root = 0;                // pitch class, C = 0
    std::vector<int> intervals;  // semitones above the root
};

// One chord per bar, separated by spaces.
std::vector<Chord> Progression(const std::string& names);

// Pattern characters: 'X' accent, 'x' normal, 'g' ghost, '.' rest.
void Drums(Score& score, Part part, int fromBar, int toBar, const std::string& pattern, int pitch = 0);

// Bass per step: 'R' root, 'O' root an octave up, 'F' fifth, '-' holds, '.' rest.
void Bass(Score& score, const std::vector<Chord>& chords, int fromBar, int toBar, const std::string& pattern,
          float velocity);

// Sustained chords, a bar each; a repeated chord is held rather than struck again.
void Pads(Score& score, const std::vector<Chord>& chords, int fromBar, int toBar, float velocity);

// Arpeggio per step: a digit picks a chord tone from the bottom (wrapping up an octave), '.' rests.
void Arpeggio(Score& score, const std::vector<Chord>& chords, int fromBar, int toBar, const std::string& pattern,
              float velocity);

// Notes "NameOctave:steps" (C4 = MIDI 60) and rests "r:steps", from the given bar.
void Melody(Score& score, int bar, const std::string& notes, float velocity);
