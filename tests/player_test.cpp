// Player movement, aim, and damage taken through hurt sequences.
#include "battle_test_support.h"

#include "battle/hits.h"

#include <cmath>

namespace {

using battle_test::BattleTest;

constexpr double kPi = 3.14159265358979323846;

// The player, battle and attack state is global, and these tests set the fields they depend on
// directly before calling a game function. A case in a table therefore starts from what the
// previous case left unless it resets it.
class PlayerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PointAt(640, 100);
    }
    static void HoldOnly(std::initializer_list<int> keys) {
        // Held keys stay down between calls, so the movement keys and shift are released first; a
        // leftover W would win over a later S. Other keys are not touched.
        for (int key : {KEY_W, KEY_A, KEY_S, KEY_D, KEY_LSHIFT}) Hold(key, false);
        for (int key : keys) Hold(key);
    }
    // An attack of the given kind right on the player, launched as an enemy launches one (silently).
    static EnemyAttack& AttackOnPlayer(AttackImage kind, int damage) {
        // The slot is picked before the launch, and the returned reference is right only because
        // the launch fills that same free slot. There must be one, as the pointer is not checked.
        EnemyAttack& attack = *FirstFree(enemyAttacks);
        LaunchEnemyAttack(AttackHandle(kind), player.x + 10, player.y, 0, 0, damage, 20, 100, -1);
        return attack;
    }
};

TEST_F(PlayerTest, KeysChooseTheDirectionFirstMatchWinning) {
    struct Case {
        const char* keys;
        std::initializer_list<int> held;
        int eighths;
    } cases[] = {
        {"W", {KEY_W}, 0},
        {"W+S", {KEY_W, KEY_S}, 0},
        {"W+D", {KEY_W, KEY_D}, 1},
        {"W+A", {KEY_W, KEY_A}, 7},
        {"W+A+D", {KEY_W, KEY_A, KEY_D}, 7},
        {"A+D", {KEY_A, KEY_D}, 2},
        {"D+S", {KEY_D, KEY_S}, 3},
        {"S", {KEY_S}, 4},
        {"S+A", {KEY_S, KEY_A}, 5},
        {"A", {KEY_A}, 6},
    };
    for (const Case& c : cases) {
        player.x = 640;
        player.y = 360;
        HoldOnly(c.held);
        MovePlayer();
        // Angles run clockwise from straight up in steps of 45 degrees, and y grows downwards. D+S
        // is 3 eighths, 135 degrees: 3 * sin gives +2.12 in x, and -3 * cos gives +2.12 in y, down
        // and to the right.
        const double angle = c.eighths * (kPi / 4);
        EXPECT_DOUBLE_EQ(player.moveAngle, angle) << c.keys;
        EXPECT_NEAR(player.x, 640 + 3 * std::sin(angle), 1e-9) << c.keys;
        EXPECT_NEAR(player.y, 360 - 3 * std::cos(angle), 1e-9) << c.keys;
    }
    HoldOnly({});
    // A value no key combination produces, so a MovePlayer that wrote any direction would be
    // noticed.
    player.moveAngle = 1.0;
    MovePlayer();
    EXPECT_EQ(player.moveAngle, 1.0) << "no key keeps the last direction";
    // The last case, A, had moved the player from 640 to 637, and without a key the position must
    // stay there.
    EXPECT_EQ(player.x, 640 + 3 * std::sin(6 * (kPi / 4)));
}

TEST_F(PlayerTest, SpeedFollowsPositionClassSkillAndShift) {
    struct Case {
        int positionClass;
        bool skill;
        int run, walk;
    } cases[] = {
        {1, false, 3, 2}, {1, true, 5, 3}, {2, true, 2, 1}, {3, true, 2, 2}, {4, true, 3, 2},
    };
    // MovePlayer works the speed out anew on each call, so changing class, skill or shift between
    // calls is enough. With the skill running, class 1 goes from 5 to 3 under shift, while class 3
    // stays at 2.
    for (const Case& c : cases) {
        player.positionClass = c.positionClass;
        player.skillRunning = c.skill;
        HoldOnly({KEY_D});
        MovePlayer();
        EXPECT_EQ(player.moveSpeed, c.run) << "class " << c.positionClass;
        HoldOnly({KEY_D, KEY_LSHIFT});
        MovePlayer();
        EXPECT_EQ(player.moveSpeed, c.walk) << "class " << c.positionClass;
    }
}

TEST_F(PlayerTest, ArenaEdgesStopThePlayer) {
    struct Case {
        int key;
        double x, y, wantX, wantY;
    } cases[] = {
        {KEY_W, 640, 87, 640, 85},
        {KEY_S, 640, 703, 640, 705},
        {KEY_A, 17, 360, 15, 360},
        {KEY_D, 1263, 360, 1265, 360},
    };
    for (const Case& c : cases) {
        player.x = c.x;
        player.y = c.y;
        HoldOnly({c.key});
        // Each case starts 2 short of its edge. Five moves of 3 would end 13 beyond it, so the
        // position has to be held at the edge and stay there on later moves.
        for (int i = 0; i < 5; ++i) MovePlayer();
        EXPECT_NEAR(player.x, c.wantX, 1e-9);
        EXPECT_NEAR(player.y, c.wantY, 1e-9);
    }
}

