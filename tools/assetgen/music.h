// Music sequenced from code: a score of notes on a 16th-note grid played by
// a small band (drums, bass, pad, arpeggio, lead) and rendered into one
// seamless loop, since the game loops each track file end to start.
#pragma once

#include <vector>

#include "sfx_kit.h"
#include "synth.h"

enum class Part { Kick, Snare, Hat, OpenHat, Tom, Bass, Pad, Arp, Lead, Count };

struct NoteEvent {
    Part part;
    int step;    // 16th notes from the start of the loop
    int length;  // in steps
    int pitch;   // MIDI note; drums use it to tune
    float velocity;
};

struct Score {
    float bpm = 120.0f;
    int bars = 16;  // of 4/4
    std::vector<NoteEvent> notes;

    void Add(Part part, int step, int length, int pitch, float velocity) {
        notes.push_back({part, step, length, pitch, velocity});
    }
};

// One note of one instrument, added into that instrument's bus.
void PlayNote(Stereo& bus, const NoteEvent& note, size_t startFrame, float stepSeconds);

// The whole loop, exactly bars x 16 steps long; whatever rings past the end
// (releases, echoes, reverb) is folded back onto the start.
Stereo RenderScore(const Score& score);

// The three title/menu/tutorial tracks.
void AddMusic(std::vector<SoundJob>& jobs);
// The six stage tracks and the death screen's track (music_stages.cpp).
void AddStageMusic(std::vector<SoundJob>& jobs);
