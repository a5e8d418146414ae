// The player: movement, aim, the hand-over to weapons and supplies, and damage.
#include "battle/player.h"

#include "core/sound_effects.h"

#include <cmath>

#include "arena/angles.h"
#include "arena/battle_state.h"
#include "battle/hits.h"
#include "battle/supplies.h"
#include "battle/weapons.h"
#include "core/input.h"
#include "core/rumble.h"
#include "core/sound_control.h"
#include "enemy/enemy_attacks.h"
#include "platform/platform.h"

namespace {

// Pixels per frame by position class, skill running or not, running or walking.
constexpr int32_t kMoveSpeed[4][2][2] = {
    {{3, 2}, {5, 3}},
    {{3, 2}, {2, 1}},
    {{3, 2}, {2, 2}},
    {{3, 2}, {3, 2}},
};

constexpr double kEighthTurn = kPi / 4;  // 45 degrees
constexpr int32_t kHurtFrames = 30;

void UpdateMoveSpeed() {
    // A class outside 1 to 4 would index past the table; the speed then stays as it was.
    if (player.positionClass < 1 || player.positionClass > 4) return;
    const int running = player.skillRunning == 1 ? 1 : 0;
    const int walking = KeyHeld(KEY_LSHIFT) ? 1 : 0;
    player.moveSpeed = kMoveSpeed[player.positionClass - 1][running][walking];
}

// Eighths of a turn from the keys held, first match wins; -1 for no movement.
// W beats S, and A beats D only together with W.
int MoveDirection() {
    const bool w = KeyHeld(KEY_W), a = KeyHeld(KEY_A), s = KeyHeld(KEY_S), d = KeyHeld(KEY_D);
    if (w) return a ? 7 : d ? 1 : 0;
    if (d) return s ? 3 : 2;
    if (s) return a ? 5 : 4;
    if (a) return 6;
    return -1;
}

// Keeps the centre 15 pixels inside a 1280 x 720 area whose top 70 rows are closed to the player,
// so x stays in 15..1265 and y in 85..705.
void KeepInsideArena() {
    if (player.x - 15 <= 0) player.x = 15;
    if (player.x + 15 >= 1280) player.x = 1265;
    if (player.y - 15 <= 70) player.y = 85;
    if (player.y + 15 >= 720) player.y = 705;
}

// Other kinds stay live after touching the player and can hurt again once the hurt sequence is
// over.
bool EndsOnTouch(const EnemyAttack& attack) {
    return AttackIs(attack, ATTACK_ROCKET) || AttackIs(attack, ATTACK_BOW1) || AttackIs(attack, ATTACK_BOW2) ||
           AttackIs(attack, ATTACK_GAS);
}

EnemyAttack* FirstAttackTouchingPlayer() {
    for (EnemyAttack& attack : enemyAttacks) {
        if (attack.live == 1 && std::hypot(player.x - attack.x, player.y - attack.y) <= attack.hitRadius) {
            return &attack;
        }
    }
    return nullptr;
}

}  // namespace

// The position class is not set here; it comes from ApplyLoadout.
void ResetPlayerForBattle() {
    player.health = kMaxHealth;
    player.x = 640;
    player.y = 360;
    player.aim = 0;
    player.lastShotMs = NowMilliseconds();
    player.hurtFrame = 0;
    player.burstStep = 0;
    for (int e = 0; e < 5; ++e) {
        player.pendingCase[e] = 0;
        player.pendingCaseAge[e] = 0;
    }
    player.skillGauge = kFullSkillGauge;
    player.skillRunning = 0;
    player.skillCutIn = 0;
}

void MovePlayer() {
    UpdateMoveSpeed();
    const int direction = MoveDirection();
    if (direction >= 0) {
        player.moveAngle = direction * kEighthTurn;
        // Angles run clockwise from straight up, and y grows downwards, hence the minus below. D
        // alone is direction 2, 90 degrees, which moves only x. Diagonals keep the same speed: 3
        // pixels become about 2.1 on each axis.
        player.x += std::sin(player.moveAngle) * player.moveSpeed;
        player.y -= std::cos(player.moveAngle) * player.moveSpeed;
    }
    KeepInsideArena();
    // Taken after the clamp, so the aim starts from the final position, and before UpdateWeapons,
    // which may fire. The added quarter turn makes 0 point up, as in moveAngle: a mouse straight
    // above gives -90 + 90 = 0.
    player.aim = std::atan2(input.mouseY - player.y, input.mouseX - player.x) + kPi / 2;
    if (startCutInActive != 1) UpdateWeapons();
    // Supplies can be taken only while there are enemies left to kill and time on the clock.
    if (battle.killCount < battle.enemyTotal && battle.timeLeft > 0) CollectSupplies();
}

void HurtPlayer(int damage, int sound) {
    player.hurtFrame = 1;
    // Position 2's skill cancels the damage and spares the combo, but the hurt sequence still runs
    // with a share of zero and shields the player meanwhile.
    if (player.skillRunning == 1 && player.positionClass == 2) {
        player.hurtPerFrame = 0;
        RequestSound(kSoundGlass);
        return;
    }
    // Whole-number division: 100 damage becomes 3 per frame, 90 over the 30 frames in which
    // TakeEnemyAttacks subtracts it.
    player.hurtPerFrame = static_cast<float>(damage / kHurtFrames);
    battle.comboTimer = 0;
    RequestSound(sound);
    RequestRumble(RUMBLE_HURT);
}

void TakeEnemyAttacks() {
    // A running hurt sequence takes its share and shields the player from new hits.
    if (player.hurtFrame != 0) {
        // Shares are taken while hurtFrame goes from 1 to 30. The call that finds 31 only ends the
        // sequence, so new attacks are looked at from the next call on.
        if (player.hurtFrame > kHurtFrames) {
            player.hurtFrame = 0;
        } else {
            player.hurtFrame += 1;
            player.health -= player.hurtPerFrame;
        }
        return;
    }
    EnemyAttack* attack = FirstAttackTouchingPlayer();
    if (!attack) return;
    // A rocket does not hurt by its touch. The explosion does so at its blast age, if the player
    // is still in range and not already in a hurt sequence.
    if (AttackIs(*attack, ATTACK_ROCKET)) {
        SpawnExplosion(attack->x, attack->y, attack->angle, attack->damage, 1);
    } else {
        HurtPlayer(attack->damage, kSoundGlass);
    }
    if (EndsOnTouch(*attack)) attack->live = 0;
}
