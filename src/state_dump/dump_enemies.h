// The replay dump's enemy and combat sections.
#pragma once

class JsonWriter;

// "spawn", "enemies", "enemyAttacks", "explosions" and "supplies", as fields of the frame's object.
void DumpEnemySections(JsonWriter& json);
// The same in three parts: "spawn" and "enemies"; "enemyAttacks" and "explosions"; "supplies".
void DumpEnemies(JsonWriter& json);
void DumpAttacks(JsonWriter& json);
void DumpSupplies(JsonWriter& json);
// "enemies", "enemyAttacks" and "supplies" live-record counts, as fields of the "counts" object.
void DumpEnemyCounts(JsonWriter& json);
