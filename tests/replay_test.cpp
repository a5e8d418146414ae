// Scripted headless runs of the whole program through osterwyn-replay.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "replay_run_support.h"

namespace {

// What one run of the driver left behind. The status stays -1 when the command could not be
// started or did not exit normally, so a check for 0 or 2 fails in those cases too.
struct ReplayResult {
    int status = -1;
    std::vector<std::string> lines;  // standard output, one dump per line
    std::string errors;
};

// Gives each test a folder of its own, which holds the script, the driver's error output and
// Save.dat. Runs within one test share that folder, so a Save.dat written by one run is there for
// the next unless the test removes it.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run side by side in separate
        // processes out of each other's folders.
        folder_ =
            std::filesystem::temp_directory_path() / ("osterwyn-replay-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a test that was cut short is emptied
        // before use.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // The script has one fixed name, so a second call in a test replaces the first script. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // a driver can read it.
    std::string WriteScript(const std::string& text) const {
        std::ofstream(Path("script.txt")) << text;
        return Path("script.txt");
    }

    // Runs the driver in the test's folder with the build's archive; killed
    // after `seconds` when given (status 137).
    ReplayResult Run(const std::string& arguments, bool withDefaults = true, int seconds = 0) const {
        std::string command = std::string(OSTERWYN_REPLAY_BIN) + " " + arguments;
        // The time limit goes in front of the program, so this has to come before the options are
        // added at the end.
        if (seconds > 0) command = "timeout -s KILL " + std::to_string(seconds) + " " + command;
        // Tests that pass their own --data or --workdir turn the defaults off and must then give
        // both themselves.
        if (withDefaults)
            command += " --workdir " + folder_.string() + " --data " + OSTERWYN_TEST_DATA + " --language ja";
        command += " 2>" + Path("stderr.txt");
        ReplayResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return result;
        std::string out;
        char buffer[65536];
        // Reads until the pipe ends before pclose is called; a driver with more output than the
        // pipe holds would otherwise be stuck writing.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(out);
        // Empty lines are kept, unlike in ReplayRunTest::Drive, so a stray one shows up in the
        // tests that check the number of lines.
        for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
        // Read only after pclose has waited for the command, when the error output is complete.
        std::ifstream errors(Path("stderr.txt"));
        result.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
        return result;
    }

    std::filesystem::path folder_;
};

// The number after "name": in one dump line.
long long Field(const std::string& line, const std::string& name) {
    // The quotes and the colon make the whole name match, and the first occurrence in the line
    // counts. Only a whole number is taken: of a value such as 1.5 it would give 1.
    const std::regex pattern("\"" + name + "\":(-?[0-9]+)");
    std::smatch match;
    if (!std::regex_search(line, match, pattern)) {
        // The 0 returned here could be just what a caller expects, so the missing field is
        // recorded as a failure of its own.
        ADD_FAILURE() << "no field " << name;
        return 0;
    }
    return std::stoll(match[1]);
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    // The search goes on one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Reads the PNG as 8-bit RGB and looks for a byte other than 0. A file that is absent or cannot be
// decoded gives false, so it never passes as a black picture.
bool AllBlack(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // The format has to be set between the two read calls: PNG_IMAGE_SIZE works out the buffer
    // from it, and the second call converts the pixels to it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
    return std::all_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v == 0; });
}

TEST_F(ReplayTest, TenFramesGiveTenLinesAndTheSameBytesTwice) {
    const ReplayResult first = Run("--seed 5 --frames 10 --dump-every 1");
    const ReplayResult second = Run("--seed 5 --frames 10 --dump-every 1");
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // Frames count from 1 while the lines count from 0, so with a dump on every frame, frame n
        // is lines[n - 1]. The tests below index their lines the same way.
        EXPECT_EQ(Field(first.lines[i], "frame"), i + 1);
        EXPECT_EQ(first.lines[i].front(), '{');
        EXPECT_EQ(first.lines[i].back(), '}');
    }
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_NE(first.lines[0].find("\"settings\":{"), std::string::npos);
}

