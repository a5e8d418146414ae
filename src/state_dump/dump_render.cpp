// The replay dump's render, tutorial and result-board sections.
#include "arena/battle_state.h"
#include "core/app_state.h"
#include "dump.h"
#include "ui/battle_render.h"
#include "ui/result_board.h"
#include "ui/tutorial.h"

namespace {

// Writes the overlay values, the tutorial state and, when it applies, the result board, each as a
// keyed object inside the one the caller has open. DumpRenderSections puts the board last, and it
// is the only one of the three that can be absent.
void DumpRender(JsonWriter& json) {
    json.Key("render").BeginObject();
    json.Field("damageFlashAlpha", damageFlashAlpha);
    json.Field("skillTintAlpha", skillTintAlpha);
    json.Field("noiseScroll", noiseScroll);
    json.EndObject();
}

void DumpTutorial(JsonWriter& json) {
    json.Key("tutorial").BeginObject();
    json.Field("tutorialFrame", tutorialFrame);
    json.Field("tutorialText", tutorialText);
    json.Field("textTop", textTop);
    json.EndObject();
}

// Only while the board shows: the battle scene with its battle over.
void DumpBoard(JsonWriter& json) {
    // Returning before Key leaves the field out altogether, rather than writing an empty or null
    // "board".
    if (SceneId != SCENE_BATTLE || !battle.battleOver) return;
    const BoardValues v = ComputeBoardValues();
    json.Key("board").BeginObject();
    json.Field("killRate", v.killRate);
    json.Field("comboRate", v.comboRate);
    json.Field("levelFactor", v.levelFactor);
    // The cast settles which Field overload is taken, so the score is printed as an integer.
    json.Field("finalScore", static_cast<long long>(v.finalScore));
    json.Field("rankValue", v.rankValue);
    json.Field("rank", v.rank);
    json.EndObject();
}

}  // namespace

void DumpRenderSections(JsonWriter& json) {
    DumpRender(json);
    DumpTutorial(json);
    DumpBoard(json);
}
