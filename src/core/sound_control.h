// Sound requests raised during a frame and served by the dispatcher at its end.
#pragma once

#include <cstdint>

constexpr int kMusicCount = 16;
constexpr int kEffectCount = 128;
constexpr int kVoiceCount = 128;
constexpr int kHeartbeatEffect = 9;

extern uint8_t musicRequest[kMusicCount];
extern uint8_t effectRequest[kEffectCount];
extern uint8_t heartbeatStopRequest;
extern int effectVoice[kVoiceCount];

void RequestSound(int n);
void RequestMusic(int n);
void StopHeartbeat();
void ApplyVolumes();
void RunSoundDispatcher();
void ResetSoundControl();

// (group volume x masterVolume) / 100 on the platform's 0..255 scale; values
// from a damaged Save.dat are held inside that scale.
int EffectiveVolume(int groupVolume);
int MusicVolume();
int EffectsVolume();

// Music n is playing (IsSoundPlaying of musicTrack[n] is 1).
bool MusicPlaying(int n);
// Requests music n unless it is already playing.
void RequestMusicIfNotPlaying(int n);

// What was played in the current frame, for the replay driver's dump.
enum class SoundEvent : uint8_t {
    MusicStarted,
    EffectPlayed,
    EffectDropped,  // every voice was busy
    HeartbeatPlayed,
    HeartbeatStopped,
    LoadTick,  // the loading screen's own sounds, played directly
    LoadEnd,
};
struct SoundLogEntry {
    SoundEvent event;
    int number;
};
constexpr int kSoundLogCapacity = kMusicCount + kEffectCount + 16;
struct SoundLog {
    int count;
    SoundLogEntry entries[kSoundLogCapacity];
};
extern SoundLog soundLog;
void ClearSoundLog();  // at the top of every frame
void NoteSound(SoundEvent event, int number);
const char* SoundEventName(SoundEvent event);