TEST_F(PlayerTest, AimPointsAtTheCursor) {
    struct Case {
        int mouseX, mouseY;
        double aim;
    } cases[] = {
        {640, 100, 0}, {900, 360, kPi / 2}, {640, 700, kPi}, {300, 360, 1.5 * kPi},  // atan2 + pi/2: left is 3pi/2
    };
    for (const Case& c : cases) {
        // With no key held MovePlayer only turns the aim, and the player stays at (640, 360), the
        // point the expected angles are measured from. A cursor at (900, 360) has atan2 0, so the
        // aim is pi/2.
        HoldOnly({});
        player.x = 640;
        player.y = 360;
        PointAt(c.mouseX, c.mouseY);
        MovePlayer();
        EXPECT_NEAR(player.aim, c.aim, 1e-12) << c.mouseX << ", " << c.mouseY;
    }
}

TEST_F(PlayerTest, HurtSequenceTakesTheDamageInThirtyParts) {
    struct Case {
        int damage;
        float perFrame;
    } cases[] = {{120, 4.0f}, {100, 3.0f}};
    // The share per frame is a whole number: 120 / 30 = 4, but 100 / 30 = 3 with the remainder
    // dropped, so a hit of 100 costs 90 health in all.
    for (const Case& c : cases) {
        player.health = 1200;
        player.hurtFrame = 0;
        battle.comboTimer = 200;
        // Empties the slots so that the new attack lands in slot 0, which the last check of the
        // loop reads.
        ClearEnemyAttacks();
        AttackOnPlayer(ATTACK_SMASH1, c.damage);
        // This call only starts the sequence. The next thirty each take one share, and the one
        // after them sets hurtFrame back to 0 without taking health, even though the swing is
        // still live on the player.
        TakeEnemyAttacks();
        EXPECT_EQ(player.hurtFrame, 1);
        EXPECT_EQ(battle.comboTimer, 0) << "a hit breaks the combo";
        for (int frame = 1; frame <= 30; ++frame) {
            TakeEnemyAttacks();
            EXPECT_FLOAT_EQ(player.health, 1200 - c.perFrame * frame);
        }
        TakeEnemyAttacks();
        EXPECT_EQ(player.hurtFrame, 0);
        EXPECT_FLOAT_EQ(player.health, 1200 - c.perFrame * 30);
        EXPECT_EQ(enemyAttacks[0].live, 1) << "a swing stays";
    }
}

TEST_F(PlayerTest, ArrowsEndOnTouchAndFlyOnDuringAHurtSequence) {
    const EnemyAttack& first = AttackOnPlayer(ATTACK_BOW1, 60);
    TakeEnemyAttacks();
    // Checked before the next launch, because the second arrow may take the slot this one has just
    // freed, and both references would then mean the same attack.
    EXPECT_EQ(first.live, 0);
    const EnemyAttack& second = AttackOnPlayer(ATTACK_BOW2, 60);
    TakeEnemyAttacks();
    EXPECT_EQ(second.live, 1) << "not tested while hurt";
}

TEST_F(PlayerTest, RocketExplodesInsteadOfHurting) {
    EnemyAttack& rocket = AttackOnPlayer(ATTACK_ROCKET, 240);
    TakeEnemyAttacks();
    EXPECT_EQ(rocket.live, 0);
    EXPECT_EQ(player.hurtFrame, 0);
    // The explosion is expected in slot 0, so none may be live before. It carries the rocket's
    // full damage, and the player gets no hurt sequence from the touch itself.
    ASSERT_EQ(explosions[0].live, 1);
    EXPECT_EQ(explosions[0].damage, 240);
    EXPECT_EQ(explosions[0].fromEnemy, 1);
}

TEST_F(PlayerTest, PositionTwoSkillTurnsHitsIntoHarmlessGlass) {
    player.positionClass = 2;
    player.skillRunning = 1;
    battle.comboTimer = 200;
    // Requests made earlier would otherwise be able to satisfy or spoil the two checks at the end.
    ClearRequests();
    // The sequence still starts, but with a share of 0 instead of 300 / 30 = 10, and the combo
    // timer keeps its 200. Request 4 is made in place of the 6 passed in.
    HurtPlayer(300, 6);
    EXPECT_EQ(player.hurtFrame, 1);
    EXPECT_EQ(player.hurtPerFrame, 0.0f);
    EXPECT_EQ(battle.comboTimer, 200);
    EXPECT_TRUE(Requested(4));
    EXPECT_FALSE(Requested(6));
}

}  // namespace
