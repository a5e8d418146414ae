/*
 * Turns the game's globals into one line of JSON per frame. DumpLine opens the object, writes the
 * frame number, lets four groups of sections append to the same writer and returns its text. Some
 * sections, such as DumpShell, DumpLoading and DumpFrontEnd, write bare fields into the outer
 * object, while others open a key of their own, so an object must already be open when a section
 * is called.
 */
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/pad_input.h"
#include "core/rumble.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "dump.h"
#include "platform/outside_answers.h"
#include "platform/platform.h"
#include "ui/front_end.h"
#include "ui/widgets.h"

// The recorded runs' state checksums use this section too, so a field added, dropped or renamed
// here reaches them as well as the dump.
void DumpShell(JsonWriter& json) {
    json.Field("SceneId", SceneId);
    json.Field("FadeLevel", FadeLevel);
    json.Field("loadingActive", loadingActive);
    json.Field("pauseMenuOpen", pauseMenuOpen);
    json.Field("quitConfirmOpen", quitConfirmOpen);
    json.Field("quitRequested", quitRequested);
    json.Field("mouseX", input.mouseX);
    json.Field("mouseY", input.mouseY);
    json.Field("mouseSensitivity", mouseSensitivity);
    json.Field("sensitivityPercent", sensitivityPercent);
    json.Field("sensitivityReadoutTimer", sensitivityReadoutTimer);
    json.Field("frameStartMs", frameStartMs);
}

namespace {

void DumpInput(JsonWriter& json) {
    json.Key("input").BeginObject();
    json.Field("leftNow", input.leftNow);
    json.Field("leftPrev", input.leftPrev);
    json.Field("rightNow", input.rightNow);
    json.Field("rightPrev", input.rightPrev);
    json.Key("keysDown").BeginArray();
    // Lists the codes held rather than 256 flags: with 32 and 65 down the array is [32,65].
    for (int code = 0; code < 256; ++code) {
        if (input.keyNow[code]) json.Int(code);
    }
    json.EndArray();
    json.EndObject();
}

// The pad as the shell last read it, the device the prompts name and this frame's rumble.
void DumpPad(JsonWriter& json) {
    const PadMemory& pad = PadRemembered();
    json.Key("pad").BeginObject();
    json.Field("connected", pad.wasConnected);
    json.Field("buttons", pad.buttonsBefore);
    json.Field("ownsCursor", pad.ownsCursor ? 1 : 0);
    json.Field("promptDevice", GetPromptDevice());
    json.Field("rumble", rumbleServed);
    json.EndObject();
}

void DumpLoading(JsonWriter& json) {
    json.Field("totalLoads", totalLoads);
    json.Field("pendingLoads", PendingLoads());
    json.Field("loadPercent", loadPercent);
    json.Field("loadHold", loadHold);
    // The counts here and in DumpSettings are given by hand and must not exceed the arrays'
    // lengths.
    json.Array("lampLit", lampLit, 5);
    json.Array("lampLitBefore", lampLitBefore, 5);
}

}  // namespace

void DumpFrontEnd(JsonWriter& json) {
    json.Field("logoIndex", logoIndex);
    json.Field("logoHold", logoHold);
    json.Field("logoSpin", logoSpin);
    json.Field("titleHovered", titleHovered);
    json.Field("titleHoveredBefore", titleHoveredBefore);
    json.Array("titleButtonX", titleButtonX, kTitleButtonCount);
    json.Field("sensitivityHover", sensitivityHover);
    json.Field("noiseHover", noiseHover);
    json.Field("backHovered", backHovered);
}

void DumpSettings(JsonWriter& json) {
    const Settings& s = settings;
    json.Key("settings").BeginObject();
    json.Array("missionCleared", s.missionCleared, 18);
    json.Array("chapterDone", s.chapterDone, 6);
    json.Array("chapterLocked", s.chapterLocked, 6);
    json.Array("mainMissionLog", s.mainMissionLog, 12);
    json.Array("stageBestScore", s.stageBestScore, 6);
    json.Array("stageBestRank", s.stageBestRank, 6);
    json.Array("stageBestLevel", s.stageBestLevel, 6);
    json.Array("unlockLocked", s.unlockLocked, 10);
    json.Field("shotsFired", s.shotsFired);
    json.Field("lifetimeKills", s.lifetimeKills);
    json.Field("finalLocked", s.finalLocked);
    // Comes from the running global, not from s, and is the same value DumpShell writes at the top
    // level.
    json.Field("mouseSensitivity", mouseSensitivity);
    json.Field("musicVolume", s.musicVolume);
    json.Field("effectsVolume", s.effectsVolume);
    json.Field("masterVolume", s.masterVolume);
    json.Field("screenNoise", s.screenNoise);
    json.Field("windowedMode", s.windowedMode);
    json.Field("imageColourDepth", s.imageColourDepth);
    json.EndObject();
}

namespace {

// "effect 4", "music 2", "dropped 5", "loadTick", ... in the order they happened.
void DumpSounds(JsonWriter& json) {
    json.Key("sounds").BeginArray();
    for (int i = 0; i < soundLog.count; ++i) {
        const SoundLogEntry& entry = soundLog.entries[i];
        std::string text = SoundEventName(entry.event);
        // LoadTick and LoadEnd go out by name alone, without their number.
        if (entry.event != SoundEvent::LoadTick && entry.event != SoundEvent::LoadEnd) {
            text += ' ' + std::to_string(entry.number);
        }
        json.String(text);
    }
    json.EndArray();

    json.Key("musicPlaying").BeginArray();
    // Track numbers, not flags: tracks 0 and 3 playing give [0,3], silence an empty array.
    for (int n = 0; n < kMusicCount; ++n) {
        if (MusicPlaying(n)) json.Int(n);
    }
    json.EndArray();
    int voices = 0;
    // The comparison adds 1 or 0, so a voice counts only when the answer is exactly 1.
    for (int voice : effectVoice) voices += IsSoundPlaying(voice) == 1;
    json.Field("voicesPlaying", voices);
}

}  // namespace

void DumpAppSections(JsonWriter& json) {
    DumpShell(json);
    DumpInput(json);
    DumpPad(json);
    DumpLoading(json);
    DumpFrontEnd(json);
    DumpSettings(json);
    DumpSounds(json);
}

const std::string& DumpLine(int frame) {
    // Looking at the sounds and the loads is no part of the game's logic.
    const UnrecordedReads unrecorded;
    // Static so that the returned reference stays valid after the return; the next call clears the
    // text, so a caller who needs the line longer must copy it. The unrecorded object above lives
    // until the function returns and so spans all the sections below.
    static JsonWriter json;
    json.Clear();
    json.BeginObject();
    json.Field("frame", frame);
    DumpAppSections(json);
    DumpStorySections(json);
    DumpBattleSections(json);
    DumpRenderSections(json);
    json.EndObject();
    return json.Text();
}
