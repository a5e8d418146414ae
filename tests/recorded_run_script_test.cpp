// Recorded runs end to end through osterwyn-replay: a scripted run recorded
// and played back gives the same dumps, picture and Save.dat; the golden
// recordings play to their recorded end; damaged, cut, foreign and edited
// recordings each stop with their one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_items.h"
#include "replay_run_support.h"
#include "shell/run_file.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    int status = -1;
    std::vector<std::string> lines;  // the dumps
    std::string errors;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

fs::path Golden(const std::string& name) {
    return fs::path(OSTERWYN_SOURCE_DIR) / "tests" / "fixtures" / ("golden_" + name + ".osr");
}

class RecordedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        folder_ = fs::temp_directory_path() / ("osterwyn-recorded-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    fs::path Path(const std::string& name) const { return folder_ / name; }

    // The driver with the build's archive, in the working folder `workdir` below the test's.
    Played Run(const std::string& arguments, const std::string& workdir, const std::string& data = OSTERWYN_TEST_DATA) {
        fs::create_directories(Path(workdir));
        const std::string command = std::string(OSTERWYN_REPLAY_BIN) + " " + arguments + " --data " + data +
                                    " --workdir " + Path(workdir).string() + " 2>" + Path("stderr.txt").string();
        Played played;
        std::string out;
        played.status = replay_run::CaptureCommand(command, out);
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) played.lines.push_back(line);
        played.errors = ReadBytes(Path("stderr.txt"));
        return played;
    }

    fs::path folder_;
};

bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

TEST_F(RecordedRunTest, APlaybackGivesTheSameFramesStateSaveAndPicture) {
    // A free battle chosen through its three steps, then moving and firing.
    std::ofstream(Path("script.txt")) << "1 mouse 140 450\n60 click left\n61 mouse 125 335\n115 click left\n"
                                         "116 mouse 545 235\n170 click left\n171 mouse 900 300\n180 down d\n"
                                         "440 lmb down\n520 lmb up\n530 up d\n531 press r\n560 click right\n"
                                         "570 mouse 300 500\n575 lmb down\n";
    const std::string dumps = " --dump-at 1,170,300,450,600 --frames 600 --screenshot 450:";
    const Played recorded = Run("--start setup --script " + Path("script.txt").string() + " --record " +
                                    Path("run.osr").string() + dumps + Path("recorded.png").string(),
                                "recorded");
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    const Played played = Run("--play " + Path("run.osr").string() + dumps + Path("played.png").string(), "played");
    ASSERT_EQ(played.status, 0) << played.errors;
    EXPECT_EQ(played.errors, "");
    ASSERT_EQ(played.lines.size(), 5u);
    EXPECT_EQ(played.lines, recorded.lines);
    EXPECT_TRUE(Has(played.lines[4], "\"SceneId\":4,")) << "the battle runs";
    EXPECT_EQ(ReadBytes(Path("played.png")), ReadBytes(Path("recorded.png")));
    EXPECT_EQ(ReadBytes(Path("played/Save.dat")), ReadBytes(Path("recorded/Save.dat")));
}

TEST_F(RecordedRunTest, GoldenRunsPlayToTheirRecordedEnd) {
    struct Case {
        const char* name;
        const char* passesThrough;  // seen in some dump on the way
        const char* endsOn;         // the last dump
    };
    const Case cases[] = {
        {"tutorial", "\"killRate\":100,", "\"SceneId\":1,"},
        {"story", "\"SceneId\":7,", "\"SceneId\":5,"},
    };
    for (const Case& c : cases) {
        const Played played = Run("--play " + Golden(c.name).string() + " --dump-every 10", c.name);
        EXPECT_EQ(played.status, 0) << c.name << ": " << played.errors;
        EXPECT_EQ(played.errors, "") << c.name;
        ASSERT_FALSE(played.lines.empty()) << c.name;
        bool passed = false;
        for (const std::string& line : played.lines) passed = passed || Has(line, c.passesThrough);
        EXPECT_TRUE(passed) << c.name << " never showed " << c.passesThrough;
        EXPECT_TRUE(Has(played.lines.back(), c.endsOn)) << c.name << ": " << played.lines.back().substr(0, 80);
        EXPECT_EQ(fs::file_size(Path(std::string(c.name) + "/Save.dat")), 158u) << c.name;
    }
}

