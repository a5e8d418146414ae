/*
 * Turns short text notation into timed notes in a Score. Chord names are parsed into a list with
 * one chord per bar, which the bass, pad and arpeggio writers index by absolute bar number, so the
 * list must reach the last bar they are given. Pattern writers replay their string in each bar
 * from fromBar to toBar inclusive, while a melody is read once, with a running step. Every writer
 * only adds to the score, so calls can be layered on the same bars. Malformed chord or note names
 * throw std::invalid_argument.
 */
#include "music_notation.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace {

constexpr int kStepsPerBar = 16;

// "C", "F#", "Bb" at the start of text; returns the pitch class and consumes it.
int ParsePitchClass(const std::string& text, size_t& pos) {
    static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    // at() throws std::out_of_range when no character is left, so an empty name never reaches the
    // table lookup.
    const char letter = text.at(pos);
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("bad note name: " + text);
    int pc = kNatural[letter - 'A'];
    ++pos;
    if (pos < text.size() && text[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < text.size() && text[pos] == 'b') {
        --pc;
        ++pos;
    }
    // Adding 12 first keeps the remainder from going negative: "Cb" gives -1 and wraps to 11, and
    // "B#" gives 12 and wraps to 0.
    return (pc + 12) % 12;
}

// Whatever follows the root must match a quality exactly: "F#m7" gives root 6 and the suffix "m7".
Chord ParseChord(const std::string& name) {
    size_t pos = 0;
    Chord chord;
    chord.root = ParsePitchClass(name, pos);
    const std::string quality = name.substr(pos);
    if (quality.empty())
        chord.intervals = {0, 4, 7};
    else if (quality == "m")
        chord.intervals = {0, 3, 7};
    else if (quality == "7")
        chord.intervals = {0, 4, 7, 10};
    else if (quality == "m7")
        chord.intervals = {0, 3, 7, 10};
    else if (quality == "maj7")
        chord.intervals = {0, 4, 7, 11};
    else if (quality == "sus4")
        chord.intervals = {0, 5, 7};
    else if (quality == "sus2")
        chord.intervals = {0, 2, 7};
    else
        throw std::invalid_argument("bad chord: " + name);
    return chord;
}

// The chord's tones placed in the octave from `low`, sorted: a close voicing
// that moves little from chord to chord.
std::vector<int> Voicing(const Chord& chord, int low) {
    std::vector<int> notes;
    // Each tone lands between low and low + 11; the 24 keeps the dividend positive. For Dm from
    // 52, D, F and A become 62, 53 and 57, which sort to 53, 57, 62.
    for (int interval : chord.intervals) notes.push_back(low + (chord.root + interval - low % 12 + 24) % 12);
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Zero means no hit: Drums skips it, so any character not listed acts as a rest.
float Velocity(char c) {
    switch (c) {
        case 'X': return 1.0f;
        case 'x': return 0.7f;
        case 'g': return 0.35f;
        default: return 0.0f;
    }
}

// Steps that a note starting at i holds, counting the '-' after it.
int HeldSteps(const std::string& pattern, size_t i) {
    // The count starts with the struck step itself, so "R---" holds 4. It stops at the end of the
    // pattern, so a hold does not carry into the next repeat.
    int length = 1;
    while (i + length < pattern.size() && pattern[i + length] == '-') ++length;
    return length;
}

}  // namespace

std::vector<Chord> Progression(const std::string& names) {
    std::vector<Chord> chords;
    std::istringstream in(names);
    for (std::string name; in >> name;) chords.push_back(ParseChord(name));
    return chords;
}

void Drums(Score& score, Part part, int fromBar, int toBar, const std::string& pattern, int pitch) {
    for (int bar = fromBar; bar <= toBar; ++bar) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            const float v = Velocity(pattern[i]);
            if (v > 0.0f) score.Add(part, bar * kStepsPerBar + static_cast<int>(i), 1, pitch, v);
        }
    }
}