// --audio keeps the run's sound as the mixer made it: a float WAV at 44.1 kHz,
// the same bytes for the same run, and a run that is otherwise the same.
TEST_F(ReplayTest, AudioKeepsTheRunsSoundTheSameTwiceWithoutChangingTheRun) {
    const std::string run = "--start title --frames 240 --dump-every 40";
    const ReplayResult plain = Run(run);
    const ReplayResult first = Run(run + " --audio " + Path("first.wav"));
    const ReplayResult second = Run(run + " --audio " + Path("second.wav"));
    ASSERT_EQ(first.status, 0) << first.errors;
    // The run without --audio is the yardstick: keeping the sound must not change any dumped
    // state.
    EXPECT_EQ(first.lines, plain.lines);
    std::ifstream in(Path("first.wav"), std::ios::binary);
    const std::string track{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ifstream again(Path("second.wav"), std::ios::binary);
    EXPECT_EQ(track, std::string(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()));

    // The header is 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the head of the
    // data chunk. The fixed offsets below rely on this.
    ASSERT_GT(track.size(), 44u);
    // Reads a little-endian number from its highest byte down. The bytes 44 AC 00 00 at offset 24
    // become 0x0000AC44, which is 44100.
    const auto little = [&track](size_t at, int bytes) {
        uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(track[at + i]);
        return value;
    };
    EXPECT_EQ(track.substr(0, 4) + track.substr(8, 8) + track.substr(36, 4), "RIFFWAVEfmt data");
    // The RIFF size leaves out the tag and the size field itself, which are 8 bytes; the data size
    // further down leaves out the whole header.
    EXPECT_EQ(little(4, 4), track.size() - 8);
    EXPECT_EQ(little(20, 2), 3u);  // IEEE float
    EXPECT_EQ(little(22, 2), 2u);
    EXPECT_EQ(little(24, 4), 44100u);
    EXPECT_EQ(little(40, 4), track.size() - 44);
    // One sample frame is two channels of 4-byte floats, hence 8 bytes. The 240 game frames should
    // come to about 4.08 seconds, or some 179900 sample frames.
    const size_t frames = (track.size() - 44) / 8;
    EXPECT_NEAR(static_cast<double>(frames) / 44100, 240 * 0.017, 0.05) << "the run's time, about 17 ms a frame";
    std::vector<float> samples(2 * frames);
    std::memcpy(samples.data(), track.data() + 44, 8 * frames);
    float peak = 0.0f;
    for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.05f) << "the title's music";
    EXPECT_LT(peak, 0.85f) << "under the limiter's ceiling";
}

TEST_F(ReplayTest, DumpAtPicksFramesAndFloatsRoundTrip) {
    const ReplayResult result = Run("--frames 30 --dump-at 2,17,30");
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(Field(result.lines[1], "frame"), 17);
    // The comma belongs to the check: it shows that the float is written as a bare 1 and not as
    // 1.0 or 1.000000.
    EXPECT_NE(result.lines[0].find("\"mouseSensitivity\":1,"), std::string::npos);
}

TEST_F(ReplayTest, BadInvocationsExitWithTwoAndOneLine) {
    struct Case {
        std::string arguments;
        std::string script;
        std::string mention;
    };
    const Case cases[] = {
        {"--bogus 1", "", "--bogus"},
        {"--frames ten", "", "--frames"},
        {"--start battle:9,0,0,0", "", "--start"},
        {"--start somewhere", "", "--start"},
        {"--script " + Path("absent.txt"), "", "absent.txt"},
        {"--script " + Path("script.txt"), "# fine\n1 mouse 10 10\n2 jump high\n", "line 3"},
        {"--script " + Path("script.txt"), "4 press f1\n", "line 1"},
        {"--script " + Path("script.txt"), "0 close\n", "line 1"},
        {"--data " + Path("absent.VUZOdE"), "", "absent.VUZOdE"},
        {"--monkey 0", "", "--monkey"},
        {"--language fr", "", "--language"},
        {"--language ja_JP.UTF-8", "", "--language"},
        {"--audio " + Path("a.wav") + " --monkey 5", "", "--audio cannot keep --monkey runs"},
    };
    for (const Case& c : cases) {
        if (!c.script.empty()) WriteScript(c.script);
        // A row that brings its own --data runs without the defaults, which would add a second
        // one, and so needs the work folder given by hand.
        const bool ownData = c.arguments.starts_with("--data");
        const ReplayResult result = Run(c.arguments + (ownData ? " --workdir " + folder_.string() : ""), !ownData);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_NE(result.errors.find(c.mention), std::string::npos) << c.arguments << ": " << result.errors;
        // One newline in the whole error output means one line, so a second message after the
        // first would fail here.
        EXPECT_EQ(Count(result.errors, "\n"), 1) << result.errors;
        EXPECT_TRUE(result.lines.empty());
    }
}