// The story's recording with one mouse motion added in frame 400, sealed again.
std::string EditedRecording(const std::string& bytes) {
    std::string error;
    const std::optional<RunFile> run = ParseRunFile(bytes, error);
    EXPECT_TRUE(run && run->damage.empty()) << error;
    if (!run) return "";
    std::string file = EncodeRunHeader(run->header);
    std::string frames;
    int first = 1;
    for (size_t i = 0; i < run->frames.size(); ++i) {
        std::string items(run->frames[i]);
        if (i + 1 == 400) {
            ItemWriter motion;
            motion.Byte(kItemMouse);
            motion.Signed(100);
            motion.Signed(0);
            items = motion.Text() + items;
        }
        AppendRunFrame(frames, items, i + 1 == run->frames.size() ? uint8_t{kItemSessionEnd} : uint8_t{kItemFrameEnd});
        if ((i + 1) % 30 == 0 || i + 1 == run->frames.size()) {
            file += EncodeRunBlock(first, frames);
            frames.clear();
            first = static_cast<int>(i) + 2;
        }
    }
    return file;
}

TEST_F(RecordedRunTest, BadRecordingsEachGiveTheirLine) {
    const std::string golden = ReadBytes(Golden("story"));
    ASSERT_GT(golden.size(), 1000u);
    std::string damaged = golden;
    damaged[golden.size() * 2 / 3] ^= 0x40;
    // Cut inside a block, not between two (which would read as a recording stopped early).
    size_t cut = golden.size() * 2 / 3;
    std::string error;
    while (ParseRunFile(golden.substr(0, cut), error)->damage.rfind("ends without", 0) == 0) cut += 3;
    std::string foreign = golden;
    foreign[8] = 7;
    std::string otherArchive = ReadBytes(OSTERWYN_TEST_DATA);
    otherArchive.push_back('\0');
    WriteBytes(Path("other.VUZOdE"), otherArchive);
    otherArchive.clear();

    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::string line;  // what standard error must hold
        std::string data = OSTERWYN_TEST_DATA;
    };
    const Case cases[] = {
        {"damaged", damaged, 1, "; stopped after frame "},
        {"truncated", golden.substr(0, cut), 1, "the recording is cut short at frame "},
        {"foreign", foreign, 2, "recorded in format version 7, this game plays version 1"},
        {"archive", golden, 2, "recorded with another data archive (checksum ", Path("other.VUZOdE").string()},
        {"edited", EditedRecording(golden), 1, "frame 420: the game's state differs from the recording in \"scene\""},
        {"folder", "", 2, "not a regular file"},
    };
    for (const Case& c : cases) {
        const fs::path file = c.bytes.empty() ? folder_ : Path(std::string(c.name) + ".osr");
        if (!c.bytes.empty()) WriteBytes(file, c.bytes);
        const Played played = Run("--play " + file.string(), c.name, c.data);
        EXPECT_EQ(played.status, c.status) << c.name << ": " << played.errors;
        EXPECT_NE(played.errors.find(c.line), std::string::npos) << c.name << ": " << played.errors;
        EXPECT_EQ(std::count(played.errors.begin(), played.errors.end(), '\n'), 1) << c.name << ": " << played.errors;
    }
}

TEST_F(RecordedRunTest, PlayTakesNoInputOfItsOwn) {
    for (const char* clash : {"--seed 3", "--start title", "--monkey 10", "--record x.osr"}) {
        const Played played = Run("--play " + Golden("story").string() + " " + clash, "clash");
        EXPECT_EQ(played.status, 2) << clash;
        EXPECT_NE(played.errors.find("--play"), std::string::npos) << clash << ": " << played.errors;
    }
}

}  // namespace
