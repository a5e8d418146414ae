// Scripted headless runs played with the pad alone: the launcher ticked and
// confirmed, the title's Tutorial chosen, the battle moved, aimed and fired
// in, paused with Start and left, the pad pulled out in battle, B backing out
// of the pause menu, a free battle chosen through its three steps, and the
// quit box answered with B, then A.
#include <cmath>
#include <string>

#include "replay_run_support.h"

namespace {

using namespace replay_run;

constexpr int kFull = 32767;
constexpr int kQuarterSpeed = 20384;  // half way past the dead zone: 5 px a frame in menus

std::string Pad(int frame, const std::string& event) { return std::to_string(frame) + " pad " + event + "\n"; }

// A stick axis held at `value` for `frames` frames from `frame`, then let go.
std::string Push(int frame, const std::string& axis, int value, int frames) {
    return Pad(frame, "axis " + axis + " " + std::to_string(value)) + Pad(frame + frames, "axis " + axis + " 0");
}

// Down for one frame.
std::string Tap(int frame, const std::string& button) {
    return Pad(frame, "button " + button + " down") + Pad(frame + 1, "button " + button + " up");
}

double DoubleField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    return at == std::string::npos ? NAN : std::atof(line.c_str() + at + key.size());
}

using PadScriptTest = ReplayRunTest;

TEST_F(PadScriptTest, LauncherBoxTickedAndConfirmed) {
    const std::string script = Pad(1, "connect") + Push(1, "leftx", kFull, 3) + Push(4, "leftx", kQuarterSpeed, 2) +
                               Push(6, "lefty", kFull, 2) + Push(8, "lefty", kQuarterSpeed, 3) +  // on "windowed"
                               Tap(13, "a") + Push(16, "leftx", kFull, 3) +                       // off the boxes
                               Tap(21, "a");
    const RunResult run = Run("--frames 40 --dump-at 12,20,30", script);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(IntField(run.dumps.at(12), "mouseX"), 70);
    EXPECT_EQ(IntField(run.dumps.at(12), "mouseY"), 55);
    EXPECT_EQ(IntField(run.dumps.at(20), "windowedMode"), 0) << "ticked, not yet confirmed";
    EXPECT_EQ(IntField(run.dumps.at(20), "mouseX"), 130);
    EXPECT_EQ(IntField(run.dumps.at(30), "windowedMode"), 1) << "A off the boxes confirms the launcher";
    EXPECT_EQ(IntField(run.dumps.at(30), "imageColourDepth"), 16);
}

TEST_F(PadScriptTest, TutorialPlayedPausedAndPulledOut) {
    const std::string script = Pad(1, "connect") + Push(1, "leftx", kFull, 7) + Push(8, "lefty", kFull, 26) +
                               Tap(60, "a") +                          // the title's Tutorial
                               Push(70, "lefty", -kFull, 30) +         // up
                               Push(110, "rightx", kFull, 10) +        // aim right
                               Push(340, "righttrigger", kFull, 60) +  // fire once the start caption is gone
                               Tap(420, "start") + Tap(440, "start") + Pad(470, "disconnect");
    const RunResult run = Run("--start title --frames 480 --dump-at 59,60,99,115,130,400,420,421,440,470", script);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(IntField(run.dumps.at(59), "mouseX"), 140);
    EXPECT_EQ(IntField(run.dumps.at(59), "mouseY"), 520);
    EXPECT_EQ(IntField(run.dumps.at(60), "SceneId"), 4) << "A clicks the title's Tutorial";

    const std::string& moving = run.dumps.at(99);
    EXPECT_LT(DoubleField(moving, "y"), 300.0) << "the left stick walked the player up";
    EXPECT_NE(ArrayField(moving, "keysDown").find("17"), std::string::npos) << "W held";

    const std::string& aiming = run.dumps.at(115);
    EXPECT_EQ(IntField(aiming, "mouseX"), static_cast<int>(DoubleField(aiming, "x") + 250));
    EXPECT_NEAR(DoubleField(aiming, "aim"), M_PI / 2, 0.01) << "aimed right";
    const std::string& letGo = run.dumps.at(130);
    EXPECT_EQ(IntField(letGo, "mouseX"), static_cast<int>(DoubleField(letGo, "x") + 250)) << "the offset is kept";

    EXPECT_GT(IntField(run.dumps.at(400), "shotsFired"), 0) << "the right trigger fired";
    EXPECT_EQ(IntField(run.dumps.at(420), "pauseMenuOpen"), 1) << "Start pauses";
    EXPECT_EQ(IntField(run.dumps.at(421), "pauseMenuOpen"), 1) << "and the same press does not resume";
    EXPECT_EQ(IntField(run.dumps.at(440), "pauseMenuOpen"), 0) << "Start again resumes";
    EXPECT_EQ(IntField(run.dumps.at(470), "pauseMenuOpen"), 1) << "the pad pulled out pauses the battle";
}

TEST_F(PadScriptTest, FreeBattleChosenThroughItsThreeSteps) {
    const std::string script =
        Pad(1, "connect") + Push(1, "leftx", kFull, 8) + Push(9, "lefty", kFull, 24) + Tap(60, "a") +  // stage 0
        Push(70, "lefty", -kFull, 5) + Tap(125, "a") +                                                 // loadout 0
        Push(130, "leftx", kFull, 20) + Push(150, "lefty", -kFull, 5) + Tap(190, "a");                 // level 0
    const RunResult run = Run("--start setup --frames 200 --dump-at 60,125,190", script);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(IntField(run.dumps.at(60), "setupStep"), 1);
    EXPECT_EQ(IntField(run.dumps.at(60), "setupStage"), 0);
    EXPECT_EQ(IntField(run.dumps.at(125), "setupStep"), 2);
    EXPECT_EQ(IntField(run.dumps.at(125), "setupLoadout"), 0);
    EXPECT_EQ(IntField(run.dumps.at(190), "SceneId"), 4);
    EXPECT_EQ(IntField(run.dumps.at(190), "mode"), 1);
    EXPECT_EQ(IntField(run.dumps.at(190), "level"), 0);
}