// Files given to the driver that cannot be used end it before the run with
// one line naming them and status 2; a named pipe is not waited on. A broken
// archive is found whole at once, not as hundreds of missing files.
TEST_F(ReplayTest, UnusableFilesEndWithTwoAndOneLine) {
    std::filesystem::create_directory(Path("folder"));
    // Opening the stream is enough to create the file, which stays at zero bytes.
    std::ofstream(Path("empty")).flush();
    std::ofstream(Path("broken")) << "not an archive";
    // Nothing ever writes to this pipe, so a driver that simply opened it for reading would wait
    // for good.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string arguments;
        std::string mention;
    };
    const Case cases[] = {
        {"--data " + Path("folder"), Path("folder") + ": is a folder, not a regular file"},
        {"--data /dev/zero", "/dev/zero: is a character device, not a regular file"},
        {"--data /dev/null", "/dev/null: is a character device, not a regular file"},
        {"--data " + Path("pipe"), Path("pipe") + ": is a named pipe, not a regular file"},
        {"--data " + Path("empty"), Path("empty") + ": not an archive"},
        {"--data " + Path("broken"), Path("broken") + ": not an archive"},
        {"--script " + Path("pipe") + " --data " + OSTERWYN_TEST_DATA, Path("pipe") + " is a named pipe"},
        {"--record " + Path("pipe") + " --data " + OSTERWYN_TEST_DATA, Path("pipe") + ": it is a named pipe"},
        {"--audio " + Path("pipe") + " --data " + OSTERWYN_TEST_DATA, Path("pipe") + ": is a named pipe"},
        {"--audio " + std::string(OSTERWYN_TEST_DATA) + " --data " + OSTERWYN_TEST_DATA,
         "is the data archive in use; a sound track must be a file of its own"},
    };
    for (const Case& c : cases) {
        // Each row gives its own --data, so the defaults are off. The limit of 60 seconds turns a
        // driver that waits on the pipe into a failed status check instead of a test run that
        // never ends.
        const ReplayResult result = Run(c.arguments + " --workdir " + folder_.string(), false, 60);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_NE(result.errors.find(c.mention), std::string::npos) << c.arguments << ": " << result.errors;
        EXPECT_EQ(Count(result.errors, "\n"), 1) << result.errors;
        EXPECT_TRUE(result.lines.empty());
    }
}

// An archive whose index is whole but one of whose entries is damaged opens;
// the run names the entry as the game meets it and ends with status 2.
TEST_F(ReplayTest, ADamagedEntryMetOnTheWayEndsWithTwo) {
    std::ifstream in(OSTERWYN_TEST_DATA, std::ios::binary);
    std::string archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(archive.size(), 1000u);
    // Reads four bytes of the archive as a little-endian number; the word at offset 12 is where
    // the index starts.
    const auto word = [&archive](size_t at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(archive[at + i]);
        return value;
    };
    const uint32_t indexAt = word(12);
    // The damage starts at offset 4096. With an index at or before that point the loop below would
    // change nothing, and the test would run on a whole archive.
    ASSERT_GT(indexAt, 4096u) << "the entries lie before the index";
    // Flips one byte in every 4096 and stops short of the index, which must stay whole for the
    // archive to open. An XOR with a value other than zero always changes the byte, and only the
    // copy in memory is touched.
    for (size_t at = 4096; at < indexAt; at += 4096) archive[at] ^= 0x55;  // the sounds loaded at once among them
    std::ofstream(Path("damaged.VUZOdE"), std::ios::binary) << archive;
    const ReplayResult result =
        Run("--start title --frames 3 --workdir " + folder_.string() + " --data " + Path("damaged.VUZOdE"), false, 60);
    EXPECT_EQ(result.status, 2) << result.errors;
    EXPECT_NE(result.errors.find(": damaged entry ("), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("has damaged entries"), std::string::npos) << result.errors;
}

// A Save.dat that is a named pipe is named in one line and the run plays on
// with the defaults, leaving it as it is; a temporary file a save cut short
// left behind is gone after the start.
TEST_F(ReplayTest, SaveThatIsAPipeNeitherHangsNorStopsTheRun) {
    ASSERT_EQ(mkfifo(Path("Save.dat").c_str(), 0600), 0);
    std::ofstream(Path("Save.dat.tmp")) << "cut short";
    const ReplayResult result = Run("--frames 5 --dump-at 5", true, 60);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.lines.size(), 1u);
    // The whole error output is compared, so any further message would fail the test as well.
    EXPECT_EQ(result.errors,
              "osterwyn: Save.dat is a named pipe, not a regular file; playing with the default "
              "options and records, which will not be saved\n");
    // A save that replaced the pipe with a regular file would be caught here.
    EXPECT_TRUE(std::filesystem::is_fifo(Path("Save.dat")));
    EXPECT_FALSE(std::filesystem::exists(Path("Save.dat.tmp")));
}

