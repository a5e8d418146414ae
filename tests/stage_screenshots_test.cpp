// Screenshots of the stage battles for a look by eye, written into the build
// folder's screenshots/ (never committed): a busy free battle on each of the
// six stages, each with another loadout, showing every enemy kind the stage
// spawns, and the position-skill cut-in of one loadout per skill type. The
// game runs in this process on the real data archive, so the battle can be
// filled with every kind at once instead of waiting minutes for its boss.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "arena/angles.h"
#include "arena/battle_state.h"
#include "battle/firing.h"
#include "battle/player.h"
#include "core/app_state.h"
#include "enemy/behaviours.h"
#include "enemy/enemy_death.h"
#include "enemy/enemy_types.h"
#include "enemy/spawner.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "ui/battle_scene.h"
#include "ui/cutins.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMinionRowOfStages = 24;
constexpr int kBroodMotherRow = 11;

class StageScreenshotsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(OSTERWYN_TEST_DATA)) return;
        folder_ = fs::temp_directory_path() / ("osterwyn_stage_shots_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        home_ = fs::current_path();
        fs::current_path(folder_);  // no Save.dat of the build folder is read or written
        if (IsHeadless())
            ResetPlatformForTests(HeadlessConfig{});
        else
            EnableHeadless(HeadlessConfig{});
        SetArchivePath(OSTERWYN_TEST_DATA);
        started_ = StartUp(StartOptions{StartScene::Title}) == 0;
    }
    static void TearDownTestSuite() {
        if (!started_) return;
        PlatformEnd();
        fs::current_path(home_);
        fs::remove_all(folder_);
        started_ = false;
    }
    void SetUp() override {
        if (!started_) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        shots_ = fs::path(OSTERWYN_BUILD_DIR) / "screenshots";
        fs::create_directories(shots_);
    }

    // A free battle as the setup starts it, its start caption over.
    static void StartFreeBattle(int stage, int loadout) {
        StartBattle(stage, loadout, 0, 1, 50, 30);
        SceneId = SCENE_BATTLE;
        FadeLevel = 0;
        startCutInActive = 0;
        cutInAlpha = 0;
        spawn.spawnedTotal = 1 << 20;  // only the enemies placed here
    }

    // One enemy of `row` on an oval round the player (the arena is wider than
    // high), facing him.
    static void Place(int row, double angle, double distance) {
        const int slot = FindFreeEnemySlot();
        ASSERT_GE(slot, 0);
        InitEnemyFromType(slot, row);
        Enemy& enemy = enemies[slot];
        enemy.x = player.x + std::sin(angle) * distance * 1.7;
        enemy.y = player.y - std::cos(angle) * distance;
        enemy.angle = angle + kPi;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) RunFrame();
    }

    // Clicks every few frames: single-shot and burst weapons fire on clicks.
    static void FireFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            HeadlessSetMouseButton(0, i % 6 < 3);
            RunFrame();
        }
        HeadlessSetMouseButton(0, false);
    }

    static bool OnScreen(const Enemy& enemy) {
        return enemy.live == 1 && enemy.x >= 0 && enemy.x <= 1280 && enemy.y >= 70 && enemy.y <= 720;
    }

    static int FirstSlotOf(int row) {
        for (int slot = 0; slot < kEnemyCount; ++slot) {
            if (enemies[slot].live == 1 && enemies[slot].imageHandle == enemyTypes[row].imageHandle) return slot;
        }
        return -1;
    }

    static int LiveOnScreen(int row) {
        int count = 0;
        for (const Enemy& enemy : enemies) {
            if (OnScreen(enemy) && enemy.imageHandle == enemyTypes[row].imageHandle) ++count;
        }
        return count;
    }

    void Shoot(const std::string& name) const { ASSERT_TRUE(WritePresentedPng((shots_ / name).string())) << name; }

    static inline fs::path folder_, home_;
    static inline bool started_ = false;
    fs::path shots_;
};

struct StageCase {
    int stage, loadout;
};

// Every stage with another loadout; the kinds of stage s are rows 4s .. 4s + 3.
constexpr StageCase kStages[] = {{0, 0}, {1, 6}, {2, 9}, {3, 1}, {4, 11}, {5, 7}};

TEST_F(StageScreenshotsTest, BusyFreeBattleOnEveryStageShowsEveryKind) {
    for (const StageCase& c : kStages) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        StartFreeBattle(c.stage, c.loadout);
        const int firstRow = 4 * c.stage;
        for (int k = 0; k < 12; ++k) Place(firstRow + k % 4, k * kPi / 6 + 0.2, 230 + 30 * (k % 3));
        if (c.stage == 2) SpawnMinions(FirstSlotOf(kBroodMotherRow));
        DropSupply(0, player.x - 120, player.y + 90, 0.5);
        DropSupply(1, player.x + 140, player.y + 110, 1.0);
        HeadlessSetMouse(int(player.x + 40), int(player.y - 250));
        FireFor(100);

        for (int row = firstRow; row < firstRow + 4; ++row) EXPECT_GT(LiveOnScreen(row), 0) << "row " << row;
        if (c.stage == 2) {
            EXPECT_GT(LiveOnScreen(kMinionRowOfStages), 0) << "minions";
        }
        int shotsFlying = 0;
        for (const Shot& shot : shots) shotsFlying += shot.live == 1;
        EXPECT_GT(shotsFlying, 0);
        Shoot("stage" + std::to_string(c.stage) + "_busy.png");
    }
}

// One loadout per skill type; loadout 7 slides its second portrait.
TEST_F(StageScreenshotsTest, PositionSkillCutInOfFourLoadouts) {
    for (const int loadout : {0, 7, 3, 5}) {
        SCOPED_TRACE("loadout " + std::to_string(loadout));
        StartFreeBattle(loadout % 6, loadout);
        for (int k = 0; k < 4; ++k) Place(4 * (loadout % 6) + k, k * kPi / 2 + 0.6, 300);
        Frames(60);
        HeadlessSetKey(KEY_C, true);
        Frames(1);
        HeadlessSetKey(KEY_C, false);
        Frames(90);
        EXPECT_EQ(player.skillCutIn, 1);
        EXPECT_EQ(player.skillCutInAlpha, 255);
        Shoot("cutin_loadout" + std::to_string(loadout) + ".png");
    }
}

}  // namespace
