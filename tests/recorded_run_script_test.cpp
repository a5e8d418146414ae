// Recorded runs end to end through osterwyn-replay: a scripted run recorded
// and played back gives the same dumps, picture and Save.dat; the golden
// recordings play to their recorded end; damaged, cut, foreign and edited
// recordings each stop with their one line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/run_items.h"
#include "replay_run_support.h"
#include "shell/run_file.h"

namespace {

namespace fs = std::filesystem;

// What one osterwyn-replay run left behind. The status stays -1 until a run fills it in, so a run
// that never started cannot pass for exit status 0, 1 or 2.
struct Played {
    int status = -1;
    // Run stores one element per output line, without the newline; RunWithFullDisk stores whatever
    // its single read returned as one element.
    std::vector<std::string> lines;  // the dumps
    std::string errors;
};

// Binary mode keeps the bytes exactly as stored, so pictures, saves and recordings compare byte
// for byte. A file that cannot be opened reads as an empty string, not as an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so the
// bytes are in place before a following Run opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Golden("story") is tests/fixtures/golden_story.osr in the source tree, so the fixtures are found
// whatever folder the tests are started from.
fs::path Golden(const std::string& name) {
    return fs::path(OSTERWYN_SOURCE_DIR) / "tests" / "fixtures" / ("golden_" + name + ".osr");
}

// Gives each test a temporary folder of its own, with scripts, recordings and pictures directly in
// it and one working folder below it for each name passed to Run.
class RecordedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        // The process id keeps test processes running side by side apart, and the test's name does
        // the same for tests within one process.
        folder_ = fs::temp_directory_path() / ("osterwyn-recorded-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left its folder behind, and an old Save.dat
        // in it would carry over into this test's runs.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp. The folder's name is still empty then, and
        // there is nothing to remove.
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    fs::path Path(const std::string& name) const { return folder_ / name; }

    // The driver with the build's archive, in the working folder `workdir` below the test's.
    // `shell` runs first in the same shell (a limit, a trap).
    Played Run(const std::string& arguments, const std::string& workdir, const std::string& data = OSTERWYN_TEST_DATA,
               const std::string& shell = "") {
        // A working folder is created once and then kept, so runs given the same name share its
        // Save.dat. Runs whose saves are to be compared need different names, as "recorded" and
        // "played" have.
        fs::create_directories(Path(workdir));
        // The parts are joined unquoted and split by the shell, which is how one `arguments`
        // string carries several options. `shell` is put directly in front of the program, so it
        // has to end with its own separator. Only the program's standard error goes to stderr.txt.
        const std::string command = shell + std::string(OSTERWYN_REPLAY_BIN) + " " + arguments + " --data " + data +
                                    " --workdir " + Path(workdir).string() + " --language ja 2>" +
                                    Path("stderr.txt").string();
        Played played;
        std::string out;
        played.status = replay_run::CaptureCommand(command, out);
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) played.lines.push_back(line);
        // Each run overwrites stderr.txt, so its text is taken here, once the command has ended
        // and before another run can replace it.
        played.errors = ReadBytes(Path("stderr.txt"));
        return played;
    }

    fs::path folder_;
};

bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

