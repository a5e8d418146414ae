/*
 * Turns requests raised during a frame into platform sound calls. Callers only set flags, and
 * RunSoundDispatcher later serves music, then effects, then the heartbeat stop, clearing each flag
 * as it goes, so several requests for one number in a frame play it once. Ordinary effects play on
 * duplicated handles held in effectVoice, while music and the heartbeat use their loaded handles
 * directly. Whatever starts, stops or is dropped is noted in soundLog.
 */
#include "core/sound_control.h"

#include <cstring>

#include "core/assets.h"
#include "core/settings.h"
#include "platform/platform.h"

uint8_t musicRequest[kMusicCount];
uint8_t effectRequest[kEffectCount];
uint8_t heartbeatStopRequest;
int effectVoice[kVoiceCount];
SoundLog soundLog;

namespace {

constexpr int kEmptyVoice = 0;
constexpr int kMaxPlatformVolume = 255;

void StopAllMusic() {
    for (int track : assets.musicTrack) {
        if (IsSoundPlaying(track) != 0) StopSound(track);
    }
}

void ServeMusicRequests() {
    for (int n = 0; n < kMusicCount; ++n) {
        if (!musicRequest[n]) continue;
        // Music is exclusive: with 2 and 5 both requested, 2 starts and is stopped again when 5 is
        // served, so the highest number is left playing and both are logged.
        StopAllMusic();
        PlaySound(assets.musicTrack[n], PLAY_LOOP, 1);
        NoteSound(SoundEvent::MusicStarted, n);
        musicRequest[n] = 0;
    }
}

// Any answer but 1 counts as free, so a slot whose handle the platform reports an error for can be
// reused too.
int FindFreeVoice() {
    for (int v = 0; v < kVoiceCount; ++v) {
        if (IsSoundPlaying(effectVoice[v]) != 1) return v;
    }
    return -1;
}

// Each effect plays on a duplicate so that it can overlap itself.
void PlayOnVoice(int n) {
    const int v = FindFreeVoice();
    if (v < 0) {
        NoteSound(SoundEvent::EffectDropped, n);
        return;
    }
    // The old handle goes before the slot is overwritten, as nothing else remembers it.
    DeleteSound(effectVoice[v]);
    effectVoice[v] = DuplicateSound(assets.soundEffect[n], 3);
    SetSoundVolume(EffectsVolume(), effectVoice[v]);
    PlaySound(effectVoice[v], PLAY_BACKGROUND, 1);
    // Logged only once the platform confirms playback, so a failed duplicate leaves no entry.
    if (IsSoundPlaying(effectVoice[v]) == 1) NoteSound(SoundEvent::EffectPlayed, n);
}

void ServeEffectRequests() {
    for (int n = 0; n < kEffectCount; ++n) {
        if (!effectRequest[n]) continue;
        if (n == kHeartbeatEffect) {
            // The heartbeat runs on its own handle so that it can be stopped.
            PlaySound(assets.soundEffect[n], PLAY_BACKGROUND, 1);
            NoteSound(SoundEvent::HeartbeatPlayed, n);
        } else {
            PlayOnVoice(n);
        }
        effectRequest[n] = 0;
    }
}

void ServeHeartbeatStop() {
    if (!heartbeatStopRequest) return;
    // Served after the effects, so a heartbeat requested and stopped in the same frame ends up
    // silent.
    StopSound(assets.soundEffect[kHeartbeatEffect]);
    NoteSound(SoundEvent::HeartbeatStopped, kHeartbeatEffect);
    heartbeatStopRequest = 0;
}

// Finished voices are released every frame so the pool never fills with them.
void ReleaseFinishedVoices() {
    for (int& voice : effectVoice) {
        if (IsSoundPlaying(voice) == 0) {
            DeleteSound(voice);
            voice = kEmptyVoice;
        }
    }
}

}  // namespace

void RequestSound(int n) {
    if (n >= 0 && n < kEffectCount) effectRequest[n] = 1;
}

void RequestMusic(int n) {
    if (n >= 0 && n < kMusicCount) musicRequest[n] = 1;
}

void StopHeartbeat() { heartbeatStopRequest = 1; }

int EffectiveVolume(int groupVolume) {
    // Multiplied in 64 bits because damaged settings could overflow 32. The start-up values give
    // 50 * 250 / 100 = 125.
    const int64_t volume = static_cast<int64_t>(groupVolume) * settings.masterVolume / 100;
    if (volume < 0) return 0;
    return volume > kMaxPlatformVolume ? kMaxPlatformVolume : static_cast<int>(volume);
}

int MusicVolume() { return EffectiveVolume(settings.musicVolume); }

int EffectsVolume() { return EffectiveVolume(settings.effectsVolume); }

void ApplyVolumes() {
    for (int n = 1; n < kMusicCount; ++n) SetSoundVolume(MusicVolume(), assets.musicTrack[n]);
    SetSoundVolume(EffectsVolume(), assets.soundEffect[kHeartbeatEffect]);
}

void RunSoundDispatcher() {
    ServeMusicRequests();
    ServeEffectRequests();
    ServeHeartbeatStop();
    ReleaseFinishedVoices();
}

void ResetSoundControl() {
    std::memset(musicRequest, 0, sizeof musicRequest);
    std::memset(effectRequest, 0, sizeof effectRequest);
    heartbeatStopRequest = 0;
    std::memset(effectVoice, 0, sizeof effectVoice);
    ClearSoundLog();
}

bool MusicPlaying(int n) { return n >= 0 && n < kMusicCount && IsSoundPlaying(assets.musicTrack[n]) == 1; }

// A plain request would stop and restart a track that is already running.
void RequestMusicIfNotPlaying(int n) {
    if (!MusicPlaying(n)) RequestMusic(n);
}

void ClearSoundLog() { soundLog.count = 0; }

void NoteSound(SoundEvent event, int number) {
    // A full log drops further entries. One dispatcher run adds at most 16 + 128 + 1 = 145, which
    // leaves 15 of the 160 for directly played sounds.
    if (soundLog.count < kSoundLogCapacity) soundLog.entries[soundLog.count++] = {event, number};
}

const char* SoundEventName(SoundEvent event) {
    switch (event) {
        case SoundEvent::MusicStarted: return "music";
        case SoundEvent::EffectPlayed: return "effect";
        case SoundEvent::EffectDropped: return "dropped";
        case SoundEvent::HeartbeatPlayed: return "heartbeat";
        case SoundEvent::HeartbeatStopped: return "heartbeatStop";
        case SoundEvent::LoadTick: return "loadTick";
        case SoundEvent::LoadEnd: return "loadEnd";
    }
    return "unknown";
}
