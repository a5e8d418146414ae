// The whole tutorial played headless through osterwyn-replay: the messages on
// their schedule, the clear after the last one, the result board, and Space
// back to the title with Save.dat written. Screenshots of the opening, the
// clear caption and the board go to the build folder for a look by eye.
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

// The whole-number value of "name": in a dump line (the first occurrence), or INT_MIN.
long long IntField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    return at == std::string::npos ? LLONG_MIN : std::atoll(line.c_str() + at + key.size());
}

std::string TextField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const size_t at = line.find(key);
    if (at == std::string::npos) return "";
    return line.substr(at + key.size(), line.find('"', at + key.size()) - at - key.size());
}

std::map<int, std::string> RunReplay(const std::string& arguments) {
    const std::string command =
        std::string(OSTERWYN_REPLAY_BIN) + " --language ja --data " + OSTERWYN_TEST_DATA + " " + arguments;
    std::map<int, std::string> dumps;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return dumps;
    }
    std::string text;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) dumps[static_cast<int>(IntField(line, "frame"))] = line;
    }
    return dumps;
}

// Frame 1 is the battle's first frame, with tutorialFrame 1.
constexpr int kLastMessageFrame = 5039;
constexpr int kSpaceFrame = 5420;

TEST(TutorialScriptTest, WholeTutorialToTheBoardAndBackToTheTitle) {
    if (!fs::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
    const fs::path work = fs::temp_directory_path() / ("osterwyn_tutorial_" + std::to_string(::getpid()));
    const fs::path shots = fs::path(OSTERWYN_BUILD_DIR) / "screenshots";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::create_directories(shots);
    std::ofstream(work / "script.txt") << kSpaceFrame << " press space\n";

    std::ostringstream dumpAt;
    for (int m = 0; m < 14; ++m) dumpAt << 360 * m + 1 << ",";
    dumpAt << kLastMessageFrame << "," << kLastMessageFrame + 1 << "," << kLastMessageFrame + 2 << ",5300,5360,"
           << kSpaceFrame << "," << kSpaceFrame + 1;
    const auto dumps =
        RunReplay("--start tutorial --workdir " + work.string() + " --script " + (work / "script.txt").string() +
                  " --frames " + std::to_string(kSpaceFrame + 1) + " --dump-at " + dumpAt.str() +
                  " --screenshot 60:" + (shots / "tutorial_first.png").string() +
                  " --screenshot 5200:" + (shots / "clear_caption.png").string() +
                  " --screenshot 5400:" + (shots / "result_board.png").string());

    // Messages change every 360 frames; one line at y 655, more lines ending at y 680.
    const int textTop[14] = {630, 655, 630, 655, 630, 630, 580, 605, 655, 605, 580, 630, 605, 655};
    std::string previous;
    for (int m = 0; m < 14; ++m) {
        const int frame = 360 * m + 1;
        ASSERT_TRUE(dumps.count(frame)) << frame;
        const std::string& line = dumps.at(frame);
        EXPECT_EQ(IntField(line, "tutorialFrame"), frame) << "the player must survive the tutorial";
        EXPECT_EQ(IntField(line, "textTop"), textTop[m]) << "message at frame " << frame;
        const std::string text = TextField(line, "tutorialText");
        EXPECT_NE(text, previous) << "message at frame " << frame;
        previous = text;
    }
    EXPECT_EQ(TextField(dumps.at(1), "tutorialText").substr(0, 30), "チュートリアルモード");

    // After the last message the kill target completes and the clear ends the battle.
    EXPECT_EQ(IntField(dumps.at(kLastMessageFrame + 2), "tutorialFrame"), kLastMessageFrame);
    ASSERT_TRUE(dumps.count(5300));
    EXPECT_EQ(IntField(dumps.at(5300), "killRate"), 100) << "the board shows by frame 5300";

    const std::string& board = dumps.at(5360);
    EXPECT_EQ(IntField(board, "SceneId"), 4);
    EXPECT_EQ(IntField(board, "FadeLevel"), 255);
    EXPECT_EQ(IntField(board, "levelFactor"), 15);
    const long long rank = IntField(board, "rank");
    EXPECT_GE(rank, 0);
    EXPECT_LE(rank, 4);
    EXPECT_EQ(IntField(board, "killRate"), 100);
    EXPECT_EQ(IntField(board, "rankValue"), 15 * (100 + IntField(board, "comboRate")) / 10);
    EXPECT_GE(IntField(board, "finalScore"), 15 * 100 * 100 / 10);

    const std::string& title = dumps.at(kSpaceFrame + 1);
    EXPECT_EQ(IntField(title, "SceneId"), 1);
    EXPECT_EQ(IntField(title, "killRate"), LLONG_MIN) << "no board once the title runs";
    ASSERT_TRUE(fs::exists(work / "Save.dat"));
    EXPECT_EQ(fs::file_size(work / "Save.dat"), 158u);
    fs::remove_all(work);
}

}  // namespace
