// Scripted headless runs of the front end through osterwyn-replay: the title
// to Config and Help and back, and quitting through the quit box.
#include <string>

#include "replay_run_support.h"

namespace {

using namespace replay_run;

// Title button i is the row at y 499 + 52i; these points lie well inside each.
constexpr const char* kConfigButton = "150 576";
// Row 2 starts at y 499 + 104 = 603, so this point lies 25 below its top edge.
constexpr const char* kHelpButton = "150 628";
constexpr const char* kBackButton = "80 680";

class FrontEndScriptTest : public ReplayRunTest {
protected:
    // Starts every run on the title and hides the base class's Run. The text in more is joined on
    // without a space, so it must bring its own.
    RunResult Run(const std::string& script, const std::string& dumpAt, int frames,
                  const std::string& more = "") const {
        return ReplayRunTest::Run("--start title --frames " + std::to_string(frames) + " --dump-at " + dumpAt + more,
                                  script);
    }
};

// The title is fully visible from frame 51; Config and Help from 50 frames after entering.
TEST_F(FrontEndScriptTest, TitleToConfigSetVolumeAndBack) {
    // Each click waits until its screen has faded in: Config is entered on frame 60 and the volume
    // is clicked on frame 120. Music cell 3 starts at x 240 + 3 * 35 = 345, so x 355 lies inside
    // it and sets 30.
    const RunResult run = Run(std::string("1 mouse ") + kConfigButton +
                                  "\n"
                                  "60 click left\n"
                                  "115 mouse 355 330\n"  // music row, cell 3
                                  "120 click left\n"
                                  "130 mouse " +
                                  kBackButton +
                                  "\n"
                                  "140 click left\n",
                              "60,61,121,140,141", 150, ShotOption(59, "screenshots", "title"));
    ASSERT_EQ(run.exitStatus, 0);
    // The lookups below use at(), which throws for a frame that was not dumped.
    ASSERT_EQ(run.dumps.size(), 5u);
    const std::string& onTitle = run.dumps.at(60);
    EXPECT_EQ(IntField(onTitle, "SceneId"), 2);
    EXPECT_TRUE(SoundPlayed(onTitle, "effect 2"));
    // Config's first own frame: the click on frame 60 reset the fade to 0, and one step adds 5.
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
    // The dump shows the state after that frame's input was handled, so still being on Help proves
    // that the right click was ignored.
    EXPECT_EQ(IntField(run.dumps.at(80), "SceneId"), 8);
    EXPECT_EQ(IntField(run.dumps.at(120), "SceneId"), 1);
    // The title has not run yet on the frame that leaves Help, so its fade-in still stands at 0.
    EXPECT_EQ(IntField(run.dumps.at(120), "FadeLevel"), 0);
    EXPECT_TRUE(SoundPlayed(run.dumps.at(120), "effect 3"));
}

TEST_F(FrontEndScriptTest, CloseButtonAsksAndYesQuitsSavingSettings) {
    const fs::path save = workDir_ / "Save.dat";
    // The box is opened twice, answered with no and then with yes, to show that a refusal leaves
    // the program running and able to ask again. The limit of 600 frames lies far beyond the
    // expected end on frame 90.
    const RunResult run =
        Run("60 close\n"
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
    // While the box is open FadeLevel stands at 100 instead of the full 255.
    EXPECT_EQ(IntField(run.dumps.at(85), "FadeLevel"), 100);
    EXPECT_EQ(IntField(run.dumps.at(90), "quitRequested"), 1);
    EXPECT_EQ(run.dumps.count(95), 0u) << "the program ends after the frame that said yes";
    ASSERT_TRUE(fs::exists(save));
    EXPECT_EQ(fs::file_size(save), 158u);
}

}  // namespace
