// Archer: closes to bow range, then one arrow every 21 frames.
#include "enemy/behaviours.h"
#include "enemy/enemy_types.h"
#include "enemy/enemy_update.h"

namespace {

struct ArcherMember {
    int behaviour;
    double outerRange;
    double firingRange;
    AttackImage arrowImage;
};

// Behaviour 2 walks at 1.5 beyond 400, at 1.0 down to 230, and shoots from there inwards.
constexpr ArcherMember kMembers[] = {
    {2, 400, 230, ATTACK_BOW2},
    {13, 500, 200, ATTACK_BOW2},
    {17, 500, 250, ATTACK_BOW1},
};

constexpr int kReloadFrames = 20;

}  // namespace

void RunArcher(int slot) {
    Enemy& enemy = enemies[slot];
    const ArcherMember& member = MemberFor(kMembers, enemy.behaviour);
    // Reloading roots the archer, though it keeps turning to the player. The frame that counts 1
    // down to 0 also returns, so 20 waiting frames pass and the next shot comes on the 21st.
    if (enemy.actionTimer > 0) {
        --enemy.actionTimer;
        AimAtPlayer(slot);
        return;
    }
    if (FartherThan(slot, member.outerRange)) {
        AimAtPlayer(slot);
        StepForward(slot, 1.5);
        return;
    }
    if (FartherThan(slot, member.firingRange)) {
        AimAtPlayer(slot);
        StepForward(slot, 1.0);
        return;
    }
    AimAtPlayer(slot);
    LaunchAlongFacing(slot, {member.arrowImage, 3.0, 10, 500, 36});
    enemy.actionTimer = kReloadFrames;
}
