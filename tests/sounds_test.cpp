// The generated sounds in the data archive: every file the loader asks for is
// there, decodes as Ogg Vorbis, has a length that fits its use, and never
// clips; the music loops without a click.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive.h"

namespace {

// Stage music plays through a whole battle, the death track only over the death screen.
enum class Kind { Music, StageMusic, DeathMusic, Effect, Silence };

// The path is the name looked up in the archive; the kind picks the length and level limits the
// sound is held to.
struct SoundFile {
    const char* path;
    Kind kind;
};

// Every sound of the loading screen and of musicTrack / soundEffect.
const SoundFile kSoundFiles[] = {
    {"data\\LoadScreen\\LS_se00.ogg", Kind::Effect},
    {"data\\LoadScreen\\LS_se01.ogg", Kind::Effect},
    {"data\\sound\\bgm\\null.ogg", Kind::Silence},
    {"data\\sound\\bgm\\bgm01.ogg", Kind::Music},
    {"data\\sound\\bgm\\bgm02.ogg", Kind::Music},
    {"data\\sound\\bgm\\bgm03.ogg", Kind::Music},
    {"data\\sound\\bgm\\bgm04.ogg", Kind::StageMusic},
    {"data\\sound\\bgm\\bgm05.ogg", Kind::StageMusic},
    {"data\\sound\\bgm\\bgm06.ogg", Kind::StageMusic},
    {"data\\sound\\bgm\\bgm07.ogg", Kind::StageMusic},
    {"data\\sound\\bgm\\bgm08.ogg", Kind::StageMusic},
    {"data\\sound\\bgm\\bgm09.ogg", Kind::StageMusic},
    {"data\\sound\\bgm\\bgm10.ogg", Kind::DeathMusic},
    {"data\\sound\\se\\ene\\bow0.ogg", Kind::Effect},
    {"data\\sound\\se\\mem\\hit.ogg", Kind::Effect},
    {"data\\sound\\se\\mem\\go.ogg", Kind::Effect},
    {"data\\sound\\se\\mem\\back.ogg", Kind::Effect},
    {"data\\sound\\se\\mem\\glass.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\reload.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\dam.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\equip.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\enpty.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\heartbeat.ogg", Kind::Effect},
    {"data\\sound\\se\\mem\\LShit.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\Get_A.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\Get_S.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\Get_H.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\bite.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\bow.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\gass.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\bow2.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\swing.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\wet.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\wip.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\rocket.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\hitat.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\wip2.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\wip3.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\needle.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\swing2.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\hil.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\hil2.ogg", Kind::Effect},
    {"data\\sound\\se\\ene\\saw.ogg", Kind::Effect},
    {"data\\sound\\se\\mem\\reglass.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\00.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\01.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\02.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\03.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\04.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\05.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\06.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\07.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\08.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\09.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\10.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\11.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\12.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\13.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\14.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\15.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\16.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\17.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\18.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\19.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\20.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\21.ogg", Kind::Effect},
    {"data\\sound\\se\\pc\\gunshot\\xpl.ogg", Kind::Effect},
};

// A decoded sound. The defaults describe an empty one, for which the derived values below are 0
// instead of a division by zero.
struct Pcm {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved

    // A frame is one sample per channel: 88200 stereo samples are 44100 frames, which is one
    // second at a rate of 44100.
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0.0; }
    // Loudest absolute sample over all channels, so a negative swing counts as much as a positive
    // one; 0 for an empty sound.
    float Peak() const {
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    // Does no range check: the caller keeps frame below Frames() and channel below channels. In
    // stereo, frame 10 of channel 1 is sample 21.
    float At(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// Read position over bytes it does not own; the vector must outlive the reader. pos never passes
// the end of the vector.
struct MemoryReader {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
};

// Stands in for fread, as vorbisfile expects: returns whole items, not bytes, and 0 at the end.
// With 10 bytes left, a request for 4096 items of size 1 copies 10 and returns 10, and the next
// call returns 0.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    // The subtraction cannot wrap below zero, because pos only ever grows by an n capped here.
    const size_t n = std::min(size * count, reader->bytes.size() - reader->pos);
    std::memcpy(out, reader->bytes.data() + reader->pos, n);
    reader->pos += n;
    return size ? n / size : 0;
}

// Decoded float samples; nullopt if the bytes are not a playable Vorbis stream.
std::optional<Pcm> Decode(const std::vector<uint8_t>& bytes) {
    MemoryReader reader{bytes};
    // Without a seek callback vorbisfile treats the source as unseekable and reads it front to
    // back. Without a close callback ov_clear leaves the reader alone, which is a local here.
    const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};  // streamed, like the game's decoder
    OggVorbis_File file;
    // A failed open needs no ov_clear; from here on, each way out has to call it.
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
    Pcm pcm;
    pcm.channels = ov_info(&file, -1)->channels;
    pcm.rate = ov_info(&file, -1)->rate;
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        // Returns the number of frames decoded, which may be well under the 4096 asked for, so
        // only 0 means the end. The sample buffers belong to vorbisfile and hold only until the
        // next call.
        const long n = ov_read_float(&file, &channels, 4096, &section);
        // A negative result includes a gap in the data, which a player could skip over. Here it
        // fails the whole file, so a damaged sound cannot pass as a slightly shorter one.
        if (n < 0) {
            ov_clear(&file);
            return std::nullopt;
        }
        if (n == 0) break;
        // Vorbis delivers one array per channel; this interleaves them into the order At()
        // indexes.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(channels[c][i]);
    }
    ov_clear(&file);
    return pcm;
}

