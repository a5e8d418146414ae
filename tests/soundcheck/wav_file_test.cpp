/*
 * Round-trips sounds through WriteWav and ReadWav, then feeds ReadWav files that were cut short or
 * altered byte by byte. Each test works in its own TestFolder and starts from a file that WriteWav
 * produced, so the damaged variants differ from a good file only where the test changed them.
 * Refusals are checked by return value and by the exact error text, which begins with the path.
 */
#include "wav_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "signals.h"

namespace {

using namespace soundcheck_test;
using soundcheck::ReadWav;
using soundcheck::SampleFormat;
using soundcheck::WriteWav;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, not an error.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement,
// which flushes and closes it, so a ReadWav straight after sees the whole content.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SoundcheckWav, WritesAndReadsBothSampleFormats) {
    const auto folder = TestFolder("wav_formats");
    struct FormatCase {
        SampleFormat format;
        int channels;
        // Largest error allowed per sample: floats must come back exactly, 16-bit samples within
        // one step of 1/32768.
        float tolerance;
    };
    for (const FormatCase& c :
         {FormatCase{SampleFormat::kFloat32, 2, 0.0f}, FormatCase{SampleFormat::kPcm16, 2, 1 / 32768.0f},
          FormatCase{SampleFormat::kPcm16, 1, 1 / 32768.0f}}) {
        const Sound written = Sine(0.5, 440, -1, c.channels, 3);
        const std::string path = (folder / "sound.wav").string();
        std::string error;
        ASSERT_TRUE(WriteWav(path, written, c.format, error)) << error;
        Sound read;
        ASSERT_TRUE(ReadWav(path, read, error)) << error;
        EXPECT_EQ(read.rate, written.rate);
        EXPECT_EQ(read.channels, c.channels);
        ASSERT_EQ(read.samples.size(), written.samples.size());
        // ASSERT stops at the first sample that is off, instead of reporting thousands of them.
        for (size_t i = 0; i < read.samples.size(); ++i) ASSERT_NEAR(read.samples[i], written.samples[i], c.tolerance);
    }
}

// A writer killed before it could fix its header claims more data than there
// is: the frames on disk are read, the half frame at the end is not.
TEST(SoundcheckWav, ReadsWhatATruncatedFileHolds) {
    const auto folder = TestFolder("wav_truncated");
    const std::string path = (folder / "cut.wav").string();
    std::string error;
    ASSERT_TRUE(WriteWav(path, Sine(1, 440, -1), SampleFormat::kFloat32, error));
    const std::string whole = Bytes(path);
    // One second is 44100 frames of two 4-byte floats, 8 bytes a frame; what is left over is the
    // header.
    const size_t header = whole.size() - 44100 * 8;
    // Keeps 805 bytes of samples: 100 whole frames and 5 bytes of the next.
    WriteBytes(path, whole.substr(0, header + 100 * 8 + 5));
    Sound read;
    ASSERT_TRUE(ReadWav(path, read, error)) << error;
    EXPECT_EQ(read.Frames(), 100u);
}

TEST(SoundcheckWav, RefusesWhatItCannotMeasureWithAReason) {
    const auto folder = TestFolder("wav_bad");
    std::string error;
    ASSERT_TRUE(WriteWav((folder / "good.wav").string(), Sine(0.1, 440, -1), SampleFormat::kPcm16, error));
    const std::string good = Bytes(folder / "good.wav");
    Sound withNan = Sine(0.1, 440, -1);
    // Only the float format can carry a NaN to disk, hence a second source file beside the 16-bit
    // one.
    withNan.samples[7] = NAN;
    ASSERT_TRUE(WriteWav((folder / "nan.wav").string(), withNan, SampleFormat::kFloat32, error));
    const std::string floatWithNan = Bytes(folder / "nan.wav");
    // Overwrites in place, so the length and later offsets stay the same. In the standard header
    // offset 22 holds the channel count and offset 34 the bits per sample, both little-endian:
    // bytes 18 00 read as 24. Those strings are given an explicit length because a literal would
    // end at its zero byte.
    auto withField = [&](size_t at, std::string bytes) {
        return good.substr(0, at) + bytes + good.substr(at + bytes.size());
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"text", "not a sound at all", "is not a WAV file"},
        {"24-bit", withField(34, std::string("\x18\x00", 2)), "is neither 16-bit PCM nor 32-bit float"},
        {"six channels", withField(22, std::string("\x06\x00", 2)), "is neither mono nor stereo"},
        {"no data chunk", good.substr(0, 36), "has no data chunk"},
        {"short format chunk", good.substr(0, 24), "has a damaged format chunk"},
        {"not a number", floatWithNan, "holds samples that are not finite numbers"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / "bad.wav").string();
        WriteBytes(path, c.bytes);
        Sound read;
        EXPECT_FALSE(ReadWav(path, read, error)) << c.name;
        EXPECT_EQ(error, path + ": " + c.reason) << c.name;
    }
    Sound none;
    EXPECT_FALSE(ReadWav((folder / "missing.wav").string(), none, error));
    EXPECT_EQ(error, (folder / "missing.wav").string() + ": cannot be opened");
}

}  // namespace
