// Sound handles in a headless run: loading in both modes, playback over the
// virtual clock, duplicates, many voices, bad handles and bad files, loading
// in the background, and streamed music mixing like decoded audio.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/background_work.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/sound_capture.h"
#include "platform/sound_internal.h"
#include "platform/sound_mixer.h"

namespace fs = std::filesystem;

namespace {

void AppendPages(ogg_stream_state& stream, std::vector<uint8_t>& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

// A 440 Hz tone of the given length, as an Ogg Vorbis file.
std::vector<uint8_t> EncodeTone(int milliseconds, int rate, int channels) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    AppendPages(stream, out, true);

    const int frames = milliseconds * rate / 1000;
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) buffer[c][i] = 0.4f * std::sin(6.2831853f * 440.0f * i / rate);
    }
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            AppendPages(stream, out, false);
        }
    }
    AppendPages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// A file of tests/fixtures.
std::vector<uint8_t> FixtureBytes(const std::string& name) {
    std::ifstream file(std::string(OSTERWYN_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The same file with another sample rate in its identification header (the
// first page), the page checksum made right again.
std::vector<uint8_t> WithRate(std::vector<uint8_t> bytes, uint32_t rate) {
    const size_t rateAt = 27 + bytes[26] + 12;  // after the lacing values: type, "vorbis", version, channels
    for (int i = 0; i < 4; ++i) bytes[rateAt + i] = static_cast<uint8_t>(rate >> (8 * i));
    ogg_page page{};
    page.header = bytes.data();
    page.header_len = static_cast<long>(27 + bytes[26]);
    page.body = bytes.data() + page.header_len;
    page.body_len = 0;
    for (int i = 0; i < bytes[26]; ++i) page.body_len += bytes[27 + i];
    ogg_page_checksum_set(&page);
    return bytes;
}

struct ToneFile {
    const char* name;
    int milliseconds;
    int rate;
    int channels;
};

// Effects are short; music is long enough to be streamed.
const ToneFile kTones[] = {
    {"tone.ogg", 300, 44100, 2},
    {"low.ogg", 300, 22050, 1},
    {"music.ogg", 1500, 44100, 2},
    {"music22.ogg", 1500, 22050, 1},
};
const ToneFile& kMusicTones = kTones[2];

const std::vector<uint8_t>& ToneBytes(const ToneFile& tone) {
    static std::map<std::string, std::vector<uint8_t>> cache;
    auto& bytes = cache[tone.name];
    if (bytes.empty()) bytes = EncodeTone(tone.milliseconds, tone.rate, tone.channels);
    return bytes;
}

struct LoadCase {
    const char* label;
    const char* file;
    int mode;
    int milliseconds;
};

const LoadCase kLoadCases[] = {
    {"effect decoded", "tone.ogg", SOUND_LOAD_DECODED, 300},
    {"effect asked compressed", "tone.ogg", SOUND_LOAD_COMPRESSED, 300},
    {"22 kHz mono effect", "low.ogg", SOUND_LOAD_DECODED, 300},
    {"music streamed", "music.ogg", SOUND_LOAD_COMPRESSED, 1500},
    {"22 kHz mono music streamed", "music22.ogg", SOUND_LOAD_COMPRESSED, 1500},
};

// Plays a case's sound once to its end, then looped, over the virtual clock.
void PlayOnTheClock(const LoadCase& c, bool capturing) {
    SCOPED_TRACE(std::string(c.label) + (capturing ? ", captured" : ""));
    SetSoundLoadMode(c.mode);
    const int sound = LoadSound((std::string("data\\sound\\se\\") + c.file).c_str());
    ASSERT_GT(sound, 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);

    ASSERT_EQ(PlaySound(sound, PLAY_BACKGROUND, 1), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    int elapsed = 0;
    for (; elapsed + 17 < c.milliseconds; elapsed += 17) SleepMilliseconds(17);  // frame-sized steps
    SleepMilliseconds(c.milliseconds - 1 - elapsed);
    EXPECT_EQ(IsSoundPlaying(sound), 1) << "1 ms before the end";
    SleepMilliseconds(1);
    EXPECT_EQ(IsSoundPlaying(sound), 0) << "at the end";

    PlaySound(sound, PLAY_LOOP, 1);
    SleepMilliseconds(1000);
    EXPECT_EQ(IsSoundPlaying(sound), 1) << "a loop keeps playing";
    EXPECT_EQ(StopSound(sound), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    DeleteSound(sound);
}

// Returns once every task given to the background worker so far has run.
void WaitForBackgroundWork() {
    std::promise<void> reached;
    RunInBackground([&reached] { reached.set_value(); });
    reached.get_future().wait();
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("osterwyn_sound_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "data" / "sound" / "se");
        fs::current_path(folder_);
        for (const ToneFile& tone : kTones) WriteSoundFile(tone.name, ToneBytes(tone));
        ResetPlatformForTests(HeadlessConfig{});
    }

    void TearDown() override {
        ResetSounds();
        fs::current_path(home_);
        fs::remove_all(folder_);
    }

    void WriteSoundFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(folder_ / "data" / "sound" / "se" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static int Load(const std::string& name, int mode) {
        SetSoundLoadMode(mode);
        return LoadSound(("data\\sound\\se\\" + name).c_str());
    }

    fs::path home_;
    fs::path folder_;
};

TEST_F(SoundTest, PlaybackFollowsTheVirtualClock) {
    // The same with every voice mixed into a capture as with voices only moved on.
    for (const bool capturing : {false, true}) {
        SetSoundSink(capturing ? SoundSink([](const float*, int) {}) : SoundSink());
        for (const LoadCase& c : kLoadCases) PlayOnTheClock(c, capturing);
    }
}

TEST_F(SoundTest, TheClockIsMixedSampleForSampleIntoACapture) {
    std::vector<std::vector<float>> runs(2);
    for (std::vector<float>& heard : runs) {
        ResetPlatformForTests(HeadlessConfig{});
        SetSoundSink(
            [&heard](const float* stereo, int frames) { heard.insert(heard.end(), stereo, stereo + 2 * frames); });
        const int tone = Load("tone.ogg", SOUND_LOAD_DECODED);
        SleepMilliseconds(10);
        PlaySound(tone, PLAY_BACKGROUND, 1);
        for (int frame = 0; frame < 20; ++frame) SleepMilliseconds(17);
        EXPECT_EQ(NowMilliseconds(), 350);
    }
    EXPECT_EQ(runs[0], runs[1]) << "the same run, the same samples";
    const std::vector<float>& heard = runs[0];
    ASSERT_EQ(heard.size(), 2u * 350 * 441 / 10) << "every frame of the clock, from its 0";
    const auto first = std::find_if(heard.begin(), heard.end(), [](float sample) { return sample != 0.0f; });
    EXPECT_EQ((first - heard.begin()) / 2, 441 + PeakLimiter::kDelayFrames)
        << "the tone starts at the clock's 10 ms, and leaves the limiter after its delay";
}

// The clock read just after a sleep may be a little short of where the sleep
// took the sound; that time is not mixed again. A clock set back further
// counts on from there.
TEST_F(SoundTest, AClockJustShortOfASleepsEndMixesNoTimeTwice) {
    int heard = 0;
    SetSoundSink([&heard](const float*, int frames) { heard += frames; });
    for (const int clockMs : {17, 16, 34, 33, 33, 51}) FollowSoundClock(clockMs);
    EXPECT_EQ(heard, 51 * 441 / 10);
    for (const int clockMs : {5000, 100, 117}) FollowSoundClock(clockMs);
    EXPECT_EQ(heard, (5000 + 17) * 441 / 10);
}

// A volume set during a frame is heard from the clock's time of that frame
// on: at once, in the very samples the device takes next.
TEST_F(SoundTest, AVolumeChangeIsHeardFromTheFramesClockOn) {
    std::vector<float> heard[2];
    for (int changed = 0; changed < 2; ++changed) {
        ResetPlatformForTests(HeadlessConfig{});
        SetSoundSink([&heard, changed](const float* stereo, int frames) {
            heard[changed].insert(heard[changed].end(), stereo, stereo + 2 * frames);
        });
        const int music = Load("music.ogg", SOUND_LOAD_COMPRESSED);
        SetSoundVolume(200, music);
        PlaySound(music, PLAY_LOOP, 1);
        SleepMilliseconds(100);
        if (changed == 1) SetSoundVolume(150, music);
        SleepMilliseconds(100);
    }
    const auto differ = std::mismatch(heard[0].begin(), heard[0].end(), heard[1].begin());
    EXPECT_EQ((differ.first - heard[0].begin()) / 2, 4410 + PeakLimiter::kDelayFrames);
}

// The device takes what the clock mixed; when the game is late, the device
// mixes on by itself, and the clock then mixes only the time it has not.
TEST_F(SoundTest, TheDeviceTakesTheClocksMixAndMixesOnlyWhenTheGameIsLate) {
    std::vector<float> reference;  // the same run, every frame mixed by the clock
    SetSoundSink([&reference](const float* stereo, int frames) {
        reference.insert(reference.end(), stereo, stereo + 2 * frames);
    });
    const int music = Load("music.ogg", SOUND_LOAD_COMPRESSED);
    PlaySound(music, PLAY_LOOP, 1);
    for (int frame = 0; frame < 4; ++frame) SleepMilliseconds(17);

    ResetPlatformForTests(HeadlessConfig{});
    QueueSoundsAsForADevice(true);
    const int played = Load("music.ogg", SOUND_LOAD_COMPRESSED);
    PlaySound(played, PLAY_LOOP, 1);
    std::vector<float> device(2 * 1024);
    PlayQueuedSound(device.data(), 1024);
    EXPECT_TRUE(std::all_of(device.begin(), device.end(), [](float s) { return s == 0.0f; }))
        << "nothing yet: it waits for its lead";
    for (int frame = 0; frame < 3; ++frame) SleepMilliseconds(17);  // 2249 frames
    std::vector<float> heard;
    for (const int block : {1024, 1024, 701}) {  // 500 more than the clock has mixed
        PlayQueuedSound(device.data(), block);
        heard.insert(heard.end(), device.begin(), device.begin() + 2 * block);
    }
    EXPECT_EQ(SoundDeliveryFigures().mixedByDevice, 500);
    SleepMilliseconds(17);  // the clock at 68 ms: 2998 frames, of which 249 are left to mix
    PlayQueuedSound(device.data(), 249);
    heard.insert(heard.end(), device.begin(), device.begin() + 2 * 249);
    ASSERT_EQ(heard.size(), reference.size());
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], reference[i]) << "sample " << i;
    EXPECT_EQ(SoundDeliveryFigures().dropped, 0);
}

TEST_F(SoundTest, ResumesWhereStoppedAndRestartsFromTheStart) {
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.label);
        const int sound = Load(c.file, c.mode);
        PlaySound(sound, PLAY_BACKGROUND, 1);
        SleepMilliseconds(200);
        StopSound(sound);
        SleepMilliseconds(1000);
        PlaySound(sound, PLAY_BACKGROUND, 0);
        SleepMilliseconds(c.milliseconds - 200 - 1);
        EXPECT_EQ(IsSoundPlaying(sound), 1);
        SleepMilliseconds(1);
        EXPECT_EQ(IsSoundPlaying(sound), 0) << "resumed at 200 ms";

        PlaySound(sound, PLAY_BACKGROUND, 1);
        SleepMilliseconds(200);
        PlaySound(sound, PLAY_BACKGROUND, 1);  // playing again from the start
        SleepMilliseconds(c.milliseconds - 1);
        EXPECT_EQ(IsSoundPlaying(sound), 1);
        SleepMilliseconds(1);
        EXPECT_EQ(IsSoundPlaying(sound), 0);
        DeleteSound(sound);
    }
}

TEST_F(SoundTest, DuplicatesShareDataAndPlayOnTheirOwn) {
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.label);
        const int original = Load(c.file, c.mode);
        const int copy = DuplicateSound(original);
        ASSERT_GT(copy, 0);
        EXPECT_NE(copy, original);
        EXPECT_TRUE(SoundsShareData(original, copy));

        const int half = c.milliseconds / 2;
        PlaySound(original, PLAY_BACKGROUND, 1);
        EXPECT_EQ(IsSoundPlaying(copy), 0);
        SleepMilliseconds(half);
        PlaySound(copy, PLAY_BACKGROUND, 1);
        SleepMilliseconds(half);
        EXPECT_EQ(IsSoundPlaying(original), 0);
        EXPECT_EQ(IsSoundPlaying(copy), 1);

        EXPECT_EQ(DeleteSound(original), 0);  // the copy keeps the data alive
        EXPECT_EQ(IsSoundPlaying(copy), 1);
        SleepMilliseconds(half);
        EXPECT_EQ(IsSoundPlaying(copy), 0);
        PlaySound(copy, PLAY_BACKGROUND, 1);
        EXPECT_EQ(IsSoundPlaying(copy), 1);
        DeleteSound(copy);
    }
}

TEST_F(SoundTest, ManyVoicesPlayAtOnceWithinFullScale) {
    constexpr int kVoices = 160;
    const int effect = Load("tone.ogg", SOUND_LOAD_DECODED);
    int voices[kVoices];
    for (int& voice : voices) {
        voice = DuplicateSound(effect);
        ASSERT_GT(voice, 0);
        PlaySound(voice, PLAY_BACKGROUND, 1);
    }
    SleepMilliseconds(100);
    for (const int voice : voices) EXPECT_EQ(IsSoundPlaying(voice), 1);

    // 160 tones in phase sum far past full scale; the limiter holds them.
    std::vector<float> mix(2 * 1024);
    RenderAudio(mix.data(), 1024, 44100);
    float peak = 0.0f;
    for (const float sample : mix) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.7f);
    EXPECT_LE(peak, PeakLimiter::kCeiling + 1e-6f);

    SleepMilliseconds(200);
    for (const int voice : voices) EXPECT_EQ(IsSoundPlaying(voice), 0);
}

