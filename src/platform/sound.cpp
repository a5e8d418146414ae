// Sound handles and voices. Every handle owns one voice; duplicates share the
// loaded data. Loading only checks and measures a file. Music stays
// compressed and each of its voices decodes as it plays. An effect's samples
// are decoded ahead of need in the background while an audio device plays
// them (a voice started before they are in streams the file meanwhile, so
// nothing is lost or late); without a device they are decoded only if
// something mixes them.
//
// Voices follow the game's clock, not the device's: as the clock moves on
// (FollowSoundClock), the stretch of time it covered is mixed on the game's
// thread and queued for the device, or handed to a capture, so that what is
// heard is a function of the run alone, sample for sample; a recording played
// again sounds the same. The device only takes what is queued, and mixes for
// itself only when the game has fallen behind it (a stalled frame), so that
// nothing goes silent. Headless, with nothing listening, the voices are only
// moved on, so IsSoundPlaying is right either way.
#include <algorithm>
#include <atomic>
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
#include "platform/platform_state.h"
#include "platform/sound_capture.h"
#include "platform/sound_decode.h"
#include "platform/sound_internal.h"
#include "platform/sound_mixer.h"
#include "platform/sound_queue.h"

namespace {

constexpr int kSoundSlots = 1024;
// Longest gap the clock moves voices over in one go (keeps positions in range).
constexpr int kLongestClockStepMs = 60 * 60 * 1000;
// A clock read this little behind where the last sleep took the sound is still
// catching up with the sleep, not set back.
constexpr int kClockCatchUpMs = 1000;
constexpr int16_t kSilentFrame[2] = {0, 0};
constexpr int kMixBlockFrames = 1024;  // mixed at a time on the game's thread
// The device's lead: a frame's work, with room for a slower one, and one
// device block, so that the mixing at the end of a frame's work stays ahead
// of the device (the clock is mixed up to the end of the frame's sleep before
// it sleeps). A queue holding more than the lead and a little slack as new
// samples come, and never less over a second, means a device behind the clock
// (or one that started late): down to the lead, so that the delay stays what
// the lead makes it.
constexpr int kQueueLeadFrames = kMixRate * 14 / 1000 + kDeviceBlockFrames;
constexpr int kQueueSlackFrames = kMixRate * 6 / 1000;
constexpr int kQueueCapacityFrames = kMixRate * 150 / 1000;
// A device that has not once come down to the lead and slack in this long is
// behind the clock rather than stalled for a moment.
constexpr int kQueueWindowFrames = kMixRate;
// Listening in a window after a long stall, only this much of the gap is
// mixed; the voices are moved over the rest.
constexpr uint64_t kLongestMixFrames = kMixRate * 2;

enum class SlotState : uint8_t { Free, Loading, Ready };

struct Voice {
    bool playing = false;
    bool loop = false;
    MixPosition position = 0;           // decoded sounds, and any sound the clock moves
    std::unique_ptr<OggStream> stream;  // streamed sounds: its own chunk and position
};

struct SoundSlot {
    SlotState state = SlotState::Free;
    uint16_t generation = 0;
    float gain = 1.0f;
    std::shared_ptr<const SoundData> data;
    Voice voice;
};

// Where the voices are on the game's clock: `frames` output frames since
// clock 0, the frame the next mixing starts at.
struct Timeline {
    int clockMs = 0;
    uint64_t elapsedMs = 0;  // the clock's forward steps, added up
    uint64_t frames = 0;
};

struct SoundTable {
    std::mutex mutex;  // the audio callback takes and mixes on its own thread
    SoundSlot slots[kSoundSlots];
    int loadMode = SOUND_LOAD_DECODED;
    Timeline timeline;
    SoundQueue queue{kQueueCapacityFrames, kQueueLeadFrames, kQueueSlackFrames, kQueueWindowFrames};
    SoundSink sink;                           // the driver's capture of everything mixed
    uint64_t deviceMixedFrames = 0;           // mixed by the device itself, behind the clock
    std::atomic<uint64_t> silencedFrames{0};  // left silent by the device: the game was mixing
    PeakLimiter limiter;                      // on everything mixed, in order
    bool decodeAhead = false;                 // as a device does, for tests
    bool queueForTests = false;               // as for a device, for tests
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

void Rewind(Voice& voice) { voice.position = 0; }

void EndVoice(Voice& voice) {
    voice.playing = false;
    Rewind(voice);
}

// As far as mixing `frames` output frames would take it.
void AdvanceVoice(SoundSlot& slot, uint64_t frames) {
    const SoundData& data = *slot.data;
    Voice& voice = slot.voice;
    const MixPosition end = MixPosition{data.frames} << kMixFractionBits;
    voice.position += frames * MixStep(data.rate, kMixRate);
    if (voice.position < end) return;
    if (voice.loop && end > 0) {
        voice.position %= end;
    } else {
        EndVoice(voice);
    }
}

// A voice that has played its last frame ends now, as the clock would end it,
// not when the next mixing finds nothing left.
void EndAtItsEnd(SoundSlot& slot) {
    Voice& voice = slot.voice;
    if (!voice.loop && voice.position >= MixPosition{slot.data->frames} << kMixFractionBits) EndVoice(voice);
}

void MixDecoded(SoundSlot& slot, float* out, int frames, MixPosition step) {
    const SoundData& data = *slot.data;
    Voice& voice = slot.voice;
    const PcmView view{data.pcm.data(), static_cast<uint32_t>(data.frames), data.channels};
    const int16_t* after = voice.loop ? data.pcm.data() : kSilentFrame;
    int done = 0;
    while (done < frames) {
        done += MixResampled(out + 2 * done, frames - done, view, after, voice.position, step, slot.gain);
        if (done == frames) break;
        if (!voice.loop || data.frames == 0) {
            EndVoice(voice);
            return;
        }
        voice.position -= MixPosition{data.frames} << kMixFractionBits;
    }
    EndAtItsEnd(slot);
}

// Said once, from whichever thread found the damage; later plays of the
// sound are refused.
void RefuseSound(const SoundData& data) {
    if (data.refused.exchange(true)) return;
    std::fprintf(stderr, "sound %s: damaged audio data; playing on without it\n", data.name.c_str());
}

// The stream keeps its own place in its chunk; the voice's position counts
// the frames played, to end the voice where the clock would.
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
    const MixPosition end = MixPosition{slot.data->frames} << kMixFractionBits;
    voice.position += MixPosition(frames) * step;
    if (voice.loop && end > 0) voice.position %= end;
    EndAtItsEnd(slot);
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

bool DecodingAhead() { return !Platform().headless || table_.decodeAhead; }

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

// Zeroes the output, mixes every playing voice into it and limits the sum.
// Called with the table locked.
void MixVoices(float* stereoOut, int frames, int outputRate) {
    std::fill_n(stereoOut, 2 * frames, 0.0f);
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
    table_.limiter.Process(stereoOut, frames);
}

bool DeviceListening() { return AudioDeviceRunning() || table_.queueForTests; }

// A window always mixes, heard or not, so that a device that comes back finds
// every voice where it should be; headless runs mix only for a capture.
bool Listening() { return !Platform().headless || table_.sink || table_.queueForTests; }

void AdvanceVoices(uint64_t frames) {
    for (SoundSlot& slot : table_.slots) {
        if (slot.state == SlotState::Ready && slot.voice.playing) AdvanceVoice(slot, frames);
    }
}

// Moves every voice on by `frames` output frames: mixed and handed on when
// someone listens, otherwise only moved. Called with the table locked.
void MoveVoicesOn(uint64_t frames) {
    if (!Listening()) {
        AdvanceVoices(frames);
        return;
    }
    if (!table_.sink && frames > kLongestMixFrames) {  // no one hears more than the queue holds
        AdvanceVoices(frames - kLongestMixFrames);
        frames = kLongestMixFrames;
    }
    float block[2 * kMixBlockFrames];
    while (frames > 0) {
        const int count = static_cast<int>(std::min<uint64_t>(frames, kMixBlockFrames));
        MixVoices(block, count, kMixRate);
        if (DeviceListening()) table_.queue.Push(block, count);
        if (table_.sink) table_.sink(block, count);
        frames -= static_cast<uint64_t>(count);
    }
}

}  // namespace

void SetSoundLoadMode(int mode) { table_.loadMode = mode; }

void DecodeSoundsAhead(bool on) { table_.decodeAhead = on; }

void QueueSoundsAsForADevice(bool on) { table_.queueForTests = on; }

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
    SoundSlot* slot = FindSlot(sound);
    if (!slot) return -1;
    slot->voice.playing = false;
    return 0;
}

