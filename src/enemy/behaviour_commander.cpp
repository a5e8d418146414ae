// Commander (boss): walks in, side volleys at middle range, triple shots up close.
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"

namespace {

struct CommanderMember {
    int behaviour;
    AttackSpec sideShot;  // full damage
    AttackSpec tripleShot;
    // Integer division: with a divisor of 2, an attackDamage of 15 gives 7 per arrow. It must not
    // be 0.
    int tripleDamageDivisor;
};

constexpr CommanderMember kMembers[] = {
    {23, {ATTACK_ROCKET, 4.0, 20, 100, 40}, {ATTACK_BOW2, 3.0, 10, 500, 36}, 2},
    {24, {ATTACK_BOW2, 3.0, 10, 500, 36}, {ATTACK_BOW1, 3.0, 8, 500, 34}, 1},
};

constexpr double kFarRange = 250;
constexpr double kCloseRange = 70;
constexpr double kSightRange = 400;
constexpr int kVolleyCycle = 120;
constexpr int kVolleyPeriod = 40;
constexpr int kTripleCooldown = 10;
constexpr double kTripleSpread = 10 * kDegreesToRadians;
// Clockwise of the aim, on it, anticlockwise of it, in launch order.
constexpr double kTripleTurns[3] = {kTripleSpread, 0.0, -kTripleSpread};

// Walking never turns the boss. It follows the heading left by the last aim, which the attack
// branches of RunCommander set, and only within 70 does it stand and turn here.
void Advance(int slot) {
    if (FartherThan(slot, kFarRange)) {
        StepForward(slot, 1.5);
    } else if (FartherThan(slot, kCloseRange)) {
        StepForward(slot, 0.5);
    } else {
        AimAtPlayer(slot);
    }
}

void SideVolley(int slot, const CommanderMember& member) {
    Enemy& enemy = enemies[slot];
    if (enemy.actionTimer == 0) {
        AimAtPlayer(slot);
        enemy.actionTimer = kVolleyCycle;
    }
    const int t = enemy.actionTimer;
    // A cycle starts at 120 and fires at once. Shots at 120, 80 and 40 go to one side, those at
    // 100, 60 and 20 to the other, and at 0 the timer is re-armed before this test. The aim is
    // taken only at the re-arm, so both sides are measured from a heading that holds for the
    // cycle.
    if (t % kVolleyPeriod == 0) {
        LaunchFromEnemy(slot, member.sideShot, enemy.angle + kPi / 4, enemy.attackDamage);
    } else if (t % kVolleyPeriod == kVolleyPeriod / 2) {
        LaunchFromEnemy(slot, member.sideShot, enemy.angle - kPi / 4, enemy.attackDamage);
    }
}

void TripleShot(int slot, const CommanderMember& member) {
    Enemy& enemy = enemies[slot];
    // The timer is shared with SideVolley, so a boss coming in from middle range first waits out
    // what is left of its volley cycle.
    if (enemy.actionTimer != 0) return;
    AimAtPlayer(slot);
    const int32_t damage = enemy.attackDamage / member.tripleDamageDivisor;
    for (const double turn : kTripleTurns) {
        LaunchFromEnemy(slot, member.tripleShot, enemy.angle + turn, damage);
    }
    enemy.actionTimer = kTripleCooldown;
}

}  // namespace

void RunCommander(int slot) {
    const CommanderMember& member = MemberFor(kMembers, enemies[slot].behaviour);
    Advance(slot);
    // Counting comes before the attacks, so a timer that reaches 0 is acted on in the same frame.
    CountDown(slot);
    if (FartherThan(slot, kSightRange)) {
        AimAtPlayer(slot);
    } else if (FartherThan(slot, kFarRange)) {
        SideVolley(slot, member);
    } else {
        TripleShot(slot, member);
    }
}