TEST_F(SoundTest, InvalidHandlesAreRefusedEverywhere) {
    const int deleted = Load("tone.ogg", SOUND_LOAD_DECODED);
    ASSERT_EQ(DeleteSound(deleted), 0);
    const int reused = Load("tone.ogg", SOUND_LOAD_DECODED);  // may take the same slot
    ASSERT_GT(reused, 0);
    EXPECT_EQ(IsSoundPlaying(reused), 0);

    for (const int handle : {0, -1, 12345, deleted}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(IsSoundPlaying(handle), -1);
        EXPECT_EQ(PlaySound(handle, PLAY_BACKGROUND, 1), -1);
        EXPECT_EQ(StopSound(handle), -1);
        EXPECT_EQ(SetSoundVolume(128, handle), -1);
        EXPECT_EQ(DuplicateSound(handle), -1);
        EXPECT_EQ(DeleteSound(handle), -1);
    }
    EXPECT_EQ(IsSoundPlaying(reused), 0);
}

TEST_F(SoundTest, BadFilesGiveAnInvalidHandleAndOneLine) {
    const std::vector<uint8_t>& good = ToneBytes(kTones[0]);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3));
    std::vector<uint8_t> corrupted = good;
    corrupted[corrupted.size() / 2] ^= 0x5A;
    const std::string text = "not a sound";
    const std::pair<const char*, std::vector<uint8_t>> files[] = {
        {"truncated.ogg", truncated},
        {"corrupted.ogg", corrupted},
        {"empty.ogg", {}},
        {"text.ogg", {text.begin(), text.end()}},
    };
    for (const auto& [name, bytes] : files) WriteSoundFile(name, bytes);

    for (const int mode : {SOUND_LOAD_DECODED, SOUND_LOAD_COMPRESSED}) {
        for (const char* name : {"missing.ogg", "truncated.ogg", "corrupted.ogg", "empty.ogg", "text.ogg"}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(mode));
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(Load(name, mode), -1);
            const std::string message = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(message.find(name), std::string::npos) << message;
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        }
    }
}

