// Firing patterns, the shot pool, and the flight of shots and cartridge cases.
#include "battle/firing.h"

#include "core/sound_effects.h"

#include "arena/angles.h"
#include "arena/effects.h"
#include "arena/pool.h"
#include "battle/player.h"
#include "battle/weapons.h"
#include "core/app_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform/platform.h"

Shot shots[kShotCount];

namespace {

constexpr double kMuzzleDistance = 27.0;
constexpr double kShotSpeed = 20.0;
constexpr double kCaseSlide = 3.0;
constexpr double kCaseSpin = 0.6108652381980153;  // 35 degrees a frame while sliding
// A case starting with life 435 slides while life runs from 435 to 428: 8 frames of 3, or 24 in
// all.
constexpr int32_t kCaseSlideLife = 428;
constexpr double kKnifeFan = 0.08726646259971647;  // 5 degrees
constexpr int kPellets = 10;
constexpr int kRingShots = 36;
constexpr int kPendingCases = 5;
constexpr int32_t kPendingCaseDelay = 35;
constexpr int32_t kFiredIndicatorFrames = 5;
enum CaseKind { CASE_RIFLE = 0, CASE_SHELL = 1 };

// Needs player.activeSlot to be 0 or 1, as it indexes the slots unchecked.
WeaponSlot& ActiveSlot() { return slots[player.activeSlot]; }
const WeaponDef& CurrentWeapon() { return weaponTable[player.currentWeapon]; }

bool TriggerHeld() { return input.leftNow == 1; }

// A passing check takes a fresh clock reading before any shot record is looked
// for, so a shot lost to a full pool still uses up the interval.
bool PassesRateCheck() {
    // An empty magazine fails before the clock is read, so it uses up no interval. With the last
    // shot at 1000 ms and an interval of 100, a frame starting at 1099 is refused and one at 1100
    // passes.
    if (ActiveSlot().magazine <= 0) return false;
    if (frameStartMs < player.lastShotMs + CurrentWeapon().fireIntervalMs) return false;
    player.lastShotMs = NowMilliseconds();
    return true;
}

double MuzzleX() { return player.x + StepX(player.aim, kMuzzleDistance); }
double MuzzleY() { return player.y + StepY(player.aim, kMuzzleDistance); }

// Uniform over the weapon's cone in thousandths of a degree.
double SpreadOffset() {
    // Draws across the full cone, then takes off half to centre it on the aim: with a spread of 10
    // degrees, r = 2500 gives 2.5 - 5 = -2.5 degrees.
    const int32_t spread = CurrentWeapon().spreadDeg;
    const int r = RandomUpTo(spread * 1000);
    return r / 1000.0 * kDegreesToRadians - spread * kDegreesToRadians * 0.5;
}

// Copies the weapon's values into the shot, so changing weapons does not alter shots already in
// flight. The previous position is set to the start as well, since a reused record still holds
// that of its last shot.
void PlaceShot(Shot& shot, double x, double y, double angle) {
    const WeaponDef& weapon = CurrentWeapon();
    shot.live = 1;
    shot.image = weapon.shotImage;
    shot.x = shot.prevX = x;
    shot.y = shot.prevY = y;
    shot.angle = angle;
    shot.pierce = weapon.pierce;
    shot.explosive = weapon.explosive;
    shot.damage = weapon.damage;
}

void PlaceAimedShot(Shot& shot) { PlaceShot(shot, MuzzleX(), MuzzleY(), SpreadOffset() + player.aim); }

// Relies on the gunshot sounds being numbered in weapon order: weapon 3 asks for
// kSoundFirstGunshot + 3.
void RequestGunshot() { RequestSound(kSoundFirstGunshot + player.currentWeapon); }

void SpendRound() { ActiveSlot().magazine -= 1; }

// Bolt-action and pump cases drop a while after the shot (EjectPendingCases).
void QueuePendingCase() {
    // Takes the first idle entry; with all five waiting, a further case is not queued.
    for (int e = 0; e < kPendingCases; ++e) {
        if (player.pendingCase[e] != 1) {
            player.pendingCase[e] = 1;
            return;
        }
    }
}

// One round through the muzzle: automatic, single and burst shots.
bool FireOneRound() {
    Shot* shot = FirstFree(shots);
    if (!shot) return false;
    CountLifetime(settings.shotsFired);
    PlaceAimedShot(*shot);
    RequestGunshot();
    return true;
}

// Up to count pellets in successive free records; false when the pool ran out first.
bool PlacePellets(int count, bool soundEach) {
    for (int p = 0; p < count; ++p) {
        Shot* shot = FirstFree(shots);
        if (!shot) return false;
        PlaceAimedShot(*shot);
        if (soundEach) RequestGunshot();
    }
    return true;
}

// A blast costs one round and counts as one shot fired, however many pellets or ring shots it
// placed.
void FinishBlast() {
    CountLifetime(settings.shotsFired);
    SpendRound();
    player.firedRecentlyTimer = kFiredIndicatorFrames;
}

// Skips PassesRateCheck, because burstStep already spaces the rounds of a burst.
void FireBurstRound(bool firstOfBurst) {
    if (!FireOneRound()) return;
    if (firstOfBurst) {
        player.firedRecently = 1;
    } else {
        player.firedRecentlyTimer = kFiredIndicatorFrames;
    }
    SpendRound();
    SpawnMuzzleFlash();
    SpawnCartridgeCase(CASE_RIFLE);
}

}  // namespace