int DeviceSoundPlaying(int sound) {
    Lock lock(table_.mutex);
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
    Lock lock(table_.mutex);
    MixVoices(stereoOut, frames, outputRate);
}

void FollowSoundClock(int clockMs) {
    Lock lock(table_.mutex);
    Timeline& timeline = table_.timeline;
    // Unsigned, so that the real clock wrapping round still gives the gap.
    const int elapsed = static_cast<int>(unsigned(clockMs) - unsigned(timeline.clockMs));
    // A sleep moves the sound on to its end at once, and the clock read after
    // it may still be a little short of that (whole milliseconds, an early
    // wake): the sound stays where the sleep took it, or that time would be
    // mixed twice and the sound run ahead of the clock. A clock set back
    // further counts on from where it is now.
    if (elapsed < 0 && elapsed > -kClockCatchUpMs) return;
    timeline.clockMs = clockMs;
    if (elapsed <= 0) return;
    timeline.elapsedMs += static_cast<uint64_t>(std::min(elapsed, kLongestClockStepMs));
    const uint64_t target = timeline.elapsedMs * kMixRate / 1000;
    if (target <= timeline.frames) return;  // the device mixed this while the game stalled
    const uint64_t frames = target - timeline.frames;
    timeline.frames = target;
    MoveVoicesOn(frames);
}

