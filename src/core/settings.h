// The options and records file Save.dat (158 bytes, little-endian).
#pragma once

#include <cstddef>
#include <cstdint>

struct Settings {
    uint8_t missionCleared[18];
    uint8_t chapterDone[6];
    uint8_t chapterLocked[6];
    uint8_t mainMissionLog[12];
    int32_t stageBestScore[6];
    int32_t stageBestRank[6];
    int32_t stageBestLevel[6];
    uint8_t unlockLocked[10];
    int32_t shotsFired;
    int32_t lifetimeKills;
    uint8_t finalLocked;
    // mouseSensitivity lives in input.h and is read and written with the file
    int32_t musicVolume;
    int32_t effectsVolume;
    int32_t masterVolume;
    uint8_t screenNoise;
    int32_t windowedMode;
    int32_t imageColourDepth;
};

constexpr int kSettingsFileSize = 158;

extern Settings settings;

// Working copies taken right after the file is read.
extern uint8_t chapterLockedShown[6];
extern uint8_t chapterDoneShown[6];
extern uint8_t finalLockedShown;

// Every field to the values start-up has before the file is read
// (volumes 50 / 50 / 250, sensitivity -1.0, everything else 0).
void ResetSettingsBeforeRead();
// The values a player without a Save.dat starts with.
void ApplyDefaultSettings();
// The file's bytes, field by field, little-endian.
void EncodeSettings(uint8_t out[kSettingsFileSize]);
// Fills the fields in order as far as the bytes reach; the rest keep their values.
void DecodeSettings(const uint8_t* bytes, size_t size);
// Save.dat from the working folder. Missing: the defaults. Present but not
// readable (no regular file, another user's link, over 1 MiB): the defaults,
// one line, and no save over it in this run. Of another size than 158 bytes:
// its first 158 read as far as they reach, with one line.
void ReadSettingsFile();
// Temporary files a save cut short (the game was killed) left behind.
void RemoveLeftoverSaveFiles();
// Replaces Save.dat as a whole (temporary file, flush, rename), through a
// symbolic link of the user's to the file it names, keeping the file's mode;
// a file of another size read at start-up is first kept whole as
// Save.dat.old. A failure leaves the old file and says so on stderr.
void WriteSettingsFile();
// The last WriteSettingsFile of the run saved nothing (a failed write, a
// read-only or refused Save.dat): the game then ends with status 1.
bool LastSaveFailed();
// The Save.dat about to be read is a recording's, put in a scratch folder:
// what is said of its size says so, and no copy of it is kept. Set before
// start-up; ResetSettingsBeforeRead leaves it as it is.
void SaveFileIsFromRecording(bool fromRecording);
void TakeSettingsWorkingCopies();
// Adds one to a lifetime counter (shotsFired, lifetimeKills); a damaged
// Save.dat may hold any count, so it stops at the largest instead of wrapping.
void CountLifetime(int32_t& counter);
