// Whole stage battles of every spawn pattern at the top level, played headless
// by a scripted player who walks, sweeps the aim, fires and reloads, until the
// battle ends on its board, a time-up or a death.
#include "battle_test_support.h"

namespace {

constexpr int kMaxFrames = 8000;  // 30 s of clock, the captions, and kills adding time

class StageBattleTest : public battle_test::BattleTest, public ::testing::WithParamInterface<int> {
protected:
    static void GiveEnemyKindsTheirImages() {
        for (int row = 0; row < kEnemyTypeCount; ++row) enemyTypes[row].imageHandle = 20000 + row;
    }

    // The first enemy on the screen, if any.
    static const Enemy* Target() {
        for (const Enemy& enemy : enemies) {
            if (enemy.live == 1 && enemy.hp > 0 && enemy.x > 0 && enemy.x < 1280 && enemy.y > 70 && enemy.y < 720) {
                return &enemy;
            }
        }
        return nullptr;
    }

    // A player who keeps moving along a square, aims at an enemy on the
    // screen, clicks or holds the trigger, reloads when empty and switches weapons.
    static void Play(int frame) {
        constexpr int kKeys[4] = {KEY_W, KEY_D, KEY_S, KEY_A};
        for (int key : kKeys) Hold(key, false);
        Hold(kKeys[(frame / 90) % 4]);
        if (const Enemy* target = Target()) PointAt(static_cast<int>(target->x), static_cast<int>(target->y));
        Left(frame % 4 < 2);  // clicks for the single-shot weapons, a hold for the rest
        if (slots[player.activeSlot].magazine == 0) PressOnce(KEY_R);
        if (frame % 1200 == 0) PressOnce(KEY_2);
    }

    static bool Ended() { return battle.battleOver == 1 || (player.health <= 0 && battle.deathCountdown == 0); }
};

TEST_P(StageBattleTest, RunsToItsEnd) {
    GiveEnemyKindsTheirImages();
    StartBattle(GetParam(), GetParam() * 2, 3, 1, 200, 30);
    FadeLevel = 0;
    int frame = 0;
    int mostAttacks = 0;
    while (!Ended() && frame < kMaxFrames) {
        Play(++frame);
        Frame();
        mostAttacks = std::max(mostAttacks, CountLive(enemyAttacks));
    }
    EXPECT_TRUE(Ended()) << "stage " << GetParam() << " still running after " << frame << " frames";
    // A real fight: kills made and attacks launched.
    EXPECT_GT(battle.killCount, 0);
    EXPECT_GT(mostAttacks, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPattern, StageBattleTest, ::testing::Range(0, 6));

}  // namespace