TEST_F(RecordedRunTest, APlaybackGivesTheSameFramesStateSaveAndPicture) {
    // A free battle chosen through its three steps, then moving and firing.
    std::ofstream(Path("script.txt")) << "1 mouse 140 450\n60 click left\n61 mouse 125 335\n115 click left\n"
                                         "116 mouse 545 235\n170 click left\n171 mouse 900 300\n180 down d\n"
                                         "440 lmb down\n520 lmb up\n530 up d\n531 press r\n560 click right\n"
                                         "570 mouse 300 500\n575 lmb down\n";
    // The screenshot option is left open after the colon, so that the recording and the playback
    // can each append their own file while sharing the frames and the dump points.
    const std::string dumps = " --dump-at 1,170,300,450,600 --frames 600 --screenshot 450:";
    const Played recorded = Run("--start setup --script " + Path("script.txt").string() + " --record " +
                                    Path("run.osr").string() + dumps + Path("recorded.png").string(),
                                "recorded");
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    // The playback gets neither --start nor --script: the start and the input come from the
    // recording alone. Its own working folder makes it write a Save.dat separate from the recorded
    // one.
    const Played played = Run("--play " + Path("run.osr").string() + dumps + Path("played.png").string(), "played");
    ASSERT_EQ(played.status, 0) << played.errors;
    EXPECT_EQ(played.errors, "");
    // One line for each of the five --dump-at frames. This has to stop the test on a mismatch,
    // because lines[4], the dump of frame 600, is read below.
    ASSERT_EQ(played.lines.size(), 5u);
    EXPECT_EQ(played.lines, recorded.lines);
    EXPECT_TRUE(Has(played.lines[4], "\"SceneId\":4,")) << "the battle runs";
    EXPECT_EQ(ReadBytes(Path("played.png")), ReadBytes(Path("recorded.png")));
    EXPECT_EQ(ReadBytes(Path("played/Save.dat")), ReadBytes(Path("recorded/Save.dat")));
}

TEST_F(RecordedRunTest, GoldenRunsPlayToTheirRecordedEnd) {
    struct Case {
        const char* name;
        const char* passesThrough;  // seen in some dump on the way
        const char* endsOn;         // the last dump
    };
    // The texts are matched against the raw dump line, and the closing comma is part of the match:
    // without it, "SceneId":1 would also be found in a line with "SceneId":10.
    const Case cases[] = {
        {"tutorial", "\"killRate\":100,", "\"SceneId\":1,"},
        {"story", "\"SceneId\":7,", "\"SceneId\":5,"},
    };
    for (const Case& c : cases) {
        // No --frames is given, so the recording itself decides where the run ends. A dump every
        // 10 frames means a state on the way counts only if it lasts into one of those frames.
        const Played played = Run("--play " + Golden(c.name).string() + " --dump-every 10", c.name);
        EXPECT_EQ(played.status, 0) << c.name << ": " << played.errors;
        EXPECT_EQ(played.errors, "") << c.name;
        // Stops the test when there are no dumps, since back() on an empty list is undefined.
        ASSERT_FALSE(played.lines.empty()) << c.name;
        bool passed = false;
        for (const std::string& line : played.lines) passed = passed || Has(line, c.passesThrough);
        EXPECT_TRUE(passed) << c.name << " never showed " << c.passesThrough;
        EXPECT_TRUE(Has(played.lines.back(), c.endsOn)) << c.name << ": " << played.lines.back().substr(0, 80);
        EXPECT_EQ(fs::file_size(Path(std::string(c.name) + "/Save.dat")), 158u) << c.name;
    }
}

// Builds one recording item: the tag byte, then the values in the order given. Items({100, 0},
// kItemMouse) is a mouse item with 100 followed by 0. Items whose fields are not all signed are
// written out by hand where they are needed.
ItemWriter Items(std::initializer_list<int64_t> signedValues, uint8_t tag) {
    ItemWriter items;
    items.Byte(tag);
    for (int64_t value : signedValues) items.Signed(value);
    return items;
}