void ClearShots() { ClearPool(shots); }

void FireCurrentWeapon() {
    // Tied to the click, so holding the button on an empty magazine does not repeat the sound.
    if (LeftClicked() && ActiveSlot().magazine <= 0) RequestSound(kSoundEmpty);
    switch (player.currentWeapon) {
        case 0:
        case 18: FireBurst(); break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 10:
        case 20: FireAutomatic(); break;
        case 9:
        case 13:
        case 15:
        case 16:
        case 21: FireSingle(); break;
        case 11: FireAutoShotgun(); break;
        case 12:
            FirePumpShot();
            // Called every frame, fired or not, because the waiting cases age only through these
            // calls.
            EjectPendingCases(CASE_SHELL);
            break;
        case 14:
            FireSingle();
            EjectPendingCases(CASE_RIFLE);
            break;
        case 17: ThrowKnives(); break;
        case 19: FireRing(); break;
        default: break;
    }
}

void FireAutomatic() {
    // The order of the tests matters: PassesRateCheck restarts the interval and FireOneRound
    // places a shot, so neither may run unless the trigger is held.
    if (!TriggerHeld() || !PassesRateCheck() || !FireOneRound()) return;
    player.firedRecentlyTimer = kFiredIndicatorFrames;
    SpendRound();
    SpawnMuzzleFlash();
    SpawnCartridgeCase(CASE_RIFLE);
}

void FireSingle() {
    if (!LeftClicked() || !PassesRateCheck() || !FireOneRound()) return;
    player.firedRecentlyTimer = kFiredIndicatorFrames;
    SpendRound();
    if (player.currentWeapon == 21) return;  // the grenade launcher leaves no flash and no case
    SpawnMuzzleFlash();
    if (player.currentWeapon == 14) {
        QueuePendingCase();
    } else {
        SpawnCartridgeCase(CASE_RIFLE);
    }
}

// Fires three rounds from one click, paced by calls: the click sets step 1 and fires, steps 7 and
// 13 fire again, and the call that finds step 19 returns to 0. Clicks during the burst are
// ignored, and that last call does not read one either.
void FireBurst() {
    // Running dry ends the burst: with two rounds left, steps 1 and 7 fire and the next call
    // resets the step.
    if (ActiveSlot().magazine <= 0) {
        player.burstStep = 0;
        return;
    }
    if (player.burstStep == 0) {
        if (LeftClicked()) {
            // Set before firing, so the burst runs on even when the pool had no record for its
            // first round.
            player.burstStep = 1;
            FireBurstRound(true);
        }
        return;
    }
    if (player.burstStep == 19) {
        player.burstStep = 0;
        return;
    }
    player.burstStep += 1;
    if (player.burstStep == 7 || player.burstStep == 13) FireBurstRound(false);
}

