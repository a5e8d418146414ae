// The replay dump's enemy and combat sections.
#include "dump_enemies.h"

#include "arena/pool.h"
#include "battle/hits.h"
#include "battle/supplies.h"
#include "enemy/enemy_attacks.h"
#include "enemy/enemy_types.h"
#include "enemy/spawner.h"
#include "json_writer.h"

namespace {

// Writes the spawn counters and the live records of the enemy, attack, explosion and supply pools.
// DumpLive walks a pool and hands each live slot's index to a per-record function, which reads the
// record from the global pool and writes one object. DumpEnemies, DumpAttacks and DumpSupplies
// group these arrays, both for the whole dump and as separate checksum parts, so they expect an
// object to be open already.
void DumpSpawn(JsonWriter& json) {
    json.Key("spawn").BeginObject();
    json.Field("spawnFrame", spawn.spawnFrame);
    json.Field("spawnTick", spawn.spawnTick);
    json.Field("spawnedTotal", spawn.spawnedTotal);
    json.Array("spawnedByClass", spawn.spawnedByClass, 4);
    json.EndObject();
}

void DumpEnemy(JsonWriter& json, int slot) {
    const Enemy& enemy = enemies[slot];
    json.BeginObject();
    // Dead slots are skipped, so the place in the array is not the slot: with only slots 0 and 3
    // live, the second element has slot 3.
    json.Field("slot", slot);
    json.Field("x", enemy.x);
    json.Field("y", enemy.y);
    json.Field("angle", enemy.angle);
    json.Field("hp", enemy.hp);
    json.Field("behaviour", enemy.behaviour);
    json.Field("enemyClass", enemy.enemyClass);
    json.Field("actionTimer", enemy.actionTimer);
    json.Field("approachSlack", enemy.approachSlack);
    json.Field("hitStunned", enemy.hitStunned);
    json.Field("hitStunFrames", enemy.hitStunFrames);
    json.EndObject();
}

void DumpAttack(JsonWriter& json, int slot) {
    const EnemyAttack& attack = enemyAttacks[slot];
    json.BeginObject();
    json.Field("slot", slot);
    json.Field("x", attack.x);
    json.Field("y", attack.y);
    json.Field("angle", attack.angle);
    json.Field("speed", attack.speed);
    json.Field("damage", attack.damage);
    json.Field("hitRadius", attack.hitRadius);
    json.Field("lifetime", attack.lifetime);
    // The handle goes through AttackImageStem, so the raw handle number is not what enters the
    // dump and its checksum.
    json.Field("image", AttackImageStem(attack.imageHandle));
    json.EndObject();
}

void DumpExplosion(JsonWriter& json, int slot) {
    const Explosion& explosion = explosions[slot];
    json.BeginObject();
    json.Field("slot", slot);
    json.Field("x", explosion.x);
    json.Field("y", explosion.y);
    json.Field("angle", explosion.angle);
    json.Field("damage", explosion.damage);
    // One ahead of the picture: the renderer draws frame age - 1, so age 5 goes with frame 4.
    json.Field("age", explosion.age);
    json.Field("fromEnemy", explosion.fromEnemy);
    json.EndObject();
}

void DumpSupply(JsonWriter& json, int slot) {
    const Supply& supply = supplies[slot];
    json.BeginObject();
    json.Field("slot", slot);
    json.Field("x", supply.x);
    json.Field("y", supply.y);
    json.Field("kind", supply.kind);
    // Drawing lowers this by one a frame and clears the record only once it is below zero, so a
    // live supply can show -1 here.
    json.Field("life", supply.life);
    json.EndObject();
}

// One array of the live records of a pool, in slot order.
template <typename Record, int N>
void DumpLive(JsonWriter& json, const char* name, const Record (&pool)[N], void (*dump)(JsonWriter&, int)) {
    // The key is written even for a pool with nothing live, which gives an empty array.
    json.Key(name).BeginArray();
    for (int slot = 0; slot < N; ++slot) {
        // The pool is used only for this test and for its size N; dump reads its own global by
        // index. The two arguments must therefore name the same pool, which the compiler does not
        // check.
        if (pool[slot].live == 1) dump(json, slot);
    }
    json.EndArray();
}

}  // namespace

void DumpEnemySections(JsonWriter& json) {
    DumpEnemies(json);
    DumpAttacks(json);
    DumpSupplies(json);
}

void DumpEnemies(JsonWriter& json) {
    DumpSpawn(json);
    DumpLive(json, "enemies", enemies, DumpEnemy);
}

// Explosions share the "attacks" checksum part, whichever side caused them; fromEnemy is written
// with each.
void DumpAttacks(JsonWriter& json) {
    DumpLive(json, "enemyAttacks", enemyAttacks, DumpAttack);
    DumpLive(json, "explosions", explosions, DumpExplosion);
}

void DumpSupplies(JsonWriter& json) { DumpLive(json, "supplies", supplies, DumpSupply); }

// Opens no object of its own. Called at the frame's level, its names would clash with the arrays
// of the same names.
void DumpEnemyCounts(JsonWriter& json) {
    json.Field("enemies", CountLive(enemies));
    json.Field("enemyAttacks", CountLive(enemyAttacks));
    json.Field("supplies", CountLive(supplies));
}