TEST_F(PadScriptTest, QuitBoxAnsweredWithBThenA) {
    const std::string script = Pad(1, "connect") + Push(1, "leftx", kFull, 7) + Push(8, "lefty", kFull, 33) +
                               Tap(60, "a") +   // the title's Exit
                               Tap(70, "b") +   // no
                               Tap(110, "a") +  // Exit again: the box opens, the same press is no yes
                               Tap(120, "a");   // yes
    const RunResult run = Run("--start title --frames 200 --dump-at 60,70,110,120,121", script);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(IntField(run.dumps.at(60), "quitConfirmOpen"), 1);
    EXPECT_EQ(IntField(run.dumps.at(70), "quitConfirmOpen"), 0);
    EXPECT_EQ(IntField(run.dumps.at(70), "quitRequested"), 0);
    EXPECT_EQ(IntField(run.dumps.at(110), "quitConfirmOpen"), 1);
    EXPECT_EQ(IntField(run.dumps.at(110), "quitRequested"), 0);
    EXPECT_EQ(IntField(run.dumps.at(120), "quitRequested"), 1);
    EXPECT_EQ(run.dumps.count(121), 0u) << "the program ends after the frame that said yes";
    EXPECT_TRUE(fs::exists(workDir_ / "Save.dat"));
}

// B backs out of the pause menu as Escape does; held on into the battle, it
// neither pauses again nor switches the weapon (its right click there).
TEST_F(PadScriptTest, BResumesFromThePauseMenu) {
    // After the start caption, when the weapons answer.
    const std::string script =
        Pad(1, "connect") + Tap(300, "start") + Pad(320, "button b down") + Pad(340, "button b up");
    const RunResult run = Run("--start tutorial --frames 350 --dump-at 300,319,320,321,339", script);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(IntField(run.dumps.at(319), "pauseMenuOpen"), 1) << "Start paused";
    EXPECT_EQ(IntField(run.dumps.at(320), "pauseMenuOpen"), 0) << "B resumed";
    EXPECT_EQ(IntField(run.dumps.at(320), "FadeLevel"), 200);
    // The overlays run after the frame's sound dispatcher: the next frame's plays it.
    EXPECT_TRUE(SoundPlayed(run.dumps.at(321), "effect 3")) << "with the back sound";
    EXPECT_EQ(IntField(run.dumps.at(339), "pauseMenuOpen"), 0);
    EXPECT_EQ(IntField(run.dumps.at(339), "activeSlot"), IntField(run.dumps.at(300), "activeSlot"));
}

// The same pad play recorded and played back: the same frames, to the cursor.
TEST_F(PadScriptTest, PadPlayIsRecordedAndPlayedBackExactly) {
    const std::string script = Pad(1, "connect") + Push(1, "leftx", kFull, 7) + Push(8, "lefty", kFull, 26) +
                               Tap(60, "a") + Push(70, "leftx", 20000, 40) + Push(70, "lefty", -15000, 40) +
                               Push(90, "rightx", -30000, 30) + Push(130, "righty", 12000, 5) +
                               Push(300, "righttrigger", kFull, 60) + Tap(380, "x") + Pad(400, "disconnect");
    const std::string dumps = " --frames 420 --dump-at 59,100,125,200,370,400,420";
    const RunResult recorded = Run("--start title --record " + (workDir_ / "pad.osr").string() + dumps, script);
    ASSERT_EQ(recorded.exitStatus, 0);
    fs::create_directories(workDir_ / "played");
    std::string out;
    const int status =
        CaptureCommand(std::string(OSTERWYN_REPLAY_BIN) + " --data " + OSTERWYN_TEST_DATA + " --workdir " +
                           (workDir_ / "played").string() + " --play " + (workDir_ / "pad.osr").string() + dumps,
                       out);
    ASSERT_EQ(status, 0) << out;
    std::string expected;
    for (const auto& [frame, line] : recorded.dumps) expected += line + "\n";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(IntField(recorded.dumps.at(400), "pauseMenuOpen"), 1);
}

TEST_F(PadScriptTest, BadPadEventsAreNamed) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case c :
         {Case{"5 pad button z down", "unknown pad button 'z'"}, Case{"5 pad axis leftx 40000", "from -32768 to 32767"},
          Case{"5 pad axis lefttwist 0", "unknown pad axis 'lefttwist'"}, Case{"5 pad button a sideways", "down or up"},
          Case{"5 pad", "pad takes connect"}}) {
        const fs::path scriptFile = workDir_ / "bad.txt";
        std::ofstream(scriptFile) << c.line << "\n";
        const std::string command = std::string(OSTERWYN_REPLAY_BIN) + " --data " + OSTERWYN_TEST_DATA + " --script " +
                                    scriptFile.string() + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[512] = {};
        const size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
        const int status = ::pclose(pipe);
        const std::string output(buffer, n);
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.line;
        EXPECT_NE(output.find("line 1: "), std::string::npos) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

}  // namespace
