// The audio device: SDL pulls mixed stereo float from the fill it was started
// with (RenderAudio). SDL converts to whatever the hardware wants, so the
// mixer always runs at one rate.
#include <SDL.h>

#include <cstdio>

#include "platform/platform_state.h"
#include "platform/sound_device.h"
#include "platform/sound_mixer.h"

namespace {

constexpr int kDeviceFrames = 1024;  // about 23 ms a callback

SDL_AudioDeviceID device_ = 0;

void SDLCALL FillAudio(void* userdata, Uint8* stream, int bytes) {
    const auto fill = reinterpret_cast<AudioFill>(userdata);
    fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), kMixRate);
}

void ReportNoDevice() { std::fprintf(stderr, "no audio device (%s): playing on without sound\n", SDL_GetError()); }

}  // namespace

bool StartAudioDevice(AudioFill fill) {
    if (device_ != 0) return true;
    if (Platform().headless) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportNoDevice();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = FillAudio;
    wanted.userdata = reinterpret_cast<void*>(fill);
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        ReportNoDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void StopAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDeviceRunning() { return device_ != 0; }