TEST_F(SoundTest, BackgroundLoadsHandOutHandlesAtOnce) {
    WriteSoundFile("broken.ogg", {'O', 'g', 'g', 'S'});
    SetAsyncLoading(1);
    const int effect = Load("tone.ogg", SOUND_LOAD_DECODED);
    const int music = Load("music.ogg", SOUND_LOAD_COMPRESSED);
    const int broken = Load("broken.ogg", SOUND_LOAD_DECODED);
    const int dropped = Load("tone.ogg", SOUND_LOAD_DECODED);
    SetAsyncLoading(0);

    for (const int sound : {effect, music, broken, dropped}) {
        ASSERT_GT(sound, 0);
        EXPECT_EQ(IsSoundPlaying(sound), 0);
    }
    EXPECT_EQ(PlaySound(effect, PLAY_BACKGROUND, 1), -1);
    EXPECT_EQ(IsSoundPlaying(effect), 0) << "playing before the data is in does nothing";
    EXPECT_EQ(DeleteSound(dropped), 0);

    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 10 && PendingLoads() > 0; ++frame) FlipScreen();
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(PendingLoads(), 0);

    for (const int sound : {effect, music}) {
        EXPECT_EQ(PlaySound(sound, PLAY_BACKGROUND, 1), 0);
        EXPECT_EQ(IsSoundPlaying(sound), 1);
    }
    EXPECT_TRUE(SoundIsStreamed(music));
    EXPECT_EQ(IsSoundPlaying(broken), -1);
    EXPECT_EQ(IsSoundPlaying(dropped), -1) << "a load finishing late does not bring a deleted handle back";
}

