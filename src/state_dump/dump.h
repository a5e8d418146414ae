// The state dump: one JSON object per line. Each concern adds its sections
// in its own file under the game's own names.
#pragma once

#include "json_writer.h"

// The frame, the application flags, input, sensitivity, the loading and
// front-end scene state, settings and this frame's sounds.
void DumpAppSections(JsonWriter& json);
// The battle, its player, weapons, pools and the enemies; written on every
// line (the battle's state lives for the whole run).
void DumpBattleSections(JsonWriter& json);
// The story and free-battle screens, the unlock banner and the unlock flags'
// working copies.
void DumpStorySections(JsonWriter& json);
// "render", "tutorial" and, while the result board shows, "board".
void DumpRenderSections(JsonWriter& json);

// Single sections, which the recorded runs' state checksums also use.
void DumpShell(JsonWriter& json);     // scene, fade, flags, cursor, sensitivity, frame time
void DumpFrontEnd(JsonWriter& json);  // logos, title, Config and Back hover state
void DumpSettings(JsonWriter& json);  // "settings"
void DumpBattle(JsonWriter& json);    // "battle" with its captions
void DumpPlayer(JsonWriter& json);    // "player"
void DumpSlots(JsonWriter& json);     // "slots"

// The whole line for `frame`, without the newline.
const std::string& DumpLine(int frame);