// A recording rewritten block by block, with `extra` items put before the
// items of frame `frame` (from 1) and `header` changed, sealed again.
std::string EditedRecording(
    const std::string& bytes, size_t frame, const std::string& extra,
    const std::function<void(RunHeader&)>& header = [](RunHeader&) {}) {
    // A function that returns a value cannot use ASSERT, so a recording that does not parse is
    // reported by EXPECT and then answered with an empty string.
    std::string error;
    std::optional<RunFile> run = ParseRunFile(bytes, error);
    EXPECT_TRUE(run && run->damage.empty()) << error;
    if (!run) return "";
    // The header is changed before it is encoded, so the new file carries the edited values in a
    // well-formed header.
    header(run->header);
    std::string file = EncodeRunHeader(run->header);
    std::string frames;
    // Number of the first frame in the block being gathered, counted from 1 like `frame`.
    int first = 1;
    for (size_t i = 0; i < run->frames.size(); ++i) {
        std::string items(run->frames[i]);
        // `i` counts from 0 and `frame` from 1, so frame 400 is matched at i = 399. With `frame` 0
        // nothing matches and only the header differs, which is how the header cases use it.
        if (i + 1 == frame) items = extra + items;
        // The last frame must close with the session's end and the others with a frame's end;
        // otherwise the rewritten file would not read as a complete recording.
        AppendRunFrame(frames, items, i + 1 == run->frames.size() ? uint8_t{kItemSessionEnd} : uint8_t{kItemFrameEnd});
        // A block is written after every 30 frames and after the last one, which may leave it
        // shorter. At i = 29 the block starting at frame 1 goes out and `first` becomes 31, the
        // number of the frame gathered next.
        if ((i + 1) % 30 == 0 || i + 1 == run->frames.size()) {
            file += EncodeRunBlock(first, frames);
            frames.clear();
            first = static_cast<int>(i) + 2;
        }
    }
    return file;
}

// The story's recording with one mouse motion added in frame 400.
std::string EditedRecording(const std::string& bytes) {
    return EditedRecording(bytes, 400, Items({100, 0}, kItemMouse).Text());
}

// A session's home is part of what its recording knows: a battle given up
// through the pause menu leads to the free-battle setup when played back too;
// the same recording told it had no home (as recordings from before homes
// were) goes to the title instead, and so no longer plays as recorded.
TEST_F(RecordedRunTest, ASessionsHomeTravelsWithItsRecording) {
    std::ofstream(Path("script.txt")) << "10 press escape\n20 mouse 100 130\n30 click left\n";
    // Frame 29 is the last before the click at frame 30, so the two dumps show the battle and the
    // scene the click leads to.
    const std::string dumps = " --dump-at 29,30 --frames 40";
    const Played recorded = Run("--start battle:0,0,0,1 --home setup --script " + Path("script.txt").string() +
                                    " --record " + Path("run.osr").string() + dumps,
                                "recorded");
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    ASSERT_EQ(recorded.lines.size(), 2u);
    EXPECT_TRUE(Has(recorded.lines[0], "\"SceneId\":4,"));
    EXPECT_TRUE(Has(recorded.lines[1], "\"SceneId\":3,")) << "the setup, the session's home";
    const Played played = Run("--play " + Path("run.osr").string() + dumps, "played");
    EXPECT_EQ(played.status, 0) << played.errors;
    EXPECT_EQ(played.lines, recorded.lines);

    // Frame 0 leaves the input untouched, so the home in the header is the only difference between
    // the two recordings.
    WriteBytes(Path("homeless.osr"),
               EditedRecording(ReadBytes(Path("run.osr")), 0, "", [](RunHeader& h) { h.options.home = SCENE_TITLE; }));
    // The header is still valid, so the playing starts and stops only when the scene differs:
    // status 1, not the 2 of a recording refused outright.
    const Played homeless = Run("--play " + Path("homeless.osr").string() + dumps, "homeless");
    EXPECT_EQ(homeless.status, 1) << homeless.errors;
    EXPECT_TRUE(Has(homeless.errors, "scene")) << homeless.errors;
}