// The root is folded into the twelve notes from 33: A stays at 33 and E becomes 40. Fifths and
// octaves are added after folding, so they may rise above that range.
void Bass(Score& score, const std::vector<Chord>& chords, int fromBar, int toBar, const std::string& pattern,
          float velocity) {
    for (int bar = fromBar; bar <= toBar; ++bar) {
        // A1 .. G#2: low enough to carry, high enough for small speakers.
        const int root = 33 + (chords.at(bar).root - 9 + 12) % 12;
        for (size_t i = 0; i < pattern.size(); ++i) {
            int pitch = 0;
            switch (pattern[i]) {
                case 'R': pitch = root; break;
                case 'O': pitch = root + 12; break;
                case 'F': pitch = root + 7; break;
                // Both '-' and '.' start no note; they differ only in that HeldSteps counts '-'
                // towards the note before it.
                default: continue;
            }
            const float accent = i % 4 == 0 ? 1.0f : 0.8f;
            score.Add(Part::Bass, bar * kStepsPerBar + static_cast<int>(i), HeldSteps(pattern, i), pitch,
                      velocity * accent);
        }
    }
}

void Pads(Score& score, const std::vector<Chord>& chords, int fromBar, int toBar, float velocity) {
    // The loop has no step of its own because the body moves on by the length of each run.
    for (int bar = fromBar; bar <= toBar;) {
        int bars = 1;
        // Both root and intervals must match, so "Dm D" is struck twice, while "Am Am F" gives a
        // 32-step Am and then F. The toBar test comes first and keeps a run inside the requested
        // range.
        while (bar + bars <= toBar && chords.at(bar + bars).root == chords.at(bar).root &&
               chords.at(bar + bars).intervals == chords.at(bar).intervals) {
            ++bars;
        }
        for (int pitch : Voicing(chords.at(bar), 52)) {
            score.Add(Part::Pad, bar * kStepsPerBar, bars * kStepsPerBar, pitch, velocity);
        }
        bar += bars;
    }
}

void Arpeggio(Score& score, const std::vector<Chord>& chords, int fromBar, int toBar, const std::string& pattern,
              float velocity) {
    for (int bar = fromBar; bar <= toBar; ++bar) {
        const std::vector<int> tones = Voicing(chords.at(bar), 62);
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] < '0' || pattern[i] > '9') continue;
            const size_t index = static_cast<size_t>(pattern[i] - '0');
            // Digits past the last tone wrap upwards. With Dm voiced as 62, 65, 69, digit 5 picks
            // tone 2 one octave up, which is 81; a four-note chord reaches its first wrap at 4
            // instead of 3.
            const int pitch = tones[index % tones.size()] + 12 * static_cast<int>(index / tones.size());
            const float accent = i % 4 == 0 ? 1.0f : 0.75f;
            score.Add(Part::Arp, bar * kStepsPerBar + static_cast<int>(i), 1, pitch, velocity * accent);
        }
    }
}

void Melody(Score& score, int bar, const std::string& notes, float velocity) {
    std::istringstream in(notes);
    // Counts absolute steps from here on. Bar lines are not checked, so a wrong length shifts
    // every later note.
    int step = bar * kStepsPerBar;
    for (std::string token; in >> token;) {
        const size_t colon = token.find(':');
        if (colon == std::string::npos) throw std::invalid_argument("bad melody note: " + token);
        const int length = std::stoi(token.substr(colon + 1));
        if (token[0] != 'r') {
            size_t pos = 0;
            const int pc = ParsePitchClass(token, pos);
            // The octave is the text between the name and the colon: "F#5:4" gives pitch class 6
            // and octave 5, hence 12 x 6 + 6 = 78.
            const int octave = std::stoi(token.substr(pos, colon - pos));
            score.Add(Part::Lead, step, length, 12 * (octave + 1) + pc, velocity);
        }
        // Rests advance the position too, which is all they do.
        step += length;
    }
}
