// The position skill: its cut-in, the running skill of each position class,
// and the air strike of position 4 with its target markers.
#include "arena/angles.h"
#include "arena/battle_state.h"
#include "arena/pool.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "core/input.h"
#include "core/sound_control.h"
#include "core/sound_effects.h"
#include "platform/platform.h"

AirstrikeMarker airstrikeMarkers[kAirstrikeMarkerCount];

namespace {

// Gauge drained per running frame, by position class 1..4.
constexpr float kGaugeDrain[4] = {1.2f, 1.25f, 3.0f, 3.333f};
constexpr float kSkillHealPerFrame = 6.0f;
// The bombs get timers of 300, 306 and so on up to 300 + 6 * 34 = 504, so they land one after
// another.
constexpr int kBombCount = 35;
constexpr int kFirstBombDelay = 300;
constexpr int kBombInterval = 6;
constexpr int32_t kBombDamage = 300;
constexpr int kCutInStartX = 251;
constexpr int kCutInHoldUntilX = 370;
constexpr int kCutInAlphaStep = 5;

// The skill needs a full gauge and does not start yet: skillRunning is set only when the cut-in
// has faded out.
void StartCutInOnRequest() {
    if (player.skillRunning == 0 && player.skillGauge >= kFullSkillGauge && KeyPressed(KEY_C)) {
        player.skillCutIn = 1;
        RequestSound(kSoundGlass);
        player.skillCutInAlpha = kCutInAlphaStep;
        player.skillCutInX = kCutInStartX;
    }
}

// Fades in, holds until the portrait reaches x 370, fades out; then the skill runs.
void AnimateCutIn() {
    // Alpha climbs by 5 per call from 5 and is held at 255 by the clamp below until x reaches 370.
    // It then falls by 5, and the skill starts on the call that takes it below zero, 52 calls
    // later.
    player.skillCutInAlpha += player.skillCutInX < kCutInHoldUntilX ? kCutInAlphaStep : -kCutInAlphaStep;
    player.skillCutInX += 1;
    if (player.skillCutInAlpha >= 255) {
        player.skillCutInAlpha = 255;
    } else if (player.skillCutInAlpha < 0) {
        player.skillRunning = 1;
        player.skillCutIn = 0;
    }
}

void DrainGauge() {
    const int positionClass = player.positionClass;
    if (positionClass < 1 || positionClass > 4) return;
    player.skillGauge -= kGaugeDrain[positionClass - 1];
    if (positionClass == 3) {
        if (player.health < kMaxHealth) {
            player.health += kSkillHealPerFrame;
        } else {
            player.health = kMaxHealth;
        }
    }
}

// An emptied gauge is what ends a running skill.
void ClampGauge() {
    if (player.skillGauge >= kFullSkillGauge) {
        player.skillGauge = kFullSkillGauge;
    } else if (player.skillGauge <= 0) {
        player.skillGauge = 0;
        player.skillRunning = 0;
    }
}

// Compares the flag with its value from the previous call, so the sounds play only when the skill
// starts or ends. The copy at the end has to come last, after both tests.
void PlaySkillEdgeSounds() {
    if (player.skillRunning == 1 && player.skillWasRunning != 1) {
        RequestSound(kSoundGlass);
        RequestSound(kHeartbeatEffect);
    }
    if (player.skillRunning == 0 && player.skillWasRunning == 1) {
        RequestSound(kSoundSkillEnd);
        StopHeartbeat();
    }
    player.skillWasRunning = player.skillRunning;
}

void DropBomb(AirstrikeMarker& marker) {
    const double angle = RandomUpTo(360) * kDegreesToRadians;
    // PlaceAirstrike sets fromEnemy to 0, so these blasts go through PlayerBlast and their kills
    // count for the player.
    SpawnExplosion(marker.x, marker.y, angle, kBombDamage, marker.fromEnemy);
    marker.live = 0;
}

}  // namespace

void UpdateSkillCutIn() {
    if (player.skillCutIn == 0) {
        StartCutInOnRequest();
    } else if (player.skillCutIn == 1) {
        AnimateCutIn();
    }
}

// Draining comes before clamping and clamping before the sounds, so a gauge that runs dry ends the
// skill and plays the end sound in the same call.
void UpdatePositionSkill() {
    if (player.skillRunning == 1) {
        DrainGauge();
        // skillWasRunning still holds the value of the previous call here, which limits the air
        // strike to the first running frame. Updating it earlier would drop no bombs at all.
        if (player.skillWasRunning != 1 && player.positionClass == 4) {
            for (int k = 0; k < kBombCount; ++k) PlaceAirstrike(kFirstBombDelay + kBombInterval * k);
        }
    }
    ClampGauge();
    RequestMusicIfNotPlaying(battle.musicIndex);
    PlaySkillEdgeSounds();
}

void ClearAirstrikeMarkers() { ClearPool(airstrikeMarkers); }

void PlaceAirstrike(int timer) {
    AirstrikeMarker* marker = FirstFree(airstrikeMarkers);
    // With no free marker the bomb is left out without notice.
    if (!marker) return;
    marker->live = 1;
    marker->timer = timer;
    marker->fromEnemy = 0;
    // x is drawn first: a 21 x 21 grid over x 40..1160, y 110..670.
    marker->x = 40 + 56 * RandomUpTo(20);
    marker->y = 110 + 28 * RandomUpTo(20);
    marker->angle = 0;
}

// The timer falls by one per call, so each sound plays once per marker. The bomb drops on the call
// that finds the timer at 0, one call after it got there.
void UpdateAirstrike() {
    for (AirstrikeMarker& marker : airstrikeMarkers) {
        if (marker.live != 1) continue;
        if (marker.timer == 300) RequestSound(kSoundHover);
        if (marker.timer == 150) RequestSound(kSoundRocket);
        if (marker.timer != 0) {
            marker.timer -= 1;
        } else {
            DropBomb(marker);
        }
    }
}
