// Sound handles and voices. Every handle owns one voice; duplicates share the
// loaded data. Loading only checks and measures a file. Music stays
// compressed and each of its voices decodes as it plays. An effect's samples
// are decoded ahead of need in the background while an audio device plays
// them (a voice started before they are in streams the file meanwhile, so
// nothing is lost or late); without a device they are decoded only if
// something mixes them. The audio callback mixes every playing voice; without
// a device the voices move on with the clock instead, so IsSoundPlaying is
// right either way.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "platform/background_work.h"
#include "platform/data_files.h"
#include "platform/devices.h"
#include "platform/handles.h"
#include "platform/loader.h"
#include "platform/platform.h"
#include "platform/sound_decode.h"
#include "platform/sound_internal.h"
#include "platform/sound_mixer.h"

namespace {

constexpr int kSoundSlots = 1024;
// Longest gap the clock moves voices over in one go (keeps positions in range).
constexpr int kLongestClockStepMs = 60 * 60 * 1000;
constexpr int16_t kSilentFrame[2] = {0, 0};

enum class SlotState : uint8_t { Free, Loading, Ready };

struct Voice {
    bool playing = false;
    bool loop = false;
    MixPosition position = 0;           // decoded sounds, and any sound the clock moves
    uint32_t clockRemainder = 0;        // the clock's part of a frame (thousandths)
    std::unique_ptr<OggStream> stream;  // streamed sounds: its own chunk and position
};

struct SoundSlot {
    SlotState state = SlotState::Free;
    uint16_t generation = 0;
    float gain = 1.0f;
    std::shared_ptr<const SoundData> data;
    Voice voice;
};

struct SoundTable {
    std::mutex mutex;  // the audio callback mixes on its own thread
    SoundSlot slots[kSoundSlots];
    int loadMode = SOUND_LOAD_DECODED;
    bool clockStarted = false;
    int clockMs = 0;
    bool decodeAhead = false;  // as a device does, for tests
};

SoundTable table_;

using Lock = std::lock_guard<std::mutex>;

SoundSlot* FindSlot(int sound) {
    if (sound <= 0 || HandleIndex(sound) >= kSoundSlots) return nullptr;
    SoundSlot& slot = table_.slots[HandleIndex(sound)];
    if (slot.state == SlotState::Free || slot.generation != HandleGeneration(sound)) return nullptr;
    return &slot;
}

SoundSlot* ReadySlot(int sound) {
    SoundSlot* slot = FindSlot(sound);
    return slot && slot->state == SlotState::Ready ? slot : nullptr;
}

// -1 with one line on stderr when the table is full.
int AddSlot(const char* what, SlotState state, std::shared_ptr<const SoundData> data) {
    for (int index = 0; index < kSoundSlots; ++index) {
        SoundSlot& slot = table_.slots[index];
        if (slot.state != SlotState::Free) continue;
        slot.state = state;
        slot.generation = NextGeneration(slot.generation);
        slot.gain = 1.0f;
        slot.data = std::move(data);
        return MakeHandle(index, slot.generation);
    }
    std::fprintf(stderr, "sound %s: too many sounds\n", what);
    return -1;
}

// The caller takes the data and stream out first, to free them unlocked.
void FreeSlot(SoundSlot& slot) {
    slot.state = SlotState::Free;
    slot.gain = 1.0f;
    slot.data.reset();
    slot.voice = Voice{};
}

void Rewind(Voice& voice) {
    voice.position = 0;
    voice.clockRemainder = 0;
}

void EndVoice(Voice& voice) {
    voice.playing = false;
    Rewind(voice);
}

void AdvanceVoice(SoundSlot& slot, int milliseconds) {
    const SoundData& data = *slot.data;
    Voice& voice = slot.voice;
    const MixPosition end = MixPosition{data.frames} << kMixFractionBits;
    AdvanceByTime(voice.position, voice.clockRemainder, milliseconds, data.rate);
    if (voice.position < end) return;
    if (voice.loop && end > 0) {
        voice.position %= end;
    } else {
        EndVoice(voice);
    }
}

// Without a device, moves the voices on by the time passed since the last call.
void FollowClock() {
    if (AudioDeviceRunning()) {
        table_.clockStarted = false;
        return;
    }
    const int now = DeviceClockMs();
    // Unsigned, so that the real clock wrapping round still gives the gap.
    const int elapsed = table_.clockStarted ? static_cast<int>(unsigned(now) - unsigned(table_.clockMs)) : 0;
    table_.clockStarted = true;
    table_.clockMs = now;
    if (elapsed <= 0) return;  // a clock reset starts the count again
    const int step = std::min(elapsed, kLongestClockStepMs);
    for (SoundSlot& slot : table_.slots) {
        if (slot.state == SlotState::Ready && slot.voice.playing) AdvanceVoice(slot, step);
    }
}

void MixDecoded(SoundSlot& slot, float* out, int frames, MixPosition step) {
    const SoundData& data = *slot.data;
    Voice& voice = slot.voice;
    const PcmView view{data.pcm.data(), static_cast<uint32_t>(data.frames), data.channels};
    const int16_t* after = voice.loop ? data.pcm.data() : kSilentFrame;
    int done = 0;
    while (done < frames) {
        done += MixResampled(out + 2 * done, frames - done, view, after, voice.position, step, slot.gain);
        if (done == frames) return;
        if (!voice.loop || data.frames == 0) {
            EndVoice(voice);
            return;
        }
        voice.position -= MixPosition{data.frames} << kMixFractionBits;
    }
}

// Said once, from whichever thread found the damage; later plays of the
// sound are refused.
void RefuseSound(const SoundData& data) {
    if (data.refused.exchange(true)) return;
    std::fprintf(stderr, "sound %s: damaged audio data; playing on without it\n", data.name.c_str());
}

void MixStreamed(SoundSlot& slot, float* out, int frames, MixPosition step) {
    Voice& voice = slot.voice;
    OggStream* stream = voice.stream.get();
    if (!stream) {
        EndVoice(voice);
        return;
    }
    int done = 0;
    while (done < frames) {
        const PcmView view{stream->Samples(), stream->Frames(), stream->Channels()};
        done += MixResampled(out + 2 * done, frames - done, view, nullptr, stream->Position(), step, slot.gain);
        if (done < frames && !stream->Refill(voice.loop)) {
            if (stream->Failed()) {
                RefuseSound(*slot.data);
            } else {  // the last frame fades towards silence, as a decoded sound's does
                const PcmView last{stream->Samples(), stream->Frames(), stream->Channels()};
                MixResampled(out + 2 * done, frames - done, last, kSilentFrame, stream->Position(), step, slot.gain);
            }
            EndVoice(voice);
            return;
        }
    }
}

// Reports its own failures; ReadDataFile reports missing and damaged files.
std::shared_ptr<const SoundData> LoadSoundFile(const std::string& path, bool streamed) {
    std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    if (!bytes) return nullptr;
    std::string error;
    std::shared_ptr<SoundData> data = CheckSound(std::move(*bytes), streamed, error);
    if (!data) {
        std::fprintf(stderr, "sound %s: %s\n", path.c_str(), error.c_str());
        return nullptr;
    }
    data->name = path;
    return data;
}

// The decoded samples take the checked file's place in every handle sharing
// it; damaged data is refused instead. Called with the table locked.
void TakeSamples(const std::shared_ptr<const SoundData>& checked, std::shared_ptr<const SoundData> decoded) {
    if (!decoded) {
        RefuseSound(*checked);
        return;
    }
    for (SoundSlot& slot : table_.slots) {
        if (slot.data == checked) slot.data = decoded;
    }
}

bool DecodingAhead() { return AudioDeviceRunning() || table_.decodeAhead; }

// While a device plays sounds, an effect is decoded as soon as it is loaded,
// on the background worker, so that the loading itself stays short.
void DecodeAheadWhenHeard(const std::shared_ptr<const SoundData>& data) {
    if (!data->WaitsForSamples() || !DecodingAhead()) return;
    RunInBackground([data] {
        std::shared_ptr<const SoundData> decoded = DecodeSamples(*data);
        Lock lock(table_.mutex);
        TakeSamples(data, std::move(decoded));
    });
}

void FinishLoad(int sound, std::shared_ptr<const SoundData> data) {
    Lock lock(table_.mutex);
    SoundSlot* slot = FindSlot(sound);
    if (!slot || slot->state != SlotState::Loading) return;  // deleted while loading
    if (!data) {
        FreeSlot(*slot);
        return;
    }
    DecodeAheadWhenHeard(data);
    slot->data = std::move(data);
    slot->state = SlotState::Ready;
}

// Music plays from a decoder of its own; so does an effect the device plays
// before its samples are in.
bool PlaysFromStream(const SoundData& data) { return data.streamed || (data.WaitsForSamples() && DecodingAhead()); }

// Without a device, an effect's samples are decoded when first mixed.
void DecodeForMixing(SoundSlot& slot) {
    const std::shared_ptr<const SoundData> checked = slot.data;
    TakeSamples(checked, DecodeSamples(*checked));
}

}  // namespace

