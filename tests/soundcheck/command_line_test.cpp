/*
 * Drives the whole command line in-process through RunCommand, with string streams in place of the
 * terminal, and checks status, output and error text. The fixture writes three small WAV files
 * with known levels and faults, so the expected figures can be worked out by hand. Most checks
 * look at the keys and the leading digits, leaving the last decimals free.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "signals.h"
#include "wav_file.h"

namespace {

using namespace soundcheck_test;
using soundcheck::RunCommand;

struct CommandRun {
    int status;
    std::string out, err;
};

CommandRun RunSoundcheck(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCommand(args, out, err, -1);
    return {status, out.str(), err.str()};
}

// The keys of `key value` lines, in order.
std::vector<std::string> Keys(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::string> keys;
    // A line without a space is kept whole, as find then returns npos.
    for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find(' ')));
    return keys;
}

// GoogleTest builds a new fixture for each test, so the folder is made and the files are written
// afresh every time and removed afterwards.
class SoundcheckCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        render = (folder / "render.wav").string();
        capture = (folder / "capture.wav").string();
        mono = (folder / "mono.wav").string();
        const Sound busy = Busy(4);
        ASSERT_TRUE(soundcheck::WriteWav(render, busy, soundcheck::SampleFormat::kFloat32, error));
        // The capture is the render 300 frames late with 441 silent frames put in at 1.0 s of the
        // capture. It is stored as 16-bit against the render's float, so the comparison also has
        // to cope with mixed formats.
        ASSERT_TRUE(soundcheck::WriteWav(capture, WithGap(Delayed(busy, 300), 1.0, 441),
                                         soundcheck::SampleFormat::kPcm16, error));
        ASSERT_TRUE(soundcheck::WriteWav(mono, Sine(1, 997, -20, 1, 1), soundcheck::SampleFormat::kPcm16, error));
    }
    TestFolder folder{"command_line"};
    std::string render, capture, mono;
};

TEST_F(SoundcheckCommandLine, LoudnessPrintsItsFiveLines) {
    const CommandRun run = RunSoundcheck({"loudness", render, "--from", "1", "--to", "3.5"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Keys(run.out), (std::vector<std::string>{"integrated_lufs", "true_peak_dbtp", "sample_peak_dbfs",
                                                       "rms_dbfs", "seconds"}));
    // From 1 to 3.5 leaves 2.5 seconds of the 4 second file.
    EXPECT_NE(run.out.find("\nseconds 2.500\n"), std::string::npos) << run.out;
    // A full-scale 997 Hz sine in one channel reads -3.01, so at -20 dBFS it reads -23.01.
    EXPECT_NE(RunSoundcheck({"loudness", mono}).out.find("integrated_lufs -23.0"), std::string::npos)
        << "one channel at -20 dBFS";
}

TEST_F(SoundcheckCommandLine, ComparePrintsTheFaultsItFinds) {
    const CommandRun run = RunSoundcheck({"compare", render, capture, "--max-lag", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Keys(run.out), (std::vector<std::string>{"lag_samples", "correlation", "level_difference_db",
                                                       "lag_changes", "lag_change", "silent_gaps", "silent_gap"}));
    // The lag reported is the one that holds for most of the file, the one after the gap: 300 +
    // 441 = 741.
    EXPECT_NE(run.out.find("lag_samples 741\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nlag_changes 1\nlag_change 1.0"), std::string::npos) << run.out;
    EXPECT_EQ(RunSoundcheck({"compare", render, capture, "--max-lag", "1e300", "--to", "1e300"}).out, run.out)
        << "limits past the ends of the files are the ends";
    // Gap positions are in render time: 1.0 s in the capture less the 300 frame delay (0.007 s) is
    // 0.993 s, hence the leading 0.9.
    EXPECT_NE(run.out.find("\nsilent_gaps 1\nsilent_gap 0.9"), std::string::npos) << run.out;
}

TEST_F(SoundcheckCommandLine, BadInputGivesOneLineAndStatusTwo) {
    // Covers no command, an unknown one, missing or extra files, an option without a value or with
    // an unusable one, ranges that are reversed or start past the 4 second end, an option of
    // another command, files with different channel counts, and capture settings that are refused.
    const std::vector<std::string> cases[] = {
        {},
        {"measure", render},
        {"loudness"},
        {"loudness", render, render},
        {"loudness", (folder / "missing.wav").string()},
        {"loudness", render, "--from"},
        {"loudness", render, "--from", "soon"},
        {"loudness", render, "--from", "-1"},
        {"loudness", render, "--from", "3", "--to", "2"},
        {"loudness", render, "--from", "9"},
        {"loudness", render, "--max-lag", "1"},
        {"compare", render, mono},
        {"capture", (folder / "out.wav").string(), "--channels", "6"},
        {"capture", (folder / "out.wav").string(), "--rate", "44100.5"},
    };
    for (const auto& args : cases) {
        const CommandRun run = RunSoundcheck(args);
        // The empty case needs its own label, because args[0] does not exist there.
        const std::string name = args.empty() ? "(nothing)" : args[0] + " ... (" + std::to_string(args.size()) + ")";
        EXPECT_EQ(run.status, soundcheck::kBadInput) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ": " << run.err;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(run.err.rfind("osterwyn-soundcheck: ", 0), 0u) << name;
    }
}

TEST_F(SoundcheckCommandLine, HelpNamesEveryCommand) {
    const CommandRun run = RunSoundcheck({"--help"});
    EXPECT_EQ(run.status, 0);
    // Looks for words, not sentences, so the help can be reworded as long as the commands, these
    // output keys and "-inf" are still mentioned.
    for (const char* word : {"loudness", "compare", "capture", "integrated_lufs", "-inf", "lag_change", "silent_gap",
                             "first_frame_monotonic"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
