/*
 * Reduces the game's state to one CRC-32 for each named part, by dumping the part as JSON text and
 * summing its bytes. The kParts table ties names to dump functions and sets the order of both
 * names and sums.
 */
#include "state_dump/state_parts.h"

#include <zlib.h>

#include "state_dump/dump.h"
#include "state_dump/dump_enemies.h"

namespace {

void DumpScene(JsonWriter& json) {
    DumpShell(json);
    DumpFrontEnd(json);
    DumpStorySections(json);
}

struct StatePart {
    const char* name;
    void (*dump)(JsonWriter&);
};

// The score and the kills are in "battle".
constexpr StatePart kParts[] = {
    {"scene", DumpScene}, {"settings", DumpSettings}, {"battle", DumpBattle},   {"player", DumpPlayer},
    {"slots", DumpSlots}, {"enemies", DumpEnemies},   {"attacks", DumpAttacks}, {"supplies", DumpSupplies},
};

}  // namespace

int StatePartCount() { return static_cast<int>(std::size(kParts)); }

const char* StatePartName(int part) { return part >= 0 && part < StatePartCount() ? kParts[part].name : "unknown"; }

std::vector<uint32_t> StateChecksums() {
    // Kept between calls and shared, so calls must not overlap; Clear empties it for each part.
    static JsonWriter json;
    std::vector<uint32_t> sums;
    for (const StatePart& part : kParts) {
        json.Clear();
        // The part functions write keyed fields and need an open object.
        json.BeginObject();
        part.dump(json);
        json.EndObject();
        const std::string& text = json.Text();
        sums.push_back(static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()))));
    }
    return sums;
}