void SetSoundLoadMode(int mode) { table_.loadMode = mode; }

void DecodeSoundsAhead(bool on) { table_.decodeAhead = on; }

int LoadSound(const char* path, int /*buffers: every handle mixes itself*/) {
    if (!path) return -1;
    const bool streamed = table_.loadMode == SOUND_LOAD_COMPRESSED;
    if (!AsyncLoadingOn()) {
        std::shared_ptr<const SoundData> data = LoadSoundFile(path, streamed);
        if (!data) return -1;
        Lock lock(table_.mutex);
        DecodeAheadWhenHeard(data);
        return AddSlot(path, SlotState::Ready, std::move(data));
    }
    int sound;
    {
        Lock lock(table_.mutex);
        sound = AddSlot(path, SlotState::Loading, nullptr);
    }
    if (sound < 0) return -1;
    auto loaded = std::make_shared<std::shared_ptr<const SoundData>>();
    SubmitLoad([loaded, file = std::string(path), streamed] { *loaded = LoadSoundFile(file, streamed); },
               [loaded, sound] { FinishLoad(sound, std::move(*loaded)); });
    return sound;
}

int DuplicateSound(int sound, int /*buffers*/) {
    Lock lock(table_.mutex);
    const SoundSlot* source = ReadySlot(sound);
    if (!source) return -1;
    return AddSlot("duplicate", SlotState::Ready, source->data);
}

