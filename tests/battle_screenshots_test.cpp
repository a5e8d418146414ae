// Screenshots of the battle for a look by eye, written by osterwyn-replay into
// the build folder's screenshots/ (never committed): the skill cut-in and a
// busy frame of the tutorial, the low-health overlay and the death screen of
// a hard free battle, and the tutorial's messages and the death screen in
// English. Each run also checks that its frames show what they should.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

double NumberField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    return at == std::string::npos ? NAN : std::atof(line.c_str() + at + key.size());
}

class BattleScreenshotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        work_ = fs::temp_directory_path() / ("osterwyn_shots_" + std::to_string(::getpid()));
        shots_ = fs::path(OSTERWYN_BUILD_DIR) / "screenshots";
        fs::remove_all(work_);
        fs::create_directories(work_);
        fs::create_directories(shots_);
    }
    void TearDown() override { fs::remove_all(work_); }

    // Runs the driver; the dump lines by frame. `shots` maps frames to file names.
    std::map<int, std::string> Run(const std::string& start, const std::string& script, int frames,
                                   const std::map<int, std::string>& shots, const std::string& language = "ja") const {
        std::ofstream(work_ / "script.txt") << script;
        std::ostringstream command;
        command << OSTERWYN_REPLAY_BIN << " --language " << language << " --data " << OSTERWYN_TEST_DATA << " --start "
                << start << " --workdir " << work_ << " --script " << work_ / "script.txt"
                << " --frames " << frames << " --dump-at ";
        for (auto it = shots.begin(); it != shots.end(); ++it) command << (it == shots.begin() ? "" : ",") << it->first;
        for (const auto& [frame, name] : shots) command << " --screenshot " << frame << ":" << (shots_ / name).string();
        std::map<int, std::string> dumps;
        FILE* pipe = ::popen(command.str().c_str(), "r");
        if (pipe == nullptr) return dumps;
        std::string text;
        char buffer[1 << 16];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << command.str();
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) dumps[static_cast<int>(NumberField(line, "frame"))] = line;
        }
        for (const auto& [frame, name] : shots) EXPECT_TRUE(fs::exists(shots_ / name)) << name;
        return dumps;
    }

    fs::path work_, shots_;
};

// The air strike is called at once; afterwards the aim sweeps round the player, firing.
std::string SkillAndFireScript() {
    std::ostringstream script;
    script << "1 mouse 640 200\n262 press c\n";
    for (int frame = 440; frame < 760; frame += 2) {
        const double angle = (frame - 440) * 0.021;
        script << frame << " mouse " << int(640 + 300 * std::sin(angle)) << " " << int(380 - 260 * std::cos(angle))
               << "\n";
        if (frame % 8 == 0) script << frame << " click left\n";
    }
    return script.str();
}

TEST_F(BattleScreenshotsTest, TutorialSkillCutInAndABusyFrame) {
    const auto dumps =
        Run("tutorial", SkillAndFireScript(), 750, {{330, "skill_cutin.png"}, {744, "tutorial_busy.png"}});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(NumberField(dumps.at(330), "skillCutIn"), 1);
    const std::string& busy = dumps.at(744);
    for (const char* pool : {"shots", "explosions", "muzzleFlashes", "enemies", "cartridgeCases", "airstrikeMarkers"}) {
        EXPECT_GT(NumberField(busy, pool), 0) << pool << " in the busy frame";
    }
}

// Without a hand on the controls a hard battle wears the player down and kills him.
TEST_F(BattleScreenshotsTest, HardBattleLowHealthAndDeathScreen) {
    const auto dumps = Run("battle:0,8,3,1", "", 2300, {{1500, "low_health.png"}, {2300, "death_screen.png"}});
    ASSERT_EQ(dumps.size(), 2u);
    const double health = NumberField(dumps.at(1500), "health");
    EXPECT_GT(health, 0);
    EXPECT_LE(health, 600);
    EXPECT_EQ(NumberField(dumps.at(2300), "deathCountdown"), 0);
    EXPECT_EQ(NumberField(dumps.at(2300), "FadeLevel"), 255);
}

// Each message of the tutorial halfway through its time, and the death screen.
TEST_F(BattleScreenshotsTest, EnglishTutorialMessagesAndDeathScreen) {
    std::map<int, std::string> shots;
    for (int message = 0; message < 14; ++message) {
        shots[180 + 360 * message] = "tutorial_en_" + std::to_string(message) + ".png";
    }
    const auto tutorial = Run("tutorial", "", 4860, shots, "en");
    ASSERT_EQ(tutorial.size(), shots.size());
    for (const auto& [frame, name] : shots) EXPECT_EQ(NumberField(tutorial.at(frame), "tutorialFrame"), frame) << name;
    const auto death = Run("battle:0,8,3,1", "", 2300, {{2300, "death_screen_en.png"}}, "en");
    ASSERT_EQ(death.size(), 1u);
    EXPECT_EQ(NumberField(death.at(2300), "deathCountdown"), 0);
}

}  // namespace
