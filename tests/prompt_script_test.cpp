// The prompts follow the hand in headless runs through osterwyn-replay: the
// Help screen, the pause menu and the tutorial's messages show the pad's
// buttons once the pad is played and the keys again after a key, the
// sensitivity read-out and the pause panel both readable either way, and a
// recording played again shows the same prompts.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image_pixels.h"
#include "replay_run_support.h"

namespace {

using namespace replay_run;

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PromptScriptTest : public ReplayRunTest {
protected:
    fs::path Shot(const std::string& name) const { return workDir_ / (name + ".png"); }
    std::string ShotAt(int frame, const std::string& name) const {
        return " --screenshot " + std::to_string(frame) + ":" + Shot(name).string();
    }
};

// The title's Help, then the pad's X (no meaning there), then W on the keyboard.
constexpr const char* kHelpScript =
    "1 mouse 150 628\n60 click left\n116 pad connect\n117 pad button x down\n118 pad button x up\n130 press w\n";

TEST_F(PromptScriptTest, HelpShowsThePadsButtonsUntilAKeyAndARecordingShowsThemAgain) {
    const std::string options = "--start title --frames 140 --dump-at 115,125,135";
    const RunResult recorded =
        Run(options + " --record " + (workDir_ / "help.osr").string() + ShotAt(115, "keys") + ShotAt(125, "pad") +
                ShotAt(135, "keys_again") + ShotOption(125, "screenshots", "help_pad"),
            kHelpScript);
    ASSERT_EQ(recorded.exitStatus, 0);
    EXPECT_EQ(IntField(recorded.dumps.at(115), "SceneId"), 8) << "on the Help screen";
    EXPECT_EQ(IntField(recorded.dumps.at(115), "promptDevice"), 0);
    EXPECT_EQ(IntField(recorded.dumps.at(125), "promptDevice"), 1);
    EXPECT_EQ(IntField(recorded.dumps.at(135), "promptDevice"), 0);
    EXPECT_NE(FileBytes(Shot("pad")), FileBytes(Shot("keys"))) << "the pad form is drawn";
    EXPECT_EQ(FileBytes(Shot("keys_again")), FileBytes(Shot("keys"))) << "and the keys' picture again";

    const std::string padShot = FileBytes(Shot("pad"));
    const RunResult played =
        Drive("--play " + (workDir_ / "help.osr").string() + " --dump-at 115,125,135" + ShotAt(125, "pad"));
    ASSERT_EQ(played.exitStatus, 0);
    EXPECT_EQ(played.dumps, recorded.dumps);
    EXPECT_EQ(FileBytes(Shot("pad")), padShot);
}

// ] opens the read-out over the open pause menu; the pad's X then brings the
// pause panel's pad form while the read-out still shows.
TEST_F(PromptScriptTest, TheSensitivityReadoutOverThePausePanelInBothForms) {
    const RunResult run = Run("--start tutorial --frames 60 --dump-at 45,55" + ShotAt(45, "keys") + ShotAt(55, "pad") +
                                  ShotOption(45, "screenshots", "pause_readout_keys") +
                                  ShotOption(55, "screenshots", "pause_readout_pad"),
                              "30 press escape\n40 press rbracket\n50 pad connect\n51 pad button x down\n");
    ASSERT_EQ(run.exitStatus, 0);
    for (int frame : {45, 55}) {
        EXPECT_EQ(IntField(run.dumps.at(frame), "pauseMenuOpen"), 1) << frame;
        EXPECT_GT(IntField(run.dumps.at(frame), "sensitivityReadoutTimer"), 0) << frame;
    }
    EXPECT_EQ(IntField(run.dumps.at(45), "promptDevice"), 0);
    EXPECT_EQ(IntField(run.dumps.at(55), "promptDevice"), 1);
    EXPECT_NE(FileBytes(Shot("pad")), FileBytes(Shot("keys")));
}

// Rows y0..y1 of two screenshots alike.
bool SameRows(const std::string& a, const std::string& b, int y0, int y1) {
    const auto first = DecodePng(std::vector<uint8_t>(a.begin(), a.end()), "first");
    const auto second = DecodePng(std::vector<uint8_t>(b.begin(), b.end()), "second");
    if (!first || !second) return false;
    const size_t from = size_t(y0) * first->width, to = size_t(y1) * first->width;
    return std::equal(first->pixels.begin() + from, first->pixels.begin() + to, second->pixels.begin() + from);
}

// The tutorial played with the pad alone names the pad's buttons from its
// first message on; a key pressed (N, which a battle does not read) names
// the keys again, in the message and nowhere else.
TEST_F(PromptScriptTest, APadOnlyTutorialNamesThePadUntilAKeyIsPressed) {
    const std::string script = FileBytes(fs::path(OSTERWYN_SOURCE_DIR) / "tests" / "fixtures" / "pad_tutorial.script");
    ASSERT_FALSE(script.empty());
    const std::string options = "--start tutorial --frames 1460 --dump-at 370,730,1090,1455,1460";
    const RunResult pad = Run(options + ShotAt(1460, "pad") + ShotOption(370, "screenshots", "tutorial_pad_move") +
                                  ShotOption(1460, "screenshots", "tutorial_pad_fire"),
                              script);
    const RunResult key = Run(options + ShotAt(1460, "keys") + ShotOption(1460, "screenshots", "tutorial_key_fire"),
                              script + "1455 press n\n");
    ASSERT_EQ(pad.exitStatus, 0);
    ASSERT_EQ(key.exitStatus, 0);
    for (int frame : {370, 730, 1090, 1460}) EXPECT_EQ(IntField(pad.dumps.at(frame), "promptDevice"), 1) << frame;
    EXPECT_EQ(IntField(key.dumps.at(1455), "promptDevice"), 0);
    EXPECT_EQ(IntField(key.dumps.at(1460), "promptDevice"), 0);
    const std::string padShot = FileBytes(Shot("pad")), keyShot = FileBytes(Shot("keys"));
    EXPECT_TRUE(SameRows(padShot, keyShot, 0, 600)) << "the battle is the same";
    EXPECT_FALSE(SameRows(padShot, keyShot, 600, 720)) << "the message is not";
}

}  // namespace
