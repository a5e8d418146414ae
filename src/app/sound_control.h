// Sound requests raised during a frame and served by the dispatcher at its end.
#pragma once

#include <cstdint>

extern uint8_t musicRequest[16];
extern uint8_t effectRequest[128];
extern uint8_t heartbeatStopRequest;
extern int effectVoice[128];

void RequestSound(int n);
void RequestMusic(int n);
void StopHeartbeat();
void ApplyVolumes();
void RunSoundDispatcher();
void ResetSoundControl();

// Music n is playing (IsSoundPlaying of musicTrack[n] is 1).
bool MusicPlaying(int n);
// Requests music n unless it is already playing.
void RequestMusicIfNotPlaying(int n);
