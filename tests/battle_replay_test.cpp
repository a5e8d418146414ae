// The battle through osterwyn-replay: the tutorial's start caption holding the
// weapons, the first shot after it, and a stage battle entered from the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The first value named `name` in a dump line, as a whole number.
long Field(const std::string& line, const std::string& name) {
    // The quotes and the colon belong to the key, so that a search for shots does not stop at
    // shotsFired.
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << name;
        // The failure is already recorded. This value lets the test go on and matches none of the
        // expected numbers.
        return LONG_MIN;
    }
    // Reading stops at the first character that is not a digit, so a fraction is cut off: 29.98
    // reads as 29.
    return std::strtol(line.c_str() + at + key.size(), nullptr, 10);
}

// Runs the replay program as a child process in a folder of its own and compares fields of the
// lines it prints for the chosen frames.
class BattleReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        workDir_ = fs::temp_directory_path() / ("osterwyn_battle_replay_" + std::to_string(::getpid()));
        fs::create_directories(workDir_);
    }
    void TearDown() override {
        // TearDown() also runs after a skipped SetUp(), when no folder was made and the path is
        // still empty.
        if (!workDir_.empty()) fs::remove_all(workDir_);
    }

    // Dump lines by frame.
    std::map<long, std::string> Run(const std::string& start, const std::string& script, const std::string& dumpAt,
                                    int frames) const {
        const fs::path scriptFile = workDir_ / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the program starts.
        std::ofstream(scriptFile) << script;
        std::ostringstream command;
        // Streaming an fs::path puts it in quotes, which keeps a folder name with spaces whole in
        // the shell.
        command << OSTERWYN_REPLAY_BIN << " --language ja --start " << start << " --data " << OSTERWYN_TEST_DATA
                << " --workdir " << workDir_ << " --script " << scriptFile << " --frames " << frames << " --dump-at "
                << dumpAt;
        std::map<long, std::string> dumps;
        FILE* pipe = ::popen(command.str().c_str(), "r");
        if (!pipe) return dumps;
        std::string text;
        char buffer[1 << 16];
        // Reads to the end of the output before closing the pipe, so the program can finish
        // writing and its exit code is meaningful.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) dumps[Field(line, "frame")] = line;
        }
        return dumps;
    }

    fs::path workDir_;
};

TEST_F(BattleReplayTest, TutorialHoldsFireDuringTheStartCaptionThenTheFirstClickShoots) {
    const std::string script =
        "# clicks while the start caption fades are ignored\n"
        "100 click left\n"
        "200 click left\n"
        "257 click left\n";
    auto dumps = Run("tutorial", script, "1,256,257", 260);
    // Must stop the test on a missing dump, because operator[] below would quietly add an empty
    // line for it.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(Field(dumps[1], "currentWeapon"), 15);
    EXPECT_EQ(Field(dumps[1], "reserve"), 80);
    EXPECT_EQ(Field(dumps[1], "startCutInActive"), 1);
    EXPECT_EQ(Field(dumps[256], "shots"), 0);
    EXPECT_EQ(Field(dumps[256], "magazine"), 20);
    EXPECT_EQ(Field(dumps[256], "startCutInActive"), 0);
    EXPECT_EQ(Field(dumps[257], "magazine"), 19);
    EXPECT_EQ(Field(dumps[257], "shots"), 1);
    EXPECT_EQ(Field(dumps[257], "muzzleFlashes"), 1);
    EXPECT_EQ(Field(dumps[257], "cartridgeCases"), 1);
    // Compared with the frame before, so the check does not depend on the count the run started
    // with.
    EXPECT_EQ(Field(dumps[257], "shotsFired"), Field(dumps[256], "shotsFired") + 1);
}

TEST_F(BattleReplayTest, StageBattleStartsFromTheCommandLine) {
    auto dumps = Run("battle:3,9,2,1", "", "1", 1);
    ASSERT_EQ(dumps.size(), 1u);
    const std::string& line = dumps[1];
    EXPECT_EQ(Field(line, "SceneId"), 4);
    EXPECT_EQ(Field(line, "stage"), 3);
    EXPECT_EQ(Field(line, "musicIndex"), 7);
    EXPECT_EQ(Field(line, "enemyTotal"), 150);
    EXPECT_EQ(Field(line, "dropThreshold"), 150);
    EXPECT_EQ(Field(line, "positionClass"), 3);
    EXPECT_EQ(Field(line, "weapon"), 6);
    // One frame has already run, so a 30-second clock stands just below 30 and reads as 29.
    EXPECT_EQ(Field(line, "timeLeft"), 29);
}

}  // namespace
