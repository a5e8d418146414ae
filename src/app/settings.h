// The options and records file Save.dat (158 bytes, little-endian) and the
// start-up launcher.
#pragma once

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
extern uint8_t unlockAtStart[10];

// Every field to the values start-up has before the file is read
// (volumes 50 / 50 / 250, sensitivity -1.0, everything else 0).
void ResetSettingsBeforeRead();
void ReadSettingsFile();
void WriteSettingsFile();
void TakeSettingsWorkingCopies();
void RunLauncher();
