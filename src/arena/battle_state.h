// The running battle's state, which the battle's rules, the enemies and the
// screens all read.
#pragma once

#include <cstdint>

struct BattleState {
    float timeLeft;         // battle clock in seconds
    int32_t mode;           // 0 story mission, 1 free battle, 2 tutorial
    int32_t stage;          // stage pattern 0..6 (6 is the tutorial arena)
    int32_t loadout;        // 0..11
    int32_t level;          // difficulty 0..3
    int32_t musicIndex;     // music played during the battle
    int32_t enemyTotal;     // kill target
    int32_t dropThreshold;  // 350, 200, 150, 100 by level at the start
    int32_t killCount;
    int32_t score;       // 0 .. 9 999 999
    float combo;         // 0 .. 999
    int32_t comboTimer;  // frames before the combo lapses; also its display alpha
    int32_t maxCombo;
    uint8_t hitRecently;
    int32_t hitRecentlyTimer;
    uint8_t battleOver;
    int32_t deathCountdown;
    uint8_t unlockAtStart[10];
};

// What kind of battle runs: it decides the spawner's quotas, the clear's
// rank and where the result board leads.
enum BattleMode { MODE_STORY = 0, MODE_FREE = 1, MODE_TUTORIAL = 2 };

extern BattleState battle;

// The captions that open and close a battle (drawn by ui/cutins.cpp, which
// advances them): their shared alpha, and the start caption still showing,
// which keeps the weapons down.
extern int32_t cutInAlpha;
extern int32_t startCutInActive;
