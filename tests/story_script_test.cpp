// Scripted headless runs of the free-battle setup and the story's mission
// select, briefing and debriefing, through osterwyn-replay.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/settings.h"
#include "replay_run_support.h"

namespace {

using namespace replay_run;

// Points just inside the top-left corner of items, inside any tile size.
constexpr const char* kStage2 = "500 450";
constexpr const char* kLoadout3 = "395 415";
constexpr const char* kBackButton = "80 680";
constexpr const char* kChapter0 = "83 185";
constexpr const char* kChapter1 = "258 386";

// Levels lie 100 pixels apart: level 0 is at y 235, level 1 at y 335.
std::string LevelPoint(int level) { return "545 " + std::to_string(235 + 100 * level); }

// Rows lie 75 pixels apart: row 1 is at y 180.
std::string MissionRowPoint(int row) { return "155 " + std::to_string(105 + 75 * row); }

// Keeps the player on the move from frame `from` to `to` (standing still, it
// is worn down before the clock runs out), so the battle ends in a time-up.
std::string KeepMoving(int from, int to) {
    std::string script;
    const char* keys[] = {"w", "d", "s", "a"};
    // Each key is held for 45 frames and the next goes down one frame after its release. A leg
    // that could not be released before `to` is not begun, so no key stays down: from 10 to 100
    // only the leg 10 to 55 is written, since the next would end at 101.
    for (int f = from, i = 0; f + 45 < to; f += 46, ++i) {
        script += std::to_string(f) + " down " + keys[i % 4] + "\n";
        script += std::to_string(f + 45) + " up " + keys[i % 4] + "\n";
    }
    return script;
}

std::string Shot(int frame, const std::string& name) { return ShotOption(frame, "story_screens", name); }

// One script line, with its line break, so that calls can simply be joined with +.
std::string At(int frame, const std::string& event) { return std::to_string(frame) + " " + event + "\n"; }

// A Save.dat with the defaults as changed by `change`.
template <typename Change>
void WriteSave(const fs::path& file, Change change) {
    // EncodeSettings is given only the buffer, so the defaults and the change go through the
    // global settings of the test process, which keep them afterwards.
    ApplyDefaultSettings();
    change(settings);
    uint8_t bytes[kSettingsFileSize];
    EncodeSettings(bytes);
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // replay starts. Binary mode keeps the bytes as they are.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

using StoryScriptTest = ReplayRunTest;

// Visible from frame 51 of a direct start; each step fades in over 51 frames.
TEST_F(StoryScriptTest, FreeBattleChosenThroughThreeStepsStartsAndItsBoardReturnsToStepZero) {
    // A click takes effect in its own frame and restarts the fade, so the clicks are 55 frames
    // apart: the step opened at 60 is visible from 111 and can be clicked at 115. The mouse moves
    // to the next target one frame after each click.
    const std::string script = At(1, std::string("mouse ") + kStage2) + At(60, "click left") +
                               At(61, std::string("mouse ") + kLoadout3) + At(115, "click left") +
                               At(116, "mouse " + LevelPoint(0)) + At(170, "click left") + At(171, "mouse 640 360") +
                               KeepMoving(172, 2200) + At(2300, "press space");
    const RunResult run =
        Run("--start setup --frames 2302 --dump-at 51,55,60,115,170,2300,2301" + Shot(59, "setup_stage") +
                Shot(114, "setup_loadout") + Shot(169, "setup_level") + Shot(2299, "board_no_unlock"),
            script);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(SoundPlayed(run.dumps.at(51), "music 3"));
    EXPECT_EQ(IntField(run.dumps.at(55), "stageHovered"), 2);
    const std::string& stageClick = run.dumps.at(60);
    EXPECT_EQ(IntField(stageClick, "setupStep"), 1);
    EXPECT_EQ(IntField(stageClick, "setupStage"), 2);
    // The mouse reaches loadout 3 only at frame 61, so the click's own frame cannot show it as
    // hovered.
    EXPECT_EQ(IntField(stageClick, "loadoutHovered"), 12);
    EXPECT_TRUE(SoundPlayed(stageClick, "effect 2"));
    EXPECT_EQ(IntField(run.dumps.at(115), "setupLoadout"), 3);
    EXPECT_EQ(IntField(run.dumps.at(115), "setupStep"), 2);

    const std::string& started = run.dumps.at(170);
    EXPECT_EQ(IntField(started, "SceneId"), 4);
    // The step goes back to 0 as the battle starts, which is why the setup begins at the stages
    // again after the board.
    EXPECT_EQ(IntField(started, "setupStep"), 0);
    EXPECT_EQ(IntField(started, "stage"), 2);
    EXPECT_EQ(IntField(started, "loadout"), 3);
    EXPECT_EQ(IntField(started, "level"), 0);
    // A free battle runs in mode 1; the story mission further down runs in mode 0.
    EXPECT_EQ(IntField(started, "mode"), 1);
    EXPECT_EQ(IntField(started, "enemyTotal"), 50);
    EXPECT_EQ(IntField(started, "timeLeft"), 30);

    EXPECT_EQ(IntField(run.dumps.at(2300), "SceneId"), 3) << "the board hands back to the setup";
    EXPECT_EQ(IntField(run.dumps.at(2301), "setupStep"), 0);
    // Entry 2 is the stage just played, and it alone has dropped from 5 to 4.
    EXPECT_EQ(ArrayField(run.dumps.at(2301), "stageBestRank"), "5,5,4,5,5,5") << "the stage's record: rank C";
}

// A battle that earns an unlock shows its emblem on the board: here the
// millionth shot of all, fired once the start caption has gone.
TEST_F(StoryScriptTest, AnUnlockEarnedInBattleShowsOnItsBoard) {
    // One short of the million, so the first shot fired in the battle reaches it.
    WriteSave(workDir_ / "Save.dat", [](Settings& s) { s.shotsFired = 999999; });
    // The lines are not in frame order: the keys from frame 10 on come after the click at 420. The
    // run therefore relies on events being placed by their frame number, not by their position in
    // the script.
    const std::string script =
        At(1, "mouse 640 200") + At(400, "click left") + At(420, "click left") + KeepMoving(10, 2150);
    const RunResult run =
        Run("--start battle:0,0,0,1 --frames 2300 --dump-at 1,2299" + Shot(2299, "board_new_unlock"), script);
    ASSERT_EQ(run.exitStatus, 0);
    // Read before any shot, this shows that the save itself held no unlock, so the 0 at entry 7
    // below was earned in this battle.
    EXPECT_EQ(ArrayField(run.dumps.at(1), "unlockLocked"), "1,1,1,1,1,1,1,1,1,1");
    const std::string& board = run.dumps.at(2299);
    EXPECT_EQ(IntField(board, "battleOver"), 1);
    EXPECT_EQ(ArrayField(board, "unlockLocked"), "1,1,1,1,1,1,1,0,1,1");
}

TEST_F(StoryScriptTest, BackStepsOutOfEachSetupStepThenToTheTitle) {
    // The mouse rests on stage 2 until frame 171, so the click at 170 chooses that stage again
    // without a new move. Both ways back are used: the right button and the button on the screen.
    const std::string script = At(1, std::string("mouse ") + kStage2) + At(60, "click left") +
                               At(115, "click right") +                                                // step 1 -> 0
                               At(170, "click left") +                                                 // step 0 -> 1
                               At(171, std::string("mouse ") + kLoadout3) + At(225, "click left") +    // -> 2
                               At(226, std::string("mouse ") + kBackButton) + At(280, "click left") +  // 2 -> 1
                               At(335, "click right") +                                                // 1 -> 0
                               At(390, "click right");                                                 // 0 -> title
    const RunResult run = Run("--start setup --frames 392 --dump-at 115,225,280,335,390", script);
    ASSERT_EQ(run.exitStatus, 0);
    struct Expected {
        int frame, scene, step;
    };
    for (const Expected& e :
         {Expected{115, 3, 0}, Expected{225, 3, 2}, Expected{280, 3, 1}, Expected{335, 3, 0}, Expected{390, 1, 0}}) {
        const std::string& line = run.dumps.at(e.frame);
        EXPECT_EQ(IntField(line, "SceneId"), e.scene) << "frame " << e.frame;
        EXPECT_EQ(IntField(line, "setupStep"), e.step) << "frame " << e.frame;
        // A step back restarts the fade just as a step forward does, so the next event again has
        // to wait for it.
        EXPECT_EQ(IntField(line, "FadeLevel"), 0) << "frame " << e.frame;
    }
    // Going back has its own sound; the click forward in the test above plays effect 2.
    EXPECT_TRUE(SoundPlayed(run.dumps.at(280), "effect 3"));
}

TEST_F(StoryScriptTest, BackStepsOutOfEachMissionStepThenToTheTitle) {
    const std::string script = At(1, std::string("mouse ") + kChapter0) + At(60, "click left") +
                               At(61, "mouse " + MissionRowPoint(0)) + At(115, "click left") + At(170, "click right") +
                               At(225, "click right") + At(280, "click right");
    const RunResult run = Run("--start missions --frames 282 --dump-at 60,115,170,225,280", script);
    ASSERT_EQ(run.exitStatus, 0);
    // The three arrays run in parallel, one entry for each dumped frame. In the last one the step
    // is already 0, so going back changes the scene instead.
    const int expectedStep[] = {1, 2, 1, 0, 0};
    const int expectedScene[] = {5, 5, 5, 5, 1};
    const int frames[] = {60, 115, 170, 225, 280};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(IntField(run.dumps.at(frames[i]), "missionStep"), expectedStep[i]) << "frame " << frames[i];
        EXPECT_EQ(IntField(run.dumps.at(frames[i]), "SceneId"), expectedScene[i]) << "frame " << frames[i];
    }
}

// From a fresh Save.dat: chapter 0 alone, its first two missions alone; the
// mission is briefed, played to its board, debriefed, and the mission select
// then opens chapter 1 with its banner.
TEST_F(StoryScriptTest, StoryMissionFromAFreshSaveThroughBriefingBattleAndDebriefing) {
    // The mouse first rests on a locked chapter and then on a closed row, each long enough for one
    // dump, before it moves to what is clicked. The presses of Space come exactly 51 frames after
    // the change before them (170, 221, 272 and 2400, 2451), the first frame in which the new page
    // is fully visible, so a longer fade would break this script.
    const std::string script =
        At(1, std::string("mouse ") + kChapter1) + At(56, std::string("mouse ") + kChapter0) + At(60, "click left") +
        At(111, "mouse " + MissionRowPoint(2)) + At(113, "mouse " + MissionRowPoint(1)) + At(115, "click left") +
        At(116, "mouse " + LevelPoint(0)) + At(170, "click left") + At(221, "press space") + At(272, "press space") +
        At(273, "mouse 640 360") + KeepMoving(274, 2300) + At(2400, "press space") + At(2451, "press space");
    const RunResult run =
        Run("--start missions --frames 2510 --dump-at 55,60,111,115,170,221,272,2400,2451,2502,2503" +
                Shot(59, "missions_chapter") + Shot(114, "missions_row") + Shot(169, "missions_level") +
                Shot(220, "briefing_chapter") + Shot(271, "briefing_mission") + Shot(2450, "debriefing") +
                Shot(2510, "missions_banner"),
            script);
    ASSERT_EQ(run.exitStatus, 0);
    // The chapters are numbered 0 to 5, so 6 stands for none; in the same way 3 stands for none of
    // the rows 0 to 2.
    EXPECT_EQ(IntField(run.dumps.at(55), "chapterHovered"), 6) << "a locked chapter cannot be hovered";
    EXPECT_EQ(IntField(run.dumps.at(60), "missionChapter"), 0);
    EXPECT_EQ(IntField(run.dumps.at(111), "missionHovered"), 3) << "row 2 waits for the chapter's first two";
    const std::string& rowClick = run.dumps.at(115);
    // Row 1 of chapter 0 is mission 1. Mission 0 is left unplayed, which decides the flags checked
    // at the end.
    EXPECT_EQ(IntField(rowClick, "missionNumber"), 1);
    EXPECT_EQ(IntField(rowClick, "missionLoadout"), 1);
    EXPECT_EQ(IntField(run.dumps.at(170), "SceneId"), 6);
    EXPECT_EQ(IntField(run.dumps.at(170), "briefingPage"), 0);
    EXPECT_EQ(IntField(run.dumps.at(221), "briefingPage"), 1);

    const std::string& started = run.dumps.at(272);
    EXPECT_EQ(IntField(started, "SceneId"), 4);
    EXPECT_EQ(IntField(started, "stage"), 0);
    EXPECT_EQ(IntField(started, "loadout"), 1);
    EXPECT_EQ(IntField(started, "mode"), 0);
    EXPECT_EQ(IntField(started, "enemyTotal"), 50);

    EXPECT_EQ(IntField(run.dumps.at(2400), "SceneId"), 7) << "the board hands over to the debriefing";
    // Four characters cover the first two flags: mission 0 is still 1 and mission 1, just won, is
    // 0.
    EXPECT_EQ(ArrayField(run.dumps.at(2400), "missionCleared").substr(0, 4), "1,0,");
    EXPECT_EQ(IntField(run.dumps.at(2451), "SceneId"), 5);
    EXPECT_EQ(IntField(run.dumps.at(2451), "missionStep"), 0);

    const std::string& reopened = run.dumps.at(2503);  // the first frame at full fade is 2502
    EXPECT_EQ(ArrayField(reopened, "chapterLocked"), "0,0,1,1,1,1");
    EXPECT_EQ(ArrayField(reopened, "mainMissionLog").substr(0, 4), "1,0,");
    EXPECT_EQ(IntField(reopened, "bannerActive"), 1);
    // One cleared mission opens chapter 1 but does not complete chapter 0, so the chapter banner
    // is not replaced by a later one.
    EXPECT_EQ(StringField(reopened, "bannerImage"), "chapter");
    EXPECT_EQ(fs::file_size(workDir_ / "Save.dat"), 158u) << "the board saved on leaving";
}

TEST_F(StoryScriptTest, ClearedFirstTwoMissionsOpenTheNextChapterAndTheThirdMissionWithABanner) {
    WriteSave(workDir_ / "Save.dat", [](Settings& s) { s.missionCleared[0] = s.missionCleared[1] = 0; });
    // The mouse waits on chapter 1 from the start, so it is hovered once the banner has gone. The
    // click on chapter 0 comes at 310, after the banner's last frame, 294.
    const std::string script = At(1, std::string("mouse ") + kChapter1) + At(300, std::string("mouse ") + kChapter0) +
                               At(310, "click left") + At(365, "mouse " + MissionRowPoint(2));
    const RunResult run = Run("--start missions --frames 370 --dump-at 50,51,82,261,262,294,295,296,299,365" +
                                  Shot(369, "missions_third_row"),
                              script);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(IntField(run.dumps.at(50), "bannerActive"), 0);
    const std::string& first = run.dumps.at(51);
    EXPECT_EQ(ArrayField(first, "chapterLocked"), "0,0,1,1,1,1");
    EXPECT_EQ(ArrayField(first, "chapterDone"), "0,1,1,1,1,1");
    EXPECT_EQ(StringField(first, "bannerImage"), "chapterDone:0") << "the later group's banner replaces the earlier";
    // The banner slides 40 pixels a frame: from 1240 at frame 51 it needs 31 frames to reach 0 at
    // 82. It holds there for 180 frames, 82 to 261, then goes back the way it came, from 40 at 262
    // to 1320 at 294, and is off at 295.
    EXPECT_EQ(IntField(first, "bannerX"), 1240);
    EXPECT_EQ(IntField(first, "FadeLevel"), 245);
    EXPECT_EQ(IntField(run.dumps.at(82), "bannerX"), 0);
    EXPECT_EQ(IntField(run.dumps.at(82), "bannerHold"), 1);
    EXPECT_EQ(IntField(run.dumps.at(261), "bannerHold"), 180);
    EXPECT_EQ(IntField(run.dumps.at(261), "bannerX"), 0);
    EXPECT_EQ(IntField(run.dumps.at(262), "bannerX"), 40);
    EXPECT_EQ(IntField(run.dumps.at(294), "bannerX"), 1320);
    EXPECT_EQ(IntField(run.dumps.at(295), "bannerActive"), 0);
    EXPECT_EQ(IntField(run.dumps.at(296), "FadeLevel"), 255);
    EXPECT_EQ(IntField(run.dumps.at(299), "chapterHovered"), 1) << "chapter 1 is open";
    EXPECT_EQ(IntField(run.dumps.at(365), "missionHovered"), 2) << "so is chapter 0's third mission";
    EXPECT_EQ(IntField(run.dumps.at(365), "missionLoadout"), 8);
}

TEST_F(StoryScriptTest, RecordBoardShowsEarnedUnlocksAndBackLeadsToTheTitle) {
    WriteSave(workDir_ / "Save.dat", [](Settings& s) {
        // Four of the ten unlocks are earned, spread over the row, so the screenshot shows both
        // kinds side by side. The emblems are left to the eye; the checks below cover the music
        // and the way back.
        for (int k : {0, 3, 5, 9}) s.unlockLocked[k] = 0;
    });
    const RunResult run =
        Run("--start records --frames 62 --dump-at 51,61" + Shot(55, "record_board"), At(60, "click right"));
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(SoundPlayed(run.dumps.at(51), "music 2"));
    EXPECT_EQ(IntField(run.dumps.at(61), "SceneId"), 1);
}

}  // namespace