// On the device's thread, which may be a sound server's real-time one: it
// takes from the queue without waiting for the game's thread.
void PlayQueuedSound(float* stereoOut, int frames) {
    SoundQueue& queue = table_.queue;
    int taken = queue.Take(stereoOut, frames);
    if (queue.Waiting()) {
        std::fill_n(stereoOut, 2 * frames, 0.0f);
        return;
    }
    if (taken == frames) return;
    // The game is late: mix on for it. The voices are the game's while it
    // mixes; then it is about to push, and the rest goes silent rather than
    // keep the device waiting.
    std::unique_lock<std::mutex> lock(table_.mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        std::fill_n(stereoOut + 2 * taken, 2 * (frames - taken), 0.0f);
        table_.silencedFrames += static_cast<uint64_t>(frames - taken);
        return;
    }
    taken += queue.Take(stereoOut + 2 * taken, frames - taken);  // pushed just now
    const int missing = frames - taken;
    if (missing == 0) return;
    MixVoices(stereoOut + 2 * taken, missing, kMixRate);
    table_.timeline.frames += static_cast<uint64_t>(missing);
    table_.deviceMixedFrames += static_cast<uint64_t>(missing);
}

void RestartSoundQueue() {
    Lock lock(table_.mutex);
    table_.queue.Restart();
}

void SetSoundSink(SoundSink sink) {
    Lock lock(table_.mutex);
    table_.sink = std::move(sink);
}

SoundDelivery SoundDeliveryFigures() {
    Lock lock(table_.mutex);
    return {static_cast<long long>(table_.deviceMixedFrames), static_cast<long long>(table_.queue.Dropped()),
            static_cast<long long>(table_.silencedFrames.load())};
}

void ResetSounds() {
    StopBackgroundWork();  // a decoding still running would take the lock
    Lock lock(table_.mutex);
    for (SoundSlot& slot : table_.slots) FreeSlot(slot);  // generations stay: old handles stay invalid
    table_.loadMode = SOUND_LOAD_DECODED;
    table_.timeline = Timeline{};
    table_.queue.Reset();
    table_.sink = nullptr;
    table_.deviceMixedFrames = 0;
    table_.silencedFrames = 0;
    table_.limiter = PeakLimiter{};
    table_.decodeAhead = false;
    table_.queueForTests = false;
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