// Music decodes chunk by chunk while it plays; what it sends to the mix must
// be what the whole decoded file would, across chunk seams and loop seams.
TEST_F(SoundTest, StreamedSoundMixesLikeDecoded) {
    constexpr int kBlock = 1000;
    constexpr int kBlocks = 200;  // three passes of the loop
    for (const ToneFile* tone = &kMusicTones; tone != std::end(kTones); ++tone) {
        SCOPED_TRACE(tone->name);
        std::vector<float> heard[2];
        const int modes[2] = {SOUND_LOAD_DECODED, SOUND_LOAD_COMPRESSED};
        for (int m = 0; m < 2; ++m) {
            ResetSounds();  // a limiter of its own, with nothing of the other run in its delay
            const int sound = Load(tone->name, modes[m]);
            EXPECT_EQ(SoundIsStreamed(sound), modes[m] == SOUND_LOAD_COMPRESSED);
            PlaySound(sound, PLAY_LOOP, 1);
            heard[m].resize(2 * kBlock * kBlocks);
            for (int block = 0; block < kBlocks; ++block) RenderAudio(&heard[m][2 * kBlock * block], kBlock, 44100);
            EXPECT_EQ(IsSoundPlaying(sound), 1);
            DeleteSound(sound);
        }
        float loudest = 0.0f;
        for (size_t i = 0; i < heard[0].size(); ++i) {
            ASSERT_NEAR(heard[0][i], heard[1][i], 1e-5f) << "sample " << i;
            loudest = std::max(loudest, std::fabs(heard[0][i]));
        }
        EXPECT_GT(loudest, 0.3f);
    }
}

