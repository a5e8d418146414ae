// The audio device: SDL pulls stereo float from the fill it was started with
// (PlayQueuedSound). SDL converts to whatever the hardware wants, so the mixer
// always runs at one rate. A device that goes away (the sound server quits)
// is closed, and one is looked for again now and then, so that sound comes
// back with the server; meanwhile the game plays on without it.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>

#include "platform/platform_state.h"
#include "platform/sound_device.h"
#include "platform/sound_internal.h"
#include "platform/sound_mixer.h"

namespace {

constexpr Uint32 kRetryMs = 2000;  // between looks for a device while there is none

struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    AudioFill fill = nullptr;
    bool wanted = false;  // started and not stopped: keep one open when we can
    Uint32 nextLook = 0;
};

AudioDevice device_;

// ALSA's library writes its own complaints to standard error when SDL tries
// it on a machine without a sound card (a dozen lines a try); the game says
// one line of its own instead. Loaded here first, SDL then shares it.
void IgnoreAlsaComplaint(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaComplaint);
}

// How the desktop's volume controls name the game's sound.
void NameTheStream() {
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Osterwyn");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Game sound");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
}

void SDLCALL FillAudio(void* userdata, Uint8* stream, int bytes) {
    const auto fill = reinterpret_cast<AudioFill>(userdata);
    fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// SDL chooses its driver when the subsystem starts, so each look starts it
// afresh: a server that was not there before is found by its own driver.
bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceBlockFrames;
    wanted.callback = FillAudio;
    wanted.userdata = reinterpret_cast<void*>(device_.fill);
    SDL_AudioSpec obtained{};
    device_.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_.id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    RestartSoundQueue();
    SDL_PauseAudioDevice(device_.id, 0);
    return true;
}

void CloseDevice() {
    SDL_CloseAudioDevice(device_.id);  // waits for a fill in progress
    device_.id = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void LookAgainLater() { device_.nextLook = SDL_GetTicks() + kRetryMs; }

}  // namespace

bool StartAudioDevice(AudioFill fill) {
    if (device_.id != 0) return true;
    if (Platform().headless) return false;
    device_.fill = fill;
    device_.wanted = true;
    QuietenAlsa();
    NameTheStream();
    if (OpenDevice()) return true;
    std::fprintf(stderr, "no audio device (%s): playing on without sound\n", SDL_GetError());
    LookAgainLater();
    return false;
}

void KeepAudioDevice() {
    if (!device_.wanted) return;
    if (device_.id != 0) {
        if (SDL_GetAudioDeviceStatus(device_.id) != SDL_AUDIO_STOPPED) return;
        CloseDevice();
        std::fprintf(stderr, "the audio device went away: playing on without sound\n");
        LookAgainLater();
        return;
    }
    if (!SDL_TICKS_PASSED(SDL_GetTicks(), device_.nextLook)) return;
    if (OpenDevice()) {
        std::fprintf(stderr, "an audio device is back: playing with sound again\n");
    } else {
        LookAgainLater();
    }
}

void StopAudioDevice() {
    device_.wanted = false;
    if (device_.id != 0) CloseDevice();
}

bool AudioDeviceRunning() { return device_.id != 0; }
