// The audio device. Platform-internal.
#pragma once

// Opens the default audio device (44.1 kHz stereo float) and starts mixing:
// the device calls `fill` (RenderAudio) on its own thread for every block.
// Headless, or when no device can be opened (one line on stderr), sounds
// keep running silently on the clock. Returns whether a device is open.
using AudioFill = void (*)(float* stereoOut, int frames);
// Frames the device takes at a time (about 6 ms).
constexpr int kDeviceBlockFrames = 256;
bool StartAudioDevice(AudioFill fill);
// Once a frame in a window: closes a device that went away and, now and then
// while there is none, looks for one again.
void KeepAudioDevice();
void StopAudioDevice();
bool AudioDeviceRunning();