TEST_F(SoundTest, ShortSoundsAreDecodedEvenWhenAskedToStream) {
    EXPECT_FALSE(SoundIsStreamed(Load("tone.ogg", SOUND_LOAD_COMPRESSED)));
}

TEST_F(SoundTest, MixedVoicesEndAtTheirLength) {
    constexpr int kTenMs = 441;
    std::vector<float> mix(2 * kTenMs);
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.label);
        const int sound = Load(c.file, c.mode);
        PlaySound(sound, PLAY_BACKGROUND, 1);
        for (int block = 0; block < c.milliseconds / 10 - 10; ++block) RenderAudio(mix.data(), kTenMs, 44100);
        EXPECT_EQ(IsSoundPlaying(sound), 1) << "mixed up to 100 ms before the end";
        for (int block = 0; block < 20; ++block) RenderAudio(mix.data(), kTenMs, 44100);
        EXPECT_EQ(IsSoundPlaying(sound), 0) << "mixed up to 100 ms after the end";
        DeleteSound(sound);
    }
}

// Rates beyond 1000..384000 Hz (one beyond the range of an int) and layouts
// other than mono and stereo cannot be mixed: refused at load, by name.
TEST_F(SoundTest, UnmixableRatesAndLayoutsAreRefusedByName) {
    WriteSoundFile("huge-rate.ogg", FixtureBytes("huge-rate.ogg"));
    WriteSoundFile("three-channels.ogg", EncodeTone(300, 44100, 3));
    const std::vector<uint8_t>& tone = ToneBytes(kTones[0]);
    ASSERT_EQ(tone[27], 30) << "the first packet is the 30-byte identification header";
    const uint32_t rates[] = {999, 1000, 384000, 384001};
    for (const uint32_t rate : rates) WriteSoundFile("rate" + std::to_string(rate) + ".ogg", WithRate(tone, rate));
    struct Case {
        std::string name;
        const char* reason;  // nullptr: played
    } cases[] = {
        {"huge-rate.ogg", "sample rate"},      {"three-channels.ogg", "3 channels"},
        {"rate999.ogg", "sample rate 999 Hz"}, {"rate1000.ogg", nullptr},
        {"rate384000.ogg", nullptr},           {"rate384001.ogg", "sample rate 384001 Hz"},
    };
    for (const int mode : {SOUND_LOAD_DECODED, SOUND_LOAD_COMPRESSED}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " mode " + std::to_string(mode));
            ::testing::internal::CaptureStderr();
            const int sound = Load(c.name, mode);
            const std::string message = ::testing::internal::GetCapturedStderr();
            if (!c.reason) {
                EXPECT_GT(sound, 0) << message;
                continue;
            }
            EXPECT_EQ(sound, -1);
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        }
    }
}

