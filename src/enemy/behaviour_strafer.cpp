// Strafer: walks straight on and shoots alternately to both sides.
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"

namespace {

struct StraferMember {
    int behaviour;
    // Behaviour 19 counts down first and re-arms in the frame the timer runs
    // out, aiming once at aimAt; behaviour 18 re-aims when it re-arms, one
    // frame after the timer ran out.
    bool rearmAfterCountDown;
    int aimAt;
    int volleyPeriod;  // right-hand shot at multiples, left-hand at kLeftShotRemainder past them
    double sideAngle;
    AttackImage arrowImage;
    int32_t hitRadius;
    float stepFactor;
};

constexpr int kCycleFrames = 200;
constexpr int kLeftShotRemainder = 10;

constexpr StraferMember kMembers[] = {
    {18, false, 0, 40, kPi / 4, ATTACK_BOW1, 8, 1.0f},
    {19, true, 180, 20, kPi / 6, ATTACK_BOW2, 10, 1.2f},
};

void RunCycle(int slot, const StraferMember& member) {
    Enemy& enemy = enemies[slot];
    if (member.rearmAfterCountDown) {
        CountDown(slot);
        if (enemy.actionTimer == member.aimAt) {
            AimAtPlayer(slot);
        } else if (enemy.actionTimer == 0) {
            enemy.actionTimer = kCycleFrames;
        }
    } else if (enemy.actionTimer <= 0) {
        AimAtPlayer(slot);
        enemy.actionTimer = kCycleFrames;
    } else {
        --enemy.actionTimer;
    }
}

// The first shot of each pair plays sound 0 (the flank launcher), the second the crossbow.
void Volley(int slot, const StraferMember& member) {
    const int t = enemies[slot].actionTimer;
    const double angle = enemies[slot].angle;
    const int32_t damage = enemies[slot].attackDamage;
    if (t % member.volleyPeriod == 0) {
        LaunchFromEnemy(slot, {member.arrowImage, 3.0, member.hitRadius, 500, 0}, angle + member.sideAngle, damage);
    } else if (t % member.volleyPeriod == kLeftShotRemainder) {
        LaunchFromEnemy(slot, {member.arrowImage, 3.0, member.hitRadius, 500, 36}, angle - member.sideAngle, damage);
    }
}

}  // namespace

void RunStrafer(int slot) {
    const StraferMember& member = MemberFor(kMembers, enemies[slot].behaviour);
    RunCycle(slot, member);
    Volley(slot, member);
    StepForward(slot, member.stepFactor);
}
