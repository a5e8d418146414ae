// Rocketeer: closes to rocket range and fires after a lock-on delay.
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"

namespace {

struct RocketeerMember {
    int behaviour;
    TurnRule farTurn;       // beyond 500 px
    TurnRule approachTurn;  // 240..500 px
    float approachFactor;
    // When true, the full 60 frames still lie ahead on reaching rocket range. When false, the
    // delay runs during the approach and may be partly spent on arrival.
    bool lockOnEveryFrame;  // re-arm the lock-on delay on every approach frame, not only when idle
    AttackSpec rocket;
    int cooldown;
};

constexpr double kFarRange = 500;
constexpr double kRocketRange = 240;
constexpr int kLockOnFrames = 60;

constexpr RocketeerMember kMembers[] = {
    {3, {Turn::Chance, 30}, {Turn::Chance, 60}, 1.5f, false, {ATTACK_ROCKET, 5.0, 20, 60, 40}, 220},
    {14, {Turn::Aim, 0}, {Turn::Aim, 0}, 2.0f, true, {ATTACK_ROCKET, 4.0, 20, 60, 40}, 120},
};

}  // namespace

void RunRocketeer(int slot) {
    Enemy& enemy = enemies[slot];
    const RocketeerMember& member = MemberFor(kMembers, enemy.behaviour);
    // There is no return here, so the timer also runs while walking. While it runs the enemy aims
    // every frame, and the turn rules matter mainly once it is idle.
    if (enemy.actionTimer > 0) {
        --enemy.actionTimer;
        AimAtPlayer(slot);
    }
    if (FartherThan(slot, kFarRange)) {
        ApplyTurn(slot, member.farTurn);
        StepForward(slot, 1.0);
        return;
    }
    if (FartherThan(slot, kRocketRange)) {
        ApplyTurn(slot, member.approachTurn);
        StepForward(slot, member.approachFactor);
        // With re-arming on every frame this also replaces a longer cooldown: 110 frames left
        // become 60 once the player is beyond 240.
        if (member.lockOnEveryFrame || enemy.actionTimer == 0) enemy.actionTimer = kLockOnFrames;
        return;
    }
    AimAtPlayer(slot);
    if (enemy.actionTimer != 0) return;
    LaunchAlongFacing(slot, member.rocket);
    enemy.actionTimer = member.cooldown;
}