// Random input: one seed plays one game, another seed another; a quit on the
// way starts the game again, so that every frame asked for is played.
TEST_F(ReplayTest, MonkeyPlaysEveryFrameAndTheSameGameForOneSeed) {
    // The close on frame 20 opens the quit box and the y on frame 21 answers it, so the game ends
    // early in the 400 frames and has to start again for the rest.
    const std::string quitEarly = WriteScript("20 close\n21 down y\n40 up y\n");
    const std::string arguments = "--start title --monkey 400 --dump-every 100 --script " + quitEarly;
    const auto runFresh = [&](const std::string& seed) {  // each from no Save.dat
        // The quit on the way writes Save.dat. Without this removal the next run would start from
        // the saved settings, and two runs of one seed could differ for that reason alone.
        std::filesystem::remove(Path("Save.dat"));
        return Run("--seed " + seed + " " + arguments);
    };
    const ReplayResult first = runFresh("3");
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_TRUE(std::filesystem::exists(Path("Save.dat"))) << "the quit box was answered yes";
    ASSERT_EQ(first.lines.size(), 4u);
    EXPECT_EQ(Field(first.lines[3], "frame"), 400);
    EXPECT_EQ(runFresh("3").lines, first.lines);
    EXPECT_NE(runFresh("4").lines, first.lines);
}

TEST_F(ReplayTest, StartUpRunsLauncherLoadingAndLogosToTheTitle) {
    const std::string script = WriteScript("3 press return   # confirm the launcher\n");
    // Every frame is dumped, so a frame's line can be found by its number. The pictures of frames
    // 350 and 920 go to the build folder for looking at and are not checked here.
    const ReplayResult result =
        Run("--frames 1100 --dump-every 1 --script " + script + " --screenshot 5:" + Path("f5.png") +
            replay_run::ShotOption(350, "screenshots", "logo_maker") +
            replay_run::ShotOption(920, "screenshots", "logo_trial"));
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.lines.size(), 1100u);
    for (int frame : {1, 2}) EXPECT_EQ(Field(result.lines[frame - 1], "totalLoads"), 0) << "launcher";
    int frame = 3;
    // Loading begins on frame 3, where Return is pressed, and the fade climbs by 25 a frame: -65,
    // -40, -15 and 10 on frames 3 to 6.
    for (int fade : {-65, -40, -15, 10}) {
        EXPECT_EQ(Field(result.lines[frame - 1], "loadingActive"), 1);
        EXPECT_EQ(Field(result.lines[frame - 1], "FadeLevel"), fade);
        ++frame;
    }
    // Frame 5 has the fade at -15, still below zero, so nothing may be visible yet.
    EXPECT_TRUE(AllBlack(Path("f5.png")));

    std::string all;
    int firstTitle = 0;
    // Joins all the lines so that events can be counted over the whole run, and notes the first
    // frame on which the title scene is up.
    for (const std::string& line : result.lines) {
        all += line;
        if (!firstTitle && Field(line, "SceneId") == 1) firstTitle = static_cast<int>(Field(line, "frame"));
    }
    EXPECT_EQ(Count(all, "\"loadTick\""), 6);
    EXPECT_EQ(Count(all, "\"loadEnd\""), 1);
    // Without a title frame the index below would be -1, so the test stops here.
    ASSERT_GT(firstTitle, 0);
    EXPECT_EQ(Field(result.lines[firstTitle - 1], "logoIndex"), 3);
    EXPECT_EQ(Field(result.lines[firstTitle - 1], "mouseX"), 640);
}

