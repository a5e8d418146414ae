// Needler: plants a motionless needle zone and stands still while it lasts.
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"

namespace {

struct NeedlerMember {
    int behaviour;
    double farRange;
    int farChance;
    float farFactor;
    double plantRange;
    int nearChance;
    AttackSpec needle;
    int standFrames;
};

// Beyond 250 it walks at 0.8, from there down to 50 at 1.0 with a different turning chance, and
// within 50 it plants.
constexpr NeedlerMember kMembers[] = {
    {6, 250, 160, 0.8f, 50, 11, {ATTACK_NEEDLE, 0.0, 60, 90, 44}, 100},
};

}  // namespace

void RunNeedler(int slot) {
    Enemy& enemy = enemies[slot];
    const NeedlerMember& member = MemberFor(kMembers, enemy.behaviour);
    // Nothing below runs while the timer is up, so for 100 frames after planting it neither turns
    // nor walks.
    if (enemy.actionTimer > 0) {
        --enemy.actionTimer;
        return;
    }
    if (FartherThan(slot, member.farRange)) {
        AimWithChance(slot, member.farChance);
        StepForward(slot, member.farFactor);
        return;
    }
    if (FartherThan(slot, member.plantRange)) {
        AimWithChance(slot, member.nearChance);
        StepForward(slot, 1.0);
        return;
    }
    // The walk in turns only by chance, so the heading may be stale when the needle is launched
    // along it.
    AimAtPlayer(slot);
    LaunchAlongFacing(slot, member.needle);
    enemy.actionTimer = member.standFrames;
}