TEST_F(RecordedRunTest, BadRecordingsEachGiveTheirLine) {
    const std::string golden = ReadBytes(Golden("story"));
    ASSERT_GT(golden.size(), 1000u);
    std::string damaged = golden;
    // Flips a single bit two thirds of the way in, well past the header, so the damage shows up
    // during play and not when the file is opened.
    damaged[golden.size() * 2 / 3] ^= 0x40;
    // Cut inside a block, not between two (which would read as a recording stopped early).
    size_t cut = golden.size() * 2 / 3;
    std::string error;
    while (ParseRunFile(golden.substr(0, cut), error)->damage.rfind("ends without", 0) == 0) cut += 3;
    std::string foreign = golden;
    // Byte 8 is where the format version is read from, as the expected line with "version 7"
    // shows.
    foreign[8] = 7;
    std::string otherArchive = ReadBytes(OSTERWYN_TEST_DATA);
    // One extra byte at the end is enough to give the archive another checksum.
    otherArchive.push_back('\0');
    WriteBytes(Path("other.VUZOdE"), otherArchive);
    otherArchive.clear();

    struct Case {
        const char* name;
        std::string bytes;
        // Status 1 is for a recording that was accepted and then stopped during play, status 2 for
        // one that was refused before playing.
        int status;
        std::string line;  // what standard error must hold
        std::string data = OSTERWYN_TEST_DATA;
    };
    // In the edited case the extra motion goes in at frame 400, but the difference is reported at
    // frame 420 and in the scene, where the moved mouse first shows in the compared state.
    const Case cases[] = {
        {"damaged", damaged, 1, "; stopped after frame "},
        {"truncated", golden.substr(0, cut), 1, "the recording is cut short at frame "},
        {"foreign", foreign, 2, "recorded in format version 7, this game plays version 1"},
        {"archive", golden, 2, "recorded with another data archive (checksum ", Path("other.VUZOdE").string()},
        {"edited", EditedRecording(golden), 1, "frame 420: the game's state differs from the recording in \"scene\""},
        {"folder", "", 2, "not a regular file"},
    };
    for (const Case& c : cases) {
        // The folder case has no bytes of its own: the test's folder is passed as the recording,
        // to get the answer for something that is not a regular file.
        const fs::path file = c.bytes.empty() ? folder_ : Path(std::string(c.name) + ".osr");
        if (!c.bytes.empty()) WriteBytes(file, c.bytes);
        const Played played = Run("--play " + file.string(), c.name, c.data);
        EXPECT_EQ(played.status, c.status) << c.name << ": " << played.errors;
        EXPECT_NE(played.errors.find(c.line), std::string::npos) << c.name << ": " << played.errors;
        // Exactly one newline means exactly one message, so a second complaint about the same
        // fault fails the test as well.
        EXPECT_EQ(std::count(played.errors.begin(), played.errors.end(), '\n'), 1) << c.name << ": " << played.errors;
    }
}

TEST_F(RecordedRunTest, PlayTakesNoInputOfItsOwn) {
    // Each of these options would set something the recording already settles or would write a new
    // recording. The refusal has to name --play, so that the user sees which option the other one
    // clashes with.
    for (const char* clash : {"--seed 3", "--start title", "--monkey 10", "--record x.osr"}) {
        const Played played = Run("--play " + Golden("story").string() + " " + clash, "clash");
        EXPECT_EQ(played.status, 2) << clash;
        EXPECT_NE(played.errors.find("--play"), std::string::npos) << clash << ": " << played.errors;
    }
}

