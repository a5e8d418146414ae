// Lunger: wanders while recovering, lunges in a straight line, swings up close.
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"

namespace {

struct LungerMember {
    int behaviour;
    double outerRange;
    double strikeRange;
    float lungeFactor;
    AttackSpec swing;
};

constexpr LungerMember kMembers[] = {
    {15, 280, 50, 7.0f, {ATTACK_SMASH1, 4.0, 65, 12, 37}},
    {22, 250, 55, 3.5f, {ATTACK_SMASH1, 2.0, 38, 30, 37}},
};

constexpr int kRecoveryFrames = 180;

}  // namespace

void RunLunger(int slot) {
    Enemy& enemy = enemies[slot];
    const LungerMember& member = MemberFor(kMembers, enemy.behaviour);
    if (enemy.actionTimer > 0) {
        --enemy.actionTimer;
        AimWithChance(slot, 10);
        StepForward(slot, 1.0);
        return;
    }
    if (FartherThan(slot, member.outerRange)) {
        AimWithChance(slot, 12);
        StepForward(slot, 1.0);
        return;
    }
    // The lunge holds its heading, so a side-step makes it miss.
    if (FartherThan(slot, member.strikeRange)) {
        StepForward(slot, member.lungeFactor);
        return;
    }
    LaunchAlongFacing(slot, member.swing);
    enemy.actionTimer = kRecoveryFrames;
}
