// The prompts follow the hand in headless runs through osterwyn-replay: the
// Help screen and the pause menu show the pad's buttons once the pad is
// played and the keys again after a key, the sensitivity read-out and the
// pause panel both readable either way, and a recording played again shows
// the same prompts.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace
