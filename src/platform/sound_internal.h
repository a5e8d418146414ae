// The sound layer's hooks into the rest of the platform. Platform-internal.
//
// Who calls what:
//   PlatformInit           -> StartAudioDevice(RenderAudio)  (does nothing headless)
//   PlatformEnd            -> StopAudioDevice(), then ResetSounds()
//   ResetPlatformForTests  -> ResetSounds()
// No clock hook is needed: without a device, every sound call first moves the
// voices on by the time NowMilliseconds has advanced since the last call, so
// headless runs follow the virtual clock exactly.
#pragma once

#include "platform/sound_device.h"

// Frees every sound, stops every voice, back to decoded loading. Handles
// given out before stay invalid, and loads still in flight are dropped.
void ResetSounds();

// Mixes every playing voice into interleaved stereo (zeroed first, limited
// after). The audio callback's work; tests call it to hear the mix.
void RenderAudio(float* stereoOut, int frames, int outputRate);

// For tests: effects decoded in the background from their load on, and
// played from their files until then, as when a device is open.
void DecodeSoundsAhead(bool on);

// For tests: whether two handles play the very same loaded data, and whether
// a sound is kept compressed and decoded as it plays.
bool SoundsShareData(int a, int b);
bool SoundIsStreamed(int sound);