TEST_F(ReplayTest, QuitBoxOnTheTitleAnswersNoThenYesAndSaves) {
    // Close opens the box on frame 20 and n shuts it on frame 25; close opens it again on frame 40
    // and y ends the program on frame 45, long before the 200 frames asked for.
    const std::string script = WriteScript(
        "20 close\n"
        "25 down n\n26 up n\n"
        "40 close\n"
        "45 down y\n");
    const ReplayResult result = Run("--start title --frames 200 --dump-every 1 --script " + script);
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.lines.size(), 45u);  // the program ends on the yes frame
    EXPECT_EQ(Field(result.lines[0], "SceneId"), 1);
    EXPECT_EQ(Field(result.lines[19], "quitConfirmOpen"), 1);
    EXPECT_EQ(Field(result.lines[19], "pauseMenuOpen"), 0);  // cleared before the title runs
    EXPECT_EQ(Field(result.lines[24], "quitConfirmOpen"), 0);
    EXPECT_EQ(Field(result.lines[44], "quitRequested"), 1);
    EXPECT_EQ(std::filesystem::file_size(Path("Save.dat")), 158u);
}

TEST_F(ReplayTest, ClosingTheLauncherEndsBeforeTheMainLoopAndSavesNothing) {
    // The close arrives on frame 2, while the launcher is still up. The run ends with status 0 all
    // the same, since closing the launcher is not an error.
    const ReplayResult result = Run("--frames 50 --dump-every 1 --script " + WriteScript("2 close\n"));
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.lines.size(), 1u);  // the launcher's first frame, then the end
    EXPECT_FALSE(std::filesystem::exists(Path("Save.dat")));
}

TEST_F(ReplayTest, DirectStartsRunTheirSceneFromFrameOne) {
    struct Case {
        std::string start;
        int scene;
    };
    // The tutorial and a chosen battle share scene 4. The first dumped line must already show the
    // scene with loading finished, with no launcher or logos before it.
    for (const Case& c : {Case{"title", 1}, Case{"tutorial", 4}, Case{"battle:2,3,1,1", 4}}) {
        const ReplayResult result = Run("--start " + c.start + " --frames 3 --dump-every 1");
        ASSERT_EQ(result.status, 0) << c.start << ": " << result.errors;
        ASSERT_EQ(result.lines.size(), 3u);
        EXPECT_EQ(Field(result.lines[0], "SceneId"), c.scene) << c.start;
        EXPECT_EQ(Field(result.lines[0], "loadingActive"), 0) << c.start;
    }
}

// Frames without a screenshot skip the pixel work; the pictures and the state
// are those of a run that draws every frame. The busy tutorial (firing,
// stains, turned draws kept from frame to frame) is drawn frame by frame just
// before its screenshot in one run, and not at all before it in the other.
TEST_F(ReplayTest, SkippedPixelWorkGivesTheSamePicturesAndState) {
    std::string script = "1 mouse 640 200\n262 press c\n";
    // Moves and clicks every fourth frame from 300 to 556. The x follows the frame number, from
    // 600 on frame 300 to 856 on frame 556, so the shots spread over the field.
    for (int frame = 300; frame < 560; frame += 4) {
        script += std::to_string(frame) + " mouse " + std::to_string(300 + frame % 700) + " 300\n";
        script += std::to_string(frame) + " click left\n";
    }
    const std::string common = "--start tutorial --frames 560 --dump-every 40 --script " + WriteScript(script);
    std::string everyFrame;
    // Asking for a picture of each frame from 520 to 559 forces the first run to draw them all
    // before frame 560; the second run draws only frame 560 of these.
    for (int frame = 520; frame < 560; ++frame) {
        everyFrame += " --screenshot " + std::to_string(frame) + ":" + Path("drawn" + std::to_string(frame) + ".png");
    }
    const ReplayResult drawn = Run(common + everyFrame + " --screenshot 560:" + Path("drawn.png"));
    const ReplayResult skipped = Run(common + " --screenshot 560:" + Path("skipped.png"));
    ASSERT_EQ(drawn.status, 0) << drawn.errors;
    ASSERT_EQ(skipped.status, 0) << skipped.errors;
    EXPECT_EQ(drawn.lines, skipped.lines);
    std::ifstream first(Path("drawn.png"), std::ios::binary), second(Path("skipped.png"), std::ios::binary);
    const std::string drawnBytes{std::istreambuf_iterator<char>(first), {}};
    const std::string skippedBytes{std::istreambuf_iterator<char>(second), {}};
    // Two files that were never written would both read as empty and compare equal.
    ASSERT_FALSE(drawnBytes.empty());
    // Compared inside EXPECT_TRUE so that a difference does not print two whole PNG files into the
    // test's output.
    EXPECT_TRUE(drawnBytes == skippedBytes);
}

}  // namespace
