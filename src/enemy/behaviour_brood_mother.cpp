// BroodMother: walks up to the player and releases ten minions at a time.
#include "core/sound_control.h"
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"
#include "platform/platform.h"

namespace {

struct BroodMotherMember {
    int behaviour;
    double farRange;
    double releaseRange;
    int nearChance;
    float nearFactor;
    int restFrames;
    int releaseSound;
};

constexpr BroodMotherMember kMembers[] = {
    {11, 250, 160, 14, 0.7f, 200, 47},
};

constexpr int kMinionsPerRelease = 10;

// Minions take the row's base hit points, whatever the level; their
// approachSlack and enemyClass stay as the slot last held them.
void ReleaseMinion(int slot, const Enemy& mother) {
    const EnemyType& type = enemyTypes[kMinionRow];
    Enemy& minion = enemies[slot];
    TakeTypeValues(minion, type);
    minion.hp = type.hitPoints;
    minion.x = mother.x;
    minion.y = mother.y;
    minion.angle = RandomUpTo(360) * kDegreesToRadians;
}

}  // namespace

void SpawnMinions(int motherSlot) {
    for (int i = 0; i < kMinionsPerRelease; ++i) {
        const int slot = FindFreeEnemySlot();
        if (slot >= 0) ReleaseMinion(slot, enemies[motherSlot]);
    }
}

void RunBroodMother(int slot) {
    Enemy& enemy = enemies[slot];
    const BroodMotherMember& member = MemberFor(kMembers, enemy.behaviour);
    if (enemy.actionTimer > 0) {
        --enemy.actionTimer;
        return;
    }
    if (FartherThan(slot, member.farRange)) {
        AimAtPlayer(slot);
        StepForward(slot, 1.0);
        return;
    }
    if (FartherThan(slot, member.releaseRange)) {
        AimWithChance(slot, member.nearChance);
        StepForward(slot, member.nearFactor);
        return;
    }
    enemy.actionTimer = member.restFrames;
    RequestSound(member.releaseSound);
    SpawnMinions(slot);
}