// One byte of one of our tracks changed, checksums made right again: its
// pages and headers are whole, so it loads either way; decoding it (whole,
// at its first mix, or as streamed music looping) made libvorbis divide by
// zero. The voice stops, the file is named once, later plays are refused,
// and other music plays on.
TEST_F(SoundTest, DamagedSoundStopsOnceAndOtherMusicPlaysOn) {
    WriteSoundFile("crafted-residue.ogg", FixtureBytes("crafted-residue.ogg"));
    for (const int mode : {SOUND_LOAD_DECODED, SOUND_LOAD_COMPRESSED}) {
        SCOPED_TRACE(mode);
        const int damaged = Load("crafted-residue.ogg", mode);
        ASSERT_GT(damaged, 0);
        ASSERT_EQ(SoundIsStreamed(damaged), mode == SOUND_LOAD_COMPRESSED);
        const int music = Load(kMusicTones.name, SOUND_LOAD_COMPRESSED);

        constexpr int kBlock = 1024;
        std::vector<float> mix(2 * kBlock);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(PlaySound(damaged, PLAY_LOOP, 1), 0);
        EXPECT_EQ(PlaySound(music, PLAY_LOOP, 1), 0);
        for (int round = 0; round < 3; ++round) {
            for (int block = 0; block < 100; ++block) RenderAudio(mix.data(), kBlock, 44100);  // loops many times
            EXPECT_EQ(IsSoundPlaying(damaged), 0);
            EXPECT_EQ(IsSoundPlaying(music), 1);
            EXPECT_EQ(PlaySound(damaged, PLAY_LOOP, 1), -1) << "asked again, as a battle does while it is silent";
        }
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("crafted-residue.ogg"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_GT(*std::max_element(mix.begin(), mix.end()), 0.1f) << "the other music is heard";
        DeleteSound(damaged);
        DeleteSound(music);
    }
}

// Loading only checks an effect; a headless run holds its file until
// something mixes it, then its samples at 16 bits.
TEST_F(SoundTest, EffectsHoldTheirFileUntilMixed) {
    for (const ToneFile* tone = kTones; tone != &kMusicTones; ++tone) {
        SCOPED_TRACE(tone->name);
        const size_t before = SoundBytes();
        const int sound = Load(tone->name, SOUND_LOAD_DECODED);
        EXPECT_EQ(SoundBytes() - before, ToneBytes(*tone).size());
        PlaySound(sound, PLAY_BACKGROUND, 1);
        std::vector<float> mix(2 * 441);
        RenderAudio(mix.data(), 441, 44100);
        const size_t frames = size_t(tone->milliseconds) * tone->rate / 1000;
        EXPECT_EQ(SoundBytes() - before, frames * tone->channels * sizeof(int16_t));
        DeleteSound(sound);
    }
}

// With a device, effects are decoded in the background from their load on.
// One played before its samples are in streams its file meanwhile: what the
// mix hears is the same, whenever the samples arrive.
TEST_F(SoundTest, EffectPlayedBeforeItsSamplesAreInIsHeardWhole) {
    constexpr int kBlock = 441;       // 10 ms
    constexpr int kReplayBlock = 35;  // after the 300 ms tone's end
    constexpr int kBlocks = 60;
    for (const ToneFile* tone = kTones; tone != &kMusicTones; ++tone) {
        SCOPED_TRACE(tone->name);
        const size_t samplesBytes = size_t(tone->milliseconds) * tone->rate / 1000 * tone->channels * sizeof(int16_t);
        std::vector<float> heard[2];
        for (int ahead = 0; ahead < 2; ++ahead) {
            ResetSounds();  // a limiter of its own, with nothing of the other run in its delay
            DecodeSoundsAhead(ahead == 1);
            std::promise<void> release;
            RunInBackground([held = release.get_future().share()] { held.wait(); });  // keeps the samples out
            const int sound = Load(tone->name, SOUND_LOAD_DECODED);
            PlaySound(sound, PLAY_BACKGROUND, 1);
            heard[ahead].resize(2 * kBlock * kBlocks);
            for (int block = 0; block < kBlocks; ++block) {
                if (block == 10) release.set_value();  // the samples arrive mid-play
                if (block == kReplayBlock) {
                    EXPECT_EQ(IsSoundPlaying(sound), 0);
                    WaitForBackgroundWork();
                    EXPECT_EQ(SoundBytes(), samplesBytes) << "decoded, the file let go";
                    PlaySound(sound, PLAY_BACKGROUND, 1);
                }
                RenderAudio(&heard[ahead][2 * kBlock * block], kBlock, 44100);
            }
            DeleteSound(sound);
        }
        float loudest = 0.0f;
        for (size_t i = 0; i < heard[0].size(); ++i) {
            ASSERT_EQ(heard[0][i], heard[1][i]) << "sample " << i;
            loudest = std::max(loudest, std::fabs(heard[0][i]));
        }
        EXPECT_GT(loudest, 0.3f);
    }
}

}  // namespace
