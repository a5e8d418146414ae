// The dump's battle sections: the battle state with its captions, the player,
// the two weapon slots and the live-record counts of every pool; then the
// enemy and combat sections.
#include "arena/battle_state.h"
#include "arena/effects.h"
#include "arena/pool.h"
#include "battle/firing.h"
#include "battle/hits.h"
#include "battle/player.h"
#include "battle/weapons.h"
#include "dump.h"
#include "dump_enemies.h"

// Writes the battle sections of a dump as JSON, each under its own key, so the caller must already
// have an object open on the writer. DumpBattleSections fixes the order: battle, player, slots,
// counts, then the enemy sections. DumpBattle, DumpPlayer and DumpSlots also serve singly as
// checksum parts in state_parts.cpp, so adding, renaming or reordering a field in them changes
// that part's checksum even when the game's state is the same.
void DumpBattle(JsonWriter& json) {
    const BattleState& b = battle;
    json.Key("battle").BeginObject();
    json.Field("timeLeft", b.timeLeft);
    json.Field("mode", b.mode);
    json.Field("stage", b.stage);
    json.Field("loadout", b.loadout);
    json.Field("level", b.level);
    json.Field("musicIndex", b.musicIndex);
    json.Field("enemyTotal", b.enemyTotal);
    json.Field("dropThreshold", b.dropThreshold);
    json.Field("killCount", b.killCount);
    json.Field("score", b.score);
    json.Field("combo", b.combo);
    json.Field("comboTimer", b.comboTimer);
    json.Field("maxCombo", b.maxCombo);
    json.Field("hitRecently", b.hitRecently);
    json.Field("hitRecentlyTimer", b.hitRecentlyTimer);
    json.Field("battleOver", b.battleOver);
    json.Field("deathCountdown", b.deathCountdown);
    // Array gets a bare pointer and cannot check the length, so the 10 must not exceed the
    // member's size.
    json.Array("unlockAtStart", b.unlockAtStart, 10);
    // These two are not members of BattleState, but they sit in the same object and so count
    // towards the "battle" checksum too.
    json.Field("cutInAlpha", cutInAlpha);
    json.Field("startCutInActive", startCutInActive);
    json.EndObject();
}

// Flags such as skillRunning come out as numbers, since the writer has no true or false.
void DumpPlayer(JsonWriter& json) {
    const Player& p = player;
    json.Key("player").BeginObject();
    json.Field("x", p.x);
    json.Field("y", p.y);
    json.Field("aim", p.aim);
    json.Field("positionClass", p.positionClass);
    json.Field("moveSpeed", p.moveSpeed);
    json.Field("moveAngle", p.moveAngle);
    json.Field("health", p.health);
    json.Field("hurtFrame", p.hurtFrame);
    json.Field("hurtPerFrame", p.hurtPerFrame);
    json.Field("skillGauge", p.skillGauge);
    json.Field("skillRunning", p.skillRunning);
    json.Field("skillWasRunning", p.skillWasRunning);
    json.Field("skillCutIn", p.skillCutIn);
    json.Field("skillCutInAlpha", p.skillCutInAlpha);
    json.Field("skillCutInX", p.skillCutInX);
    json.Field("activeSlot", p.activeSlot);
    json.Field("currentWeapon", p.currentWeapon);
    json.Field("firedRecently", p.firedRecently);
    json.Field("firedRecentlyTimer", p.firedRecentlyTimer);
    json.Field("lastShotMs", p.lastShotMs);
    json.Field("burstStep", p.burstStep);
    json.Array("pendingCase", p.pendingCase, 5);
    json.Array("pendingCaseAge", p.pendingCaseAge, 5);
    json.EndObject();
}

// Every slot is written, with no test of its contents and no index field: a slot is known by its
// place in the array.
void DumpSlots(JsonWriter& json) {
    json.Key("slots").BeginArray();
    for (const WeaponSlot& slot : slots) {
        // Array elements have no names, so there is no Key; BeginObject puts the comma between
        // them.
        json.BeginObject();
        json.Field("weapon", slot.weapon);
        json.Field("magazine", slot.magazine);
        json.Field("reserve", slot.reserve);
        json.Field("reloading", slot.reloading);
        json.Field("reloadLeft", slot.reloadLeft);
        json.EndObject();
    }
    json.EndArray();
}

namespace {

// Only totals go here. Enemies, enemy attacks, explosions and supplies also get full records from
// DumpEnemySections.
void DumpCounts(JsonWriter& json) {
    json.Key("counts").BeginObject();
    json.Field("shots", CountLive(shots));
    json.Field("explosions", CountLive(explosions));
    json.Field("airstrikeMarkers", CountLive(airstrikeMarkers));
    json.Field("bloodStains", CountLive(bloodStains));
    json.Field("scorchMarks", CountLive(scorchMarks));
    json.Field("muzzleFlashes", CountLive(muzzleFlashes));
    json.Field("cartridgeCases", CountLive(cartridgeCases));
    json.Field("timeBonusLabels", CountLive(timeBonusLabels));
    // Adds its fields to the object still open, so it must run before EndObject.
    DumpEnemyCounts(json);
    json.EndObject();
}

}  // namespace

// "enemies" comes out twice, as a number inside "counts" and as an array beside it; the nesting
// keeps the two keys apart.
void DumpBattleSections(JsonWriter& json) {
    DumpBattle(json);
    DumpPlayer(json);
    DumpSlots(json);
    DumpCounts(json);
    DumpEnemySections(json);
}
