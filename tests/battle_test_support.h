// A headless platform and a fresh tutorial battle for the battle tests, with
// helpers that script input and run frames the way the main loop paces them.
#pragma once

#include "arena/battle_state.h"
#include "arena/effects.h"
#include "arena/pool.h"
#include "battle/firing.h"
#include "battle/player.h"
#include "battle/weapons.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "enemy/enemy_attacks.h"
#include "enemy/enemy_types.h"
#include "enemy/spawner.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "ui/battle_scene.h"
#include "ui/cutins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

namespace battle_test {

constexpr int kFrameMs = 17;

// Every image handle of the table gets its own fake number, so the draw log
// tells the images apart without loading any.
inline void NumberAllHandles() {
    int* handles = reinterpret_cast<int*>(&assets);
    const int count = static_cast<int>(offsetof(AssetTable, musicTrack) / sizeof(int));
    for (int i = 0; i < count; ++i) handles[i] = 10000 + i;
}

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!IsHeadless()) {
            EnableHeadless(HeadlessConfig{});
            ASSERT_EQ(PlatformInit(), 0);
        } else {
            ResetPlatformForTests(HeadlessConfig{});
        }
        ResetAppState();
        ResetInput();
        ResetSoundControl();
        ResetAssets();
        ResetSettingsBeforeRead();
        NumberAllHandles();
        loadingActive = 0;
        InitEnemyTypes();
        InitWeaponTable();
        player = Player{};
        battle = BattleState{};
        StartTutorial();
        EnableDrawLog(true);
    }

    // What the title's tutorial button does.
    static void StartTutorial() {
        StartTutorialBattle();
        FadeLevel = 0;
        SceneId = SCENE_BATTLE;
    }

    // Keeps the spawner from sending enemies, for tests of the player alone.
    static void NoEnemies() { spawn.spawnedTotal = 1 << 20; }

    // The start caption over: weapons usable at once.
    static void SkipStartCaption() {
        startCutInActive = 0;
        cutInAlpha = 0;
    }

    static void Hold(int key, bool down = true) { input.keyNow[key] = down ? 1 : 0; }
    static void PressOnce(int key) {
        input.keyPrev[key] = 0;
        input.keyNow[key] = 1;
    }
    static void Left(bool down) { input.leftNow = down ? 1 : 0; }
    static void Right(bool down) { input.rightNow = down ? 1 : 0; }
    static void PointAt(int x, int y) {
        HeadlessSetMouse(x, y);
        input.mouseX = input.anchorX = x;
        input.mouseY = input.anchorY = y;
    }
    // Next sampling: what was down stays down and is no longer an edge.
    static void NextInput() {
        std::memcpy(input.keyPrev, input.keyNow, sizeof input.keyNow);
        input.leftPrev = input.leftNow;
        input.rightPrev = input.rightNow;
    }
    static void ClearRequests() {
        std::memset(effectRequest, 0, sizeof effectRequest);
        std::memset(musicRequest, 0, sizeof musicRequest);
        heartbeatStopRequest = 0;
    }
    static bool Requested(int sound) { return effectRequest[sound] == 1; }

    // One frame of a routine as the main loop runs it: the frame's time stamp,
    // fresh request flags and draw log, the routine, then the pacing sleep.
    static void Frame(const std::function<void()>& routine = RunBattleFrame) {
        frameStartMs = NowMilliseconds();
        ClearRequests();
        ClearScreen();
        routine();
        NextInput();
        SleepMilliseconds(kFrameMs);
    }
    static void Frames(int count, const std::function<void()>& routine = RunBattleFrame) {
        for (int i = 0; i < count; ++i) Frame(routine);
    }

    static int LiveShots() { return CountLive(shots); }
    static int CountDraws(int image) {
        const auto& log = DrawLog();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const DrawRecord& r) { return r.image == image; }));
    }

    // Puts weapon w in the active slot with the given rounds.
    static void Arm(int weapon, int magazine, int reserve = 0) {
        slots[player.activeSlot].weapon = weapon;
        slots[player.activeSlot].magazine = magazine;
        slots[player.activeSlot].reserve = reserve;
        player.currentWeapon = weapon;
    }
};

}  // namespace battle_test