// Values no device gives, in a recording sealed again: each is damage at its
// frame (or a damaged header), never arithmetic on it.
TEST_F(RecordedRunTest, ValuesNoDeviceGivesAreDamageAtTheirFrame) {
    const std::string golden = ReadBytes(Golden("story"));
    // 2 to the power of 40 does not fit in 32 bits, so a reader that narrowed the value before
    // checking it would see a different number.
    constexpr int64_t kHuge = int64_t{1} << 40;
    // A pad axis item is the tag, the axis number and a signed change. 40000 is more than a 16-bit
    // axis can hold, yet it is accepted as an item and only refused once it is added to the axis's
    // position.
    ItemWriter axis;
    axis.Byte(kItemPadAxis);
    axis.Byte(0);
    axis.Signed(40000);
    // Here the axis number is what is wrong, so the item itself is refused and its harmless change
    // of 1 is not applied.
    ItemWriter missingAxis;
    missingAxis.Byte(kItemPadAxis);
    missingAxis.Byte(9);
    missingAxis.Signed(1);
    ItemWriter buttons;
    buttons.Byte(kItemPadButtons);
    buttons.Unsigned(uint64_t{1} << 40);
    // An answer item holds an unsigned count of calls to skip and then a signed value. The count
    // of 2 to the power of 62 must be refused before anything is counted or added with it.
    ItemWriter skipMany;
    skipMany.Byte(kItemAnswer);
    skipMany.Unsigned(uint64_t{1} << 62);
    skipMany.Signed(1);
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::string line;
    };
    // Two checks are told apart by their messages. "item N is out of range" means the value alone
    // is impossible, as with a motion of 2 to the power of 40; "mouse x out of range" means the
    // item passed but the running sum did not, as with 65536.
    const Case cases[] = {
        {"mouse past any window", EditedRecording(golden, 400, Items({kHuge, 0}, kItemMouse).Text()), 1,
         "damaged at frame 400 (item 3 is out of range)"},
        {"mouse summed out of range", EditedRecording(golden, 400, Items({65536, 0}, kItemMouse).Text()), 1,
         "damaged at frame 400 (mouse x out of range)"},
        {"pad axis summed out of range", EditedRecording(golden, 400, axis.Text()), 1,
         "damaged at frame 400 (pad axis out of range)"},
        {"no such pad axis", EditedRecording(golden, 400, missingAxis.Text()), 1,
         "damaged at frame 400 (item 8 is out of range)"},
        {"pad buttons it has not", EditedRecording(golden, 400, buttons.Text()), 1,
         "damaged at frame 400 (item 7 is out of range)"},
        {"clock far ahead", EditedRecording(golden, 400, Items({0, kHuge}, kItemAnswer).Text()), 1,
         "damaged at frame 400 (item 16 is out of range)"},
        {"clock summed out of range", EditedRecording(golden, 400, Items({0, -(int64_t{1} << 30)}, kItemAnswer).Text()),
         1, "damaged at frame 400 (clock answer out of range)"},
        {"calls skipped past any frame", EditedRecording(golden, 400, skipMany.Text()), 1,
         "damaged at frame 400 (item 16 is out of range)"},
        {"level past the last", EditedRecording(golden, 0, "", [](RunHeader& h) { h.options.level = INT32_MAX; }), 2,
         "the recording's header is damaged"},
        {"no such screen after the logos",
         EditedRecording(golden, 0, "", [](RunHeader& h) { h.options.sceneAfterLogos = -7; }), 2,
         "the recording's header is damaged"},
        {"no such home", EditedRecording(golden, 0, "", [](RunHeader& h) { h.options.home = SCENE_BATTLE; }), 2,
         "the recording's header is damaged"},
    };
    for (const Case& c : cases) {
        // The same file and working folder serve all the cases; writing the file replaces the
        // previous case's bytes completely.
        WriteBytes(Path("hostile.osr"), c.bytes);
        const Played played = Run("--play " + Path("hostile.osr").string(), "hostile");
        EXPECT_EQ(played.status, c.status) << c.name << ": " << played.errors;
        EXPECT_NE(played.errors.find(c.line), std::string::npos) << c.name << ": " << played.errors;
        EXPECT_EQ(std::count(played.errors.begin(), played.errors.end(), '\n'), 1) << c.name << ": " << played.errors;
    }
}