void FirePumpShot() {
    if (!LeftClicked() || !PassesRateCheck() || !PlacePellets(kPellets, false)) return;
    FinishBlast();
    SpawnMuzzleFlash();
    QueuePendingCase();
    // One request for the whole blast, as PlacePellets was told not to ask for a sound with each
    // pellet.
    RequestGunshot();
}

void FireAutoShotgun() {
    if (!TriggerHeld() || !PassesRateCheck() || !PlacePellets(kPellets, true)) return;
    FinishBlast();
    SpawnMuzzleFlash();
    SpawnCartridgeCase(CASE_SHELL);
}

void FireRing() {
    if (!TriggerHeld() || !PassesRateCheck()) return;
    for (int k = 0; k < kRingShots; ++k) {
        Shot* shot = FirstFree(shots);
        if (!shot) return;
        // 36 x k radians, not degrees: it scatters the ring all around the player.
        PlaceShot(*shot, player.x, player.y, player.aim + SpreadOffset() + 36.0 * k);
        RequestGunshot();
    }
    FinishBlast();
    SpawnCartridgeCase(CASE_RIFLE);
}

void ThrowKnives() {
    if (!LeftClicked() || !PassesRateCheck()) return;
    // The middle knife comes first, then the one to the right of the aim, then the left, so a
    // short magazine drops the side knives first.
    const double fan[3] = {0.0, kKnifeFan, -kKnifeFan};
    for (double turn : fan) {
        // Each knife spends its own round, so the magazine is tested again every time: with two
        // rounds left only two knives fly.
        if (ActiveSlot().magazine <= 0) break;
        Shot* shot = FirstFree(shots);
        if (!shot) break;
        PlaceShot(*shot, MuzzleX(), MuzzleY(), player.aim + turn);
        CountLifetime(settings.shotsFired);
        SpendRound();
        player.firedRecentlyTimer = kFiredIndicatorFrames;
    }
    RequestGunshot();
}

void EjectPendingCases(int kind) {
    for (int e = 0; e < kPendingCases; ++e) {
        if (player.pendingCase[e] != 0) {
            player.pendingCaseAge[e] += 1;
            // Counting from age 0, the case drops on the 36th call, the first with an age above
            // 35. It appears where the player stands then, not where the shot was fired.
            if (player.pendingCaseAge[e] > kPendingCaseDelay) {
                player.pendingCase[e] = 0;
                SpawnCartridgeCase(kind);
            }
        } else {
            player.pendingCaseAge[e] = 0;
        }
    }
}

void MoveShots() {
    for (Shot& shot : shots) {
        if (shot.live != 1) continue;
        // Saved before the step, so the two positions always span the last stretch flown.
        shot.prevX = shot.x;
        shot.prevY = shot.y;
        shot.x += StepX(shot.angle, kShotSpeed);
        shot.y += StepY(shot.angle, kShotSpeed);
        // Shots exactly on an edge stay live; one at x = 1270 flying right reaches 1290 and is
        // freed in the same step.
        if (shot.x > 1280 || shot.x < 0 || shot.y > 720 || shot.y < 0) shot.live = 0;
    }
}

void MoveCases() {
    for (CartridgeCase& shell : cartridgeCases) {
        if (shell.live != 1) continue;
        if (shell.life >= kCaseSlideLife) {
            shell.x += StepX(shell.driftAngle, kCaseSlide);
            shell.y += StepY(shell.driftAngle, kCaseSlide);
            shell.spin += kCaseSpin;
        } else if (shell.life <= 0) {
            shell.live = 0;
        }
        shell.life -= 1;
    }
}
