// The sound layer's hooks into the rest of the platform. Platform-internal.
//
// Who calls what:
//   PlatformInit           -> StartAudioDevice(PlayQueuedSound)  (does nothing headless)
//   PlatformEnd            -> StopAudioDevice(), then ResetSounds()
//   ResetPlatformForTests  -> ResetSounds()
//   NowMilliseconds, SleepMilliseconds -> FollowSoundClock  (the game's clock)
//   the audio device       -> PlayQueuedSound, RestartSoundQueue
#pragma once

#include "platform/sound_device.h"

// Frees every sound, stops every voice, back to decoded loading. Handles
// given out before stay invalid, and loads still in flight are dropped.
void ResetSounds();

// Mixes every playing voice into interleaved stereo (zeroed first, limited
// after), without moving the clock on; tests call it to hear the mix.
void RenderAudio(float* stereoOut, int frames, int outputRate);

// The game's clock as the game was last told it (milliseconds from its clock
// 0; a sleep counts as soon as it starts). The time since the last call is
// mixed, or the voices only moved on when no one listens.
void FollowSoundClock(int clockMs);

// The audio device's fill: what the game has queued; when the game is late,
// the device mixes the rest itself and the clock's mixing goes on after it.
void PlayQueuedSound(float* stereoOut, int frames);
// A new device: the queue waits for its lead again.
void RestartSoundQueue();

// For tests: effects decoded in the background from their load on, and
// played from their files until then, as when a device is open.
void DecodeSoundsAhead(bool on);
// For tests: the clock's mixing queued for PlayQueuedSound, as when a device
// is open.
void QueueSoundsAsForADevice(bool on);

// For tests: whether two handles play the very same loaded data, and whether
// a sound is kept compressed and decoded as it plays.
bool SoundsShareData(int a, int b);
bool SoundIsStreamed(int sound);
