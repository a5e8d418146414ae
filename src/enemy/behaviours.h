// The behaviour families and what they share. Each family is one routine
// driven by a table of its members' constants, looked up by behaviour number.
#pragma once

#include <cstdint>

#include "enemy/enemy_attacks.h"

// An attack as a behaviour launches it; the enemy gives position and damage.
struct AttackSpec {
    AttackImage image;
    double speed;
    int32_t hitRadius;
    int32_t lifetime;
    int sound;
};

// How a family turns its enemy before a step or a strike.
enum class Turn { Keep, Aim, Chance, AimToFire };
struct TurnRule {
    Turn turn;
    int chance;  // Chance: aims when RandomUpTo(chance) is 0
};

// Shared rules of every family.
void LaunchFromEnemy(int slot, const AttackSpec& attack, double angle, int32_t damage);
void LaunchAlongFacing(int slot, const AttackSpec& attack);  // along angle, full damage
void CountDown(int slot);                                    // the cooldown step
void AimWithChance(int slot, int chance);                    // aims when RandomUpTo(chance) is 0
void ApplyTurn(int slot, TurnRule rule);                     // Keep and AimToFire do nothing here
bool FartherThan(int slot, double range);

template <typename Member, int N>
const Member& MemberFor(const Member (&members)[N], int behaviour) {
    for (const Member& member : members) {
        if (member.behaviour == behaviour) return member;
    }
    return members[0];
}

void RunPatrolShooter(int slot);
void RunRusher(int slot);
void RunArcher(int slot);
void RunRocketeer(int slot);
void RunNeedler(int slot);
void RunBroodMother(int slot);
void RunLunger(int slot);
void RunStrafer(int slot);
void RunCommander(int slot);

void SpawnMinions(int motherSlot);
