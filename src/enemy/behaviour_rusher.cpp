// Rusher: closes in through two distance bands and strikes at short range.
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"

namespace {

// The two ranges split the distance into far, near and strike bands, each with its own turn rule.
// Only the first two have a step factor, since in the strike band the enemy stands still.
struct RusherMember {
    int behaviour;
    double outerRange;
    TurnRule farTurn;
    float farFactor;
    double strikeRange;
    TurnRule nearTurn;
    float nearFactor;
    TurnRule strikeTurn;
    AttackSpec strike;
    int cooldown;
};

constexpr TurnRule kKeep{Turn::Keep, 0};
constexpr TurnRule kAim{Turn::Aim, 0};
// Differs from kAim in when it turns: kAim follows the player on every frame in strike range, this
// one is aimed by RunRusher only in the frame of the strike.
constexpr TurnRule kAimToFire{Turn::AimToFire, 0};
constexpr TurnRule Chance(int n) { return {Turn::Chance, n}; }

// Factors are single precision on purpose: 0.8f and 2.8f widen to slightly
// different doubles than 0.8 and 2.8.
constexpr RusherMember kMembers[] = {
    {1, 120, Chance(3), 1.0f, 20, kKeep, 2.8f, kKeep, {ATTACK_SMASH2, 4.0, 12, 5, 37}, 120},
    {4, 150, Chance(120), 1.0f, 20, kAim, 2.5f, kKeep, {ATTACK_BITE2, 2.0, 12, 10, 33}, 60},
    {5, 100, Chance(10), 1.0f, 15, kKeep, 4.0f, kKeep, {ATTACK_BITE1, 5.0, 12, 4, 46}, 60},
    {7, 250, kAim, 1.0f, 40, Chance(11), 2.0f, kAim, {ATTACK_SMASH4, 3.0, 30, 20, 45}, 240},
    {8, 70, Chance(60), 1.0f, 15, kKeep, 8.0f, kKeep, {ATTACK_BITE2, 5.0, 12, 4, 46}, 80},
    {9, 150, Chance(8), 0.8f, 60, kAim, 1.0f, kAimToFire, {ATTACK_SMASH3, 2.0, 42, 30, 43}, 50},
    {10, 300, Chance(120), 1.0f, 150, kAim, 2.5f, kKeep, {ATTACK_GAS, 4.0, 15, 40, 35}, 180},
};

}  // namespace

void RunRusher(int slot) {
    Enemy& enemy = enemies[slot];
    const RusherMember& member = MemberFor(kMembers, enemy.behaviour);
    // Counting before the range checks lets the cooldown run during a chase, so an enemy that
    // needs longer than its cooldown to catch up can strike on arrival.
    CountDown(slot);
    if (FartherThan(slot, member.outerRange)) {
        ApplyTurn(slot, member.farTurn);
        StepForward(slot, member.farFactor);
        return;
    }
    if (FartherThan(slot, member.strikeRange)) {
        // With kKeep the charge holds the heading from the far band. Behaviour 1 runs at 2.8 from
        // 120 down to 20 without correcting, so a player who steps aside can be missed.
        ApplyTurn(slot, member.nearTurn);
        StepForward(slot, member.nearFactor);
        return;
    }
    ApplyTurn(slot, member.strikeTurn);
    if (enemy.actionTimer != 0) return;
    if (member.strikeTurn.turn == Turn::AimToFire) AimAtPlayer(slot);
    LaunchAlongFacing(slot, member.strike);
    enemy.actionTimer = member.cooldown;
}