// Recording over, or playing from, a file the game itself reads or writes
// would destroy it: refused before anything is written.
TEST_F(RecordedRunTest, TheGamesOwnFilesAreNeverARecording) {
    // This is also the working folder of the runs below, so the Save.dat files written here are
    // the ones the game would use.
    const fs::path game = Path("game");
    fs::create_directories(game);
    fs::copy_file(OSTERWYN_TEST_DATA, game / "data.VUZOdE");
    for (const char* name : {"Save.dat", "Save.dat.old"}) WriteBytes(game / name, std::string(158, '\x01'));
    // The link lies outside the game's folder under an unrelated name, so the refusal has to
    // follow it to its target and cannot go by the path's text.
    fs::create_symlink(game / "Save.dat", Path("link-to-save"));
    const std::string archive = (game / "data.VUZOdE").string();
    const std::string archiveBytes = ReadBytes(archive);
    struct Case {
        std::string option;
        std::string what;
    };
    // Save.dat.tmp does not exist at this point: the name has to be refused even though there is
    // no file yet to compare with.
    const Case cases[] = {
        {"--record " + archive, "is the data archive in use"},
        {"--record " + (game / "Save.dat").string(), "is one of the game's Save.dat files"},
        {"--record " + (game / "Save.dat.old").string(), "is one of the game's Save.dat files"},
        {"--record " + (game / "Save.dat.tmp").string(), "is one of the game's Save.dat files"},
        {"--record " + Path("link-to-save").string(), "is one of the game's Save.dat files"},
        {"--play " + (game / "Save.dat").string(), "is one of the game's Save.dat files"},
    };
    for (const Case& c : cases) {
        const Played played = Run(c.option + " --frames 5", "game", archive);
        EXPECT_EQ(played.status, 2) << c.option << ": " << played.errors;
        EXPECT_NE(played.errors.find(c.what), std::string::npos) << c.option << ": " << played.errors;
        EXPECT_EQ(std::count(played.errors.begin(), played.errors.end(), '\n'), 1) << c.option;
        EXPECT_EQ(ReadBytes(game / "Save.dat"), std::string(158, '\x01')) << c.option;
        EXPECT_EQ(ReadBytes(game / "Save.dat.old"), std::string(158, '\x01')) << c.option;
        // A refused run must not have created the file either, not even an empty one.
        EXPECT_FALSE(fs::exists(game / "Save.dat.tmp")) << c.option;
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole archive.
    EXPECT_TRUE(ReadBytes(archive) == archiveBytes);
}

// A recording being written is locked: a second game recording into it is
// refused, and the first one's file is left as it is.
TEST_F(RecordedRunTest, ASecondGameCannotRecordIntoTheSameFile) {
    const fs::path file = Path("shared.osr");
    WriteBytes(file, "being recorded");
    const int held = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // The test plays the part of the first game. A flock lock belongs to the opened file, not to
    // its name, so the run below, opening the file itself, meets the lock; it must be held until
    // that run has ended.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const Played played = Run("--record " + file.string() + " --frames 5", "second");
    ::close(held);
    EXPECT_EQ(played.status, 2) << played.errors;
    EXPECT_NE(played.errors.find("another copy of the game is recording into it"), std::string::npos) << played.errors;
    // Unchanged bytes show that the second game did not truncate the file before it asked for the
    // lock.
    EXPECT_EQ(ReadBytes(file), "being recorded");
}

// osterwyn-replay with ARGUMENTS under a file size limit (a full disk stands in),
// its SIGXFSZ ignored as a full disk sends none.
Played RunWithFullDisk(const std::vector<std::string>& arguments, rlim_t limit) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        // Soft and hard limit are the same, so the child cannot raise it again. It is set after
        // the fork and therefore binds only the child; it counts file sizes, so output through the
        // pipes is unaffected.
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, SIG_IGN);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // The list points into `arguments`, which stays alive until execv replaces the process,
        // and ends with the null pointer that execv requires.
        std::vector<char*> argv{const_cast<char*>(OSTERWYN_REPLAY_BIN)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(OSTERWYN_REPLAY_BIN, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Played played;
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and gives -1, so a crash matches none of the
    // expected statuses.
    played.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    char buffer[1 << 16];
    // The child has already ended when the pipes are read, so what it prints on each must fit in
    // the pipe's own buffer, or it would block and waitpid would not return. That suits the few
    // lines expected here.
    const ssize_t errors = ::read(err[0], buffer, sizeof buffer);
    played.errors.assign(buffer, errors > 0 ? static_cast<size_t>(errors) : 0);
    const ssize_t lines = ::read(out[0], buffer, sizeof buffer);
    if (lines > 0) played.lines.emplace_back(buffer, static_cast<size_t>(lines));
    ::close(out[0]);
    ::close(err[0]);
    return played;
}

// A disk that fills up at the header leaves no file; later, the game plays on,
// the recording keeps what was written, and the end says so once, with status 1.
TEST_F(RecordedRunTest, AFullDiskIsToldOnceAndLeavesNoEmptyRecording) {
    const std::string data = OSTERWYN_TEST_DATA;
    const std::string none = Path("none.osr").string();
    // With a limit of 0 not even the header's first byte can be written, so the run is refused
    // with status 2 and the file it created must be gone again.
    const Played atHeader = RunWithFullDisk({"--record", none, "--frames", "5", "--data", data}, 0);
    EXPECT_EQ(atHeader.status, 2) << atHeader.errors;
    EXPECT_NE(atHeader.errors.find("cannot record into " + none), std::string::npos) << atHeader.errors;
    EXPECT_FALSE(fs::exists(none));

    const std::string some = Path("some.osr").string();
    // 512 bytes leave room for the header but not for all 300 frames, so the writing fails while
    // the game is running. The dump at frame 300 shows that it played on regardless.
    const Played later = RunWithFullDisk(
        {"--start", "tutorial", "--record", some, "--frames", "300", "--dump-at", "300", "--data", data}, 512);
    EXPECT_EQ(later.status, 1) << later.errors;
    EXPECT_EQ(later.lines.size(), 1u) << "the game played on to its last frame";
    EXPECT_NE(later.errors.find("cannot write the recording " + some), std::string::npos) << later.errors;
    EXPECT_EQ(std::count(later.errors.begin(), later.errors.end(), '\n'), 1) << later.errors;
    // What was written before the limit is still a readable recording: it plays and then stops
    // with status 1, because the end mark never reached the file.
    const Played played = Run("--play " + some, "played");
    EXPECT_EQ(played.status, 1);
    EXPECT_NE(played.errors.find("ends without its end mark"), std::string::npos) << played.errors;
}

// Stopped by SIGTERM, a playing removes the folder it made for the recording's Save.dat.
TEST_F(RecordedRunTest, ASignalledPlayingLeavesNoScratchFolder) {
    // Forked directly and not started through Run, because the signal below needs the program's
    // own process id and Run only returns after the program has ended.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("TMPDIR", folder_.c_str(), 1);
        const std::string data = OSTERWYN_TEST_DATA;
        const std::string golden = Golden("story").string();
        ::execl(OSTERWYN_REPLAY_BIN, OSTERWYN_REPLAY_BIN, "--play", golden.c_str(), "--data", data.c_str(), nullptr);
        ::_exit(127);
    }
    // Counts the entries whose names start with the prefix; rfind with position 0 can only match
    // at the beginning, and each match adds 1.
    const auto scratchFolders = [this] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder_))
            count += entry.path().filename().string().rfind("osterwyn-play-", 0) == 0;
        return count;
    };
    // Looks every 10 ms, at most 1000 times, so the wait ends after about 10 seconds if the folder
    // never appears. Signalling earlier could stop the program before it had anything to remove.
    for (int waited = 0; waited < 1000 && scratchFolders() == 0; ++waited) ::usleep(10000);
    ASSERT_EQ(scratchFolders(), 1) << "the playing made its folder";
    ::kill(child, SIGTERM);  // the golden run plays for far longer than a poll

    int status = 0;
    ::waitpid(child, &status, 0);
    // A normal exit with status 1 shows that the program handled the signal itself; the default
    // action of SIGTERM would make WIFEXITED false. Having waited for the child, the count below
    // cannot run ahead of its cleanup.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(scratchFolders(), 0);
}

}  // namespace