// Opens the archive once for the whole suite and shares it between the tests, which only read from
// it.
class SoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves archive_ null, which SetUp takes as the sign to skip instead of fail.
        if (!std::filesystem::exists(OSTERWYN_TEST_DATA)) return;
        archive_ = new ArchiveReader;
        archive_->Open(OSTERWYN_TEST_DATA, OSTERWYN_ARCHIVE_KEY);
    }
    static void TearDownTestSuite() {
        delete archive_;
        archive_ = nullptr;
    }
    // Tells two cases apart: no archive file skips the test, while a file that is there but did
    // not open fails it. Either way the test body does not run, so Load can rely on an open
    // archive.
    void SetUp() override {
        if (archive_ == nullptr) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        ASSERT_TRUE(archive_->IsOpen());
    }

    // A path the archive lacks and bytes that do not decode both give nullopt, so callers cannot
    // tell which it was.
    static std::optional<Pcm> Load(const char* path) {
        const std::optional<std::vector<uint8_t>> bytes = archive_->Read(path);
        if (!bytes) return std::nullopt;
        return Decode(*bytes);
    }

    static ArchiveReader* archive_;
};

ArchiveReader* SoundsTest::archive_ = nullptr;

TEST_F(SoundsTest, EverySoundDecodesWithALengthAndLevelFitForItsUse) {
    for (const SoundFile& file : kSoundFiles) {
        // Adds the path to any failure message below, since the checks themselves do not name the
        // file.
        SCOPED_TRACE(file.path);
        const std::optional<Pcm> pcm = Load(file.path);
        // Ends the test at the first file that fails to load, as nothing can be measured on it.
        // The EXPECT checks further down let the loop go on to the remaining files.
        ASSERT_TRUE(pcm.has_value()) << "missing or not Ogg Vorbis";
        EXPECT_EQ(pcm->rate, 44100);
        EXPECT_GE(pcm->channels, 1);
        EXPECT_GT(pcm->Frames(), 0u);
        const float peak = pcm->Peak();
        // Decoded floats are not clamped, so a lossy file that overshoots full scale shows up here
        // as a peak above 1.0.
        EXPECT_LT(peak, 0.99f) << "clips at full volume";
        switch (file.kind) {
            case Kind::Music:
                EXPECT_GE(pcm->Seconds(), 45.0);
                EXPECT_GT(peak, 0.5f);
                break;
            case Kind::StageMusic:
                EXPECT_GE(pcm->Seconds(), 60.0);
                EXPECT_GT(peak, 0.5f);
                break;
            case Kind::DeathMusic:
                EXPECT_GE(pcm->Seconds(), 15.0);
                // The upper limit meets the lower limit of ordinary music, so the two length
                // ranges do not overlap.
                EXPECT_LT(pcm->Seconds(), 45.0);
                EXPECT_GT(peak, 0.5f);
                break;
            case Kind::Effect:
                EXPECT_LT(pcm->Seconds(), 3.0);
                // Quiet cues sit lower, but nothing should be close to inaudible.
                EXPECT_GT(peak, 0.3f);
                break;
            case Kind::Silence:
                // The check for more than 0 frames above still applies, so a placeholder has to be
                // a real, very short stream.
                EXPECT_LT(pcm->Seconds(), 1.0);
                EXPECT_LT(peak, 0.001f) << "placeholders must silence the previous track";
                break;
        }
    }
}

// The game loops a track end to start: the step across the seam must look
// like any other step near it, not a jump.
TEST_F(SoundsTest, MusicLoopsWithoutAClickAtTheSeam) {
    for (const SoundFile& file : kSoundFiles) {
        if (file.kind != Kind::Music && file.kind != Kind::StageMusic && file.kind != Kind::DeathMusic) continue;
        SCOPED_TRACE(file.path);
        const std::optional<Pcm> pcm = Load(file.path);
        ASSERT_TRUE(pcm.has_value());
        const size_t frames = pcm->Frames();
        // The loop below reads 256 frames at each end; this keeps the two stretches apart and the
        // unsigned index frames - 2 - i from wrapping.
        ASSERT_GT(frames, 1024u);
        // Channels are judged separately, because a click may sit in just one of them.
        for (int c = 0; c < pcm->channels; ++c) {
            float largestNearbyStep = 0.0f;
            // i runs from 0 to 254: 255 steps forward from the first frame and 255 back from the
            // last, keeping the largest of them all.
            for (size_t i = 0; i + 1 < 256; ++i) {
                largestNearbyStep = std::max(largestNearbyStep, std::fabs(pcm->At(i + 1, c) - pcm->At(i, c)));
                largestNearbyStep =
                    std::max(largestNearbyStep, std::fabs(pcm->At(frames - 1 - i, c) - pcm->At(frames - 2 - i, c)));
            }
            // Played in a loop, the first frame follows directly after the last one.
            const float seam = std::fabs(pcm->At(0, c) - pcm->At(frames - 1, c));
            // The limit scales with how lively the track is at its ends: a largest step of 0.03
            // allows a seam of 0.07. The constant 0.01 matters for tracks that are almost silent
            // there, where twice the nearby step would be close to 0 and a tiny, harmless
            // difference would fail.
            EXPECT_LE(seam, 2.0f * largestNearbyStep + 0.01f) << "channel " << c;
        }
    }
}

}  // namespace
