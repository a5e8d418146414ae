// Scripted headless runs of the front end through osterwyn-replay: the title
// to Config and Help and back, and quitting through the quit box.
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

// Title button i is the row at y 499 + 52i; these points lie well inside each.
constexpr const char* kConfigButton = "150 576";
constexpr const char* kHelpButton = "150 628";
constexpr const char* kBackButton = "80 680";

struct RunResult {
    int exitStatus = -1;
    std::map<int, std::string> dumps;  // by frame
};

// The whole-number value of "name": in a dump line (the first occurrence).
int IntField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << name << " in " << line.substr(0, 200);
        return INT32_MIN;
    }
    return std::atoi(line.c_str() + at + key.size());
}

bool SoundPlayed(const std::string& line, const std::string& sound) {
    const size_t start = line.find("\"sounds\":[");
    const size_t end = line.find(']', start);
    return start != std::string::npos && line.substr(start, end - start).find("\"" + sound + "\"") != std::string::npos;
}

class FrontEndScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir_ = fs::temp_directory_path() / (std::string("osterwyn_script_") + info->name() + "_" +
                                                 std::to_string(::getpid()));
        fs::remove_all(workDir_);
        fs::create_directories(workDir_);
    }
    void TearDown() override {
        if (!workDir_.empty()) fs::remove_all(workDir_);
    }

    RunResult Run(const std::string& script, const std::string& dumpAt, int frames) const {
        const fs::path scriptFile = workDir_ / "script.txt";
        std::ofstream(scriptFile) << script;
        std::ostringstream command;
        command << OSTERWYN_REPLAY_BIN << " --start title --data " << OSTERWYN_TEST_DATA << " --workdir "
                << workDir_ << " --script " << scriptFile << " --frames " << frames << " --dump-at " << dumpAt;
        RunResult result;
        FILE* pipe = ::popen(command.str().c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot run " << command.str();
            return result;
        }
        char buffer[1 << 16];
        std::string text;
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        const int status = ::pclose(pipe);
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) result.dumps[IntField(line, "frame")] = line;
        return result;
    }

    fs::path workDir_;
};

// The title is fully visible from frame 51; Config and Help from 50 frames after entering.
TEST_F(FrontEndScriptTest, TitleToConfigSetVolumeAndBack) {
    const RunResult run = Run(std::string("1 mouse ") + kConfigButton +
                                  "\n"
                                  "60 click left\n"
                                  "115 mouse 355 330\n"  // music row, cell 3
                                  "120 click left\n"
                                  "130 mouse " + kBackButton + "\n"
                                  "140 click left\n",
                              "60,61,121,140,141", 150);
    ASSERT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.dumps.size(), 5u);
    const std::string& onTitle = run.dumps.at(60);
    EXPECT_EQ(IntField(onTitle, "SceneId"), 2);
    EXPECT_TRUE(SoundPlayed(onTitle, "effect 2"));
    EXPECT_EQ(IntField(run.dumps.at(61), "FadeLevel"), 5);
    EXPECT_EQ(IntField(run.dumps.at(121), "musicVolume"), 30);
    EXPECT_EQ(IntField(run.dumps.at(140), "SceneId"), 1);
    EXPECT_TRUE(SoundPlayed(run.dumps.at(140), "effect 3"));
    EXPECT_EQ(IntField(run.dumps.at(141), "musicVolume"), 30);
    EXPECT_EQ(IntField(run.dumps.at(141), "FadeLevel"), 5);
}

TEST_F(FrontEndScriptTest, TitleToHelpAndBackByRightClick) {
    const RunResult run = Run(std::string("1 mouse ") + kHelpButton +
                                  "\n"
                                  "60 click left\n"
                                  "80 click right\n"  // still fading in: ignored
                                  "120 click right\n",
                              "60,80,120", 130);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(IntField(run.dumps.at(60), "SceneId"), 8);
    EXPECT_EQ(IntField(run.dumps.at(80), "SceneId"), 8);
    EXPECT_EQ(IntField(run.dumps.at(120), "SceneId"), 1);
    EXPECT_EQ(IntField(run.dumps.at(120), "FadeLevel"), 0);
    EXPECT_TRUE(SoundPlayed(run.dumps.at(120), "effect 3"));
}

TEST_F(FrontEndScriptTest, CloseButtonAsksAndYesQuitsSavingSettings) {
    const fs::path save = workDir_ / "Save.dat";
    const RunResult run = Run("60 close\n"
                              "70 press n\n"
                              "80 close\n"
                              "90 press y\n",
                              "60,70,85,90,95", 600);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(IntField(run.dumps.at(60), "quitConfirmOpen"), 1);
    EXPECT_EQ(IntField(run.dumps.at(60), "pauseMenuOpen"), 0) << "no pause menu outside a battle";
    EXPECT_EQ(IntField(run.dumps.at(70), "quitConfirmOpen"), 0);
    EXPECT_EQ(IntField(run.dumps.at(70), "quitRequested"), 0);
    EXPECT_EQ(IntField(run.dumps.at(85), "quitConfirmOpen"), 1);
    EXPECT_EQ(IntField(run.dumps.at(85), "FadeLevel"), 100);
    EXPECT_EQ(IntField(run.dumps.at(90), "quitRequested"), 1);
    EXPECT_EQ(run.dumps.count(95), 0u) << "the program ends after the frame that said yes";
    ASSERT_TRUE(fs::exists(save));
    EXPECT_EQ(fs::file_size(save), 158u);
}

}  // namespace
