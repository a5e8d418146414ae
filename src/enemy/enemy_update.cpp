// The per-frame enemy pass, the behaviour dispatch and the shared movement rules.
#include "enemy/enemy_update.h"

#include <cmath>

#include "arena/player_state.h"
#include "enemy/behaviours.h"
#include "enemy/enemy_death.h"
#include "enemy/enemy_types.h"
#include "platform/platform.h"

namespace {

// Runs one pass over the enemy pool: an enemy out of hit points dies, a stunned one waits, and any
// other runs the routine its behaviour number selects. The routines get only a slot number and
// work on the shared enemies array through the helpers below for aiming, stepping, launching and
// cooldown. Angles put 0 at the top of the screen and grow clockwise, as in the attack pool.
constexpr int kLastStunFrame = 5;
constexpr int kBehaviourCount = 25;

using BehaviourRoutine = void (*)(int slot);

// Indexed by behaviour number.
constexpr BehaviourRoutine kRoutines[kBehaviourCount] = {
    RunPatrolShooter, RunRusher,        RunArcher,        RunRocketeer, RunRusher,     // 0..4
    RunRusher,        RunNeedler,       RunRusher,        RunRusher,    RunRusher,     // 5..9
    RunRusher,        RunBroodMother,   RunPatrolShooter, RunArcher,    RunRocketeer,  // 10..14
    RunLunger,        RunPatrolShooter, RunArcher,        RunStrafer,   RunStrafer,    // 15..19
    RunPatrolShooter, RunPatrolShooter, RunLunger,        RunCommander, RunCommander,  // 20..24
};

}  // namespace

void UpdateEnemies() {
    for (int slot = 0; slot < kEnemyCount; ++slot) {
        Enemy& enemy = enemies[slot];
        if (enemy.live != 1) continue;
        // Tested before the stun, so an enemy killed while stunned dies in this pass instead of
        // waiting it out.
        if (enemy.hp <= 0) {
            RunEnemyDeath(slot);
            continue;
        }
        // A stun starting at frame 0 counts 1 to 4 without acting and is cleared at 5, so the
        // behaviour runs again on the sixth pass.
        if (enemy.hitStunned == 1) ++enemy.hitStunFrames;
        if (enemy.hitStunFrames == 0) {
            RunEnemyBehaviour(slot);
        } else if (enemy.hitStunFrames >= kLastStunFrame) {
            // The behaviour waits out this frame as well.
            enemy.hitStunned = 0;
            enemy.hitStunFrames = 0;
        }
    }
}

void RunEnemyBehaviour(int slot) {
    const int behaviour = enemies[slot].behaviour;
    // A number outside the table leaves the enemy idle instead of indexing past the end.
    if (behaviour < 0 || behaviour >= kBehaviourCount) return;
    kRoutines[behaviour](slot);
}

void AimAtPlayer(int slot) {
    Enemy& enemy = enemies[slot];
    // The quarter turn converts atan2, which measures from the x axis, to a facing where 0 is up.
    // A player directly to the right gives 0 + pi/2, and StepForward then moves along +x.
    enemy.angle = std::atan2(player.y - enemy.y, player.x - enemy.x) + kPi / 2;
}

void StepForward(int slot, double factor) {
    Enemy& enemy = enemies[slot];
    enemy.x = enemy.x + std::sin(enemy.angle) * enemy.speed * factor;
    enemy.y = enemy.y - std::cos(enemy.angle) * enemy.speed * factor;
}

double DistanceToPlayer(int slot) {
    const Enemy& enemy = enemies[slot];
    return std::hypot(player.x - enemy.x, player.y - enemy.y);
}

void LaunchFromEnemy(int slot, const AttackSpec& attack, double angle, int32_t damage) {
    const Enemy& enemy = enemies[slot];
    LaunchEnemyAttack(AttackHandle(attack.image), enemy.x, enemy.y, angle, attack.speed, damage, attack.hitRadius,
                      attack.lifetime, attack.sound);
}

void LaunchAlongFacing(int slot, const AttackSpec& attack) {
    LaunchFromEnemy(slot, attack, enemies[slot].angle, enemies[slot].attackDamage);
}

void CountDown(int slot) {
    // Stops at 0, so a timer that has run out stays ready until a new value is set.
    if (enemies[slot].actionTimer > 0) --enemies[slot].actionTimer;
}

void AimWithChance(int slot, int chance) {
    if (RandomUpTo(chance) == 0) AimAtPlayer(slot);
}

void ApplyTurn(int slot, TurnRule rule) {
    if (rule.turn == Turn::Aim) AimAtPlayer(slot);
    if (rule.turn == Turn::Chance) AimWithChance(slot, rule.chance);
}

bool FartherThan(int slot, double range) { return DistanceToPlayer(slot) > range; }
