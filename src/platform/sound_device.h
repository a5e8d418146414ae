// The audio device. Platform-internal.
#pragma once

// Opens the default audio device (44.1 kHz stereo float) and starts mixing:
// the device calls `fill` (RenderAudio) on its own thread for every block.
// Headless, or when no device can be opened (one line on stderr), sounds
// keep running silently on the clock. Returns whether a device is open.
using AudioFill = void (*)(float* stereoOut, int frames, int outputRate);
bool StartAudioDevice(AudioFill fill);
void StopAudioDevice();
bool AudioDeviceRunning();