int PlaySound(int sound, int kind, int fromStart) {
    std::shared_ptr<const SoundData> data;
    bool keepStream = false;
    {
        Lock lock(table_.mutex);
        FollowClock();
        const SoundSlot* slot = ReadySlot(sound);
        if (!slot || slot->data->refused) return -1;
        data = slot->data;
        const OggStream* playing = slot->voice.stream.get();
        keepStream = !fromStart && playing && !playing->Finished();  // resumed where it was
    }
    const bool newStream = !keepStream && PlaysFromStream(*data);
    // Opening a decoder takes a while; the callback keeps mixing meanwhile.
    std::unique_ptr<OggStream> stream = newStream ? OggStream::Open(data) : nullptr;
    if (newStream && !stream) return -1;
    Lock lock(table_.mutex);
    SoundSlot* slot = ReadySlot(sound);
    if (!slot) return -1;
    Voice& voice = slot->voice;
    if (fromStart) Rewind(voice);
    if (!keepStream) std::swap(voice.stream, stream);  // the old one is freed unlocked
    voice.loop = kind == PLAY_LOOP;
    voice.playing = data->frames > 0;
    return 0;
}

int StopSound(int sound) {
    Lock lock(table_.mutex);
    FollowClock();
    SoundSlot* slot = FindSlot(sound);
    if (!slot) return -1;
    slot->voice.playing = false;
    return 0;
}

int DeviceSoundPlaying(int sound) {
    Lock lock(table_.mutex);
    FollowClock();
    const SoundSlot* slot = FindSlot(sound);
    if (!slot) return -1;
    return slot->voice.playing ? 1 : 0;
}

int SetSoundVolume(int volume, int sound) {
    Lock lock(table_.mutex);
    SoundSlot* slot = FindSlot(sound);
    if (!slot) return -1;
    slot->gain = VolumeToGain(std::clamp(volume, 0, 255));
    return 0;
}

int DeleteSound(int sound) {
    std::shared_ptr<const SoundData> data;
    std::unique_ptr<OggStream> stream;
    Lock lock(table_.mutex);
    SoundSlot* slot = FindSlot(sound);
    if (!slot) return -1;
    data = std::move(slot->data);
    stream = std::move(slot->voice.stream);
    FreeSlot(*slot);
    return 0;
}

void RenderAudio(float* stereoOut, int frames, int outputRate) {
    std::fill_n(stereoOut, 2 * frames, 0.0f);
    {
        Lock lock(table_.mutex);
        for (SoundSlot& slot : table_.slots) {
            if (slot.state != SlotState::Ready || !slot.voice.playing) continue;
            const MixPosition step = MixStep(slot.data->rate, outputRate);
            if (slot.voice.stream) {
                MixStreamed(slot, stereoOut, frames, step);
                continue;
            }
            if (slot.data->WaitsForSamples() && !slot.data->refused) DecodeForMixing(slot);
            if (slot.data->refused) {
                EndVoice(slot.voice);
            } else {
                MixDecoded(slot, stereoOut, frames, step);
            }
        }
    }
    SoftLimit(stereoOut, 2 * frames);
}

void ResetSounds() {
    StopBackgroundWork();  // a decoding still running would take the lock
    Lock lock(table_.mutex);
    for (SoundSlot& slot : table_.slots) FreeSlot(slot);  // generations stay: old handles stay invalid
    table_.loadMode = SOUND_LOAD_DECODED;
    table_.clockStarted = false;
    table_.decodeAhead = false;
}

size_t SoundBytes() {
    Lock lock(table_.mutex);
    std::unordered_set<const SoundData*> counted;
    size_t bytes = 0;
    for (const SoundSlot& slot : table_.slots) {
        if (slot.data && counted.insert(slot.data.get()).second) {
            bytes += slot.data->pcm.capacity() * sizeof(int16_t) + slot.data->ogg.capacity();
        }
    }
    return bytes;
}

bool SoundsShareData(int a, int b) {
    Lock lock(table_.mutex);
    const SoundSlot* first = ReadySlot(a);
    const SoundSlot* second = ReadySlot(b);
    return first && second && first->data == second->data;
}

bool SoundIsStreamed(int sound) {
    Lock lock(table_.mutex);
    const SoundSlot* slot = ReadySlot(sound);
    return slot && slot->data->streamed;
}
