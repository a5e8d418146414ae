// PatrolShooter: walks in, then one aimed arrow per drawn cycle.
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"
#include "platform/platform.h"

namespace {

struct PatrolShooterMember {
    int behaviour;
    // Multiplied before dividing, to keep the precision. A draw of 100 with base 300 gives 400 *
    // 60 / 100 = 240 frames.
    int base;  // the cycle timer is (RandomUpTo(400) + base) * 60 / 100
    AttackSpec arrow;
};

constexpr PatrolShooterMember kMembers[] = {
    {0, 500, {ATTACK_BOW1, 3.0, 8, 500, 34}},   {12, 300, {ATTACK_BOW1, 3.0, 8, 500, 34}},
    {16, 400, {ATTACK_BOW2, 3.0, 8, 500, 34}},  {20, 400, {ATTACK_BOW1, 3.0, 8, 500, 34}},
    {21, 300, {ATTACK_BOW2, 3.0, 10, 500, 36}},
};

constexpr int kFireAt = 60;
constexpr int kPauseAt = 90;

void Walk(int slot) {
    Enemy& enemy = enemies[slot];
    // The slack shifts where the brisk walk ends: at 40 the stroll begins at 140 from the player.
    // It is redrawn only now and then, during the brisk walk.
    if (!FartherThan(slot, enemy.approachSlack + 100)) {
        // Close enough: stroll, and only turn once at the player's feet.
        if (!FartherThan(slot, 20)) {
            AimAtPlayer(slot);
            return;
        }
        AimWithChance(slot, 30);
        StepForward(slot, 1.0);
        return;
    }
    if (RandomUpTo(180) == 0) {
        enemy.approachSlack = RandomUpTo(100);
        AimAtPlayer(slot);
    }
    StepForward(slot, 1.5);
}

}  // namespace

void RunPatrolShooter(int slot) {
    Enemy& enemy = enemies[slot];
    const PatrolShooterMember& member = MemberFor(kMembers, enemy.behaviour);
    CountDown(slot);
    const int t = enemy.actionTimer;
    // The timer divides the cycle: above 90 it walks, from 89 to 61 it stands and tracks the
    // player, at 60 it shoots, and below that it stands still until 0 draws a new cycle. The
    // smallest base, 300, gives at least 180, so each cycle begins with walking.
    if (t == kFireAt) {
        AimAtPlayer(slot);
        LaunchAlongFacing(slot, member.arrow);
    } else if (t > kFireAt && t < kPauseAt) {
        AimAtPlayer(slot);
    } else if (t == 0) {
        enemy.actionTimer = (RandomUpTo(400) + member.base) * 60 / 100;
    } else if (t > kPauseAt) {
        Walk(slot);
    }
}
