// Save.dat: layout, defaults, damaged files, the whole-file replacement, and
// the start-up launcher.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "app_test_support.h"
#include "child_process_support.h"
#include "shell/launcher.h"
#include "shell/main_loop.h"

namespace {

using app_test::AppTest;

std::vector<uint8_t> ReadBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ReadLikeStartUp() {
    ResetSettingsBeforeRead();
    ReadSettingsFile();
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

mode_t ModeOf(const char* path) {
    struct stat status {};
    stat(path, &status);
    return status.st_mode & 07777;
}

// A whole file with records a player would miss: a cleared mission, an open
// chapter, a best score, the shot count, quiet music.
std::vector<uint8_t> FileWithRecords() {
    ApplyDefaultSettings();
    settings.missionCleared[0] = 0;
    settings.chapterLocked[0] = 0;
    settings.stageBestScore[2] = 48210;
    settings.shotsFired = 9150;
    settings.musicVolume = 20;
    std::vector<uint8_t> bytes(kSettingsFileSize);
    EncodeSettings(bytes.data());
    return bytes;
}

using SettingsTest = AppTest;

TEST_F(SettingsTest, NoFileGivesTheDefaultsAndWritesNothing) {
    ReadLikeStartUp();
    EXPECT_EQ(settings.masterVolume, 125);
    EXPECT_EQ(settings.musicVolume, 50);
    EXPECT_EQ(settings.effectsVolume, 50);
    EXPECT_EQ(mouseSensitivity, 1.0f);
    EXPECT_EQ(settings.screenNoise, 1);
    EXPECT_EQ(settings.windowedMode, 0);
    EXPECT_EQ(settings.imageColourDepth, 16);
    EXPECT_EQ(settings.finalLocked, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(settings.stageBestRank[i], 5);
    for (uint8_t cleared : settings.missionCleared) EXPECT_EQ(cleared, 1);
    for (uint8_t locked : settings.unlockLocked) EXPECT_EQ(locked, 1);
    EXPECT_FALSE(std::filesystem::exists("Save.dat"));
}

TEST_F(SettingsTest, FieldsSitAtTheirOffsetsLittleEndian) {
    ApplyDefaultSettings();
    settings.stageBestScore[0] = 0x01020304;
    settings.shotsFired = -2;
    mouseSensitivity = 1.0f;
    settings.masterVolume = 250;
    settings.imageColourDepth = 32;
    uint8_t bytes[kSettingsFileSize];
    EncodeSettings(bytes);
    EXPECT_EQ(bytes[17], 1);  // last missionCleared
    EXPECT_EQ((std::vector<uint8_t>(bytes + 42, bytes + 46)), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(bytes[66], 5);  // stageBestRank[0]
    EXPECT_EQ((std::vector<uint8_t>(bytes + 124, bytes + 128)), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes[132], 1);  // finalLocked
    EXPECT_EQ((std::vector<uint8_t>(bytes + 133, bytes + 137)), (std::vector<uint8_t>{0, 0, 0x80, 0x3F}));
    EXPECT_EQ(bytes[145], 250);
    EXPECT_EQ(bytes[149], 1);  // screenNoise
    EXPECT_EQ(bytes[154], 32);
}

TEST_F(SettingsTest, WrittenFileReadsBackAndRewritesByteIdentical) {
    ApplyDefaultSettings();
    mouseSensitivity = 1.37f;
    settings.missionCleared[4] = 0;
    settings.stageBestScore[5] = 9999999;
    settings.stageBestRank[2] = 1;
    settings.stageBestLevel[3] = 3;
    settings.unlockLocked[9] = 0;
    settings.lifetimeKills = 123456;
    settings.musicVolume = 70;
    settings.effectsVolume = 0;
    settings.masterVolume = 225;
    settings.screenNoise = 0;
    settings.windowedMode = 1;
    settings.imageColourDepth = 32;
    WriteSettingsFile();
    const std::vector<uint8_t> first = ReadBytes("Save.dat");
    ASSERT_EQ(first.size(), 158u);
    EXPECT_FALSE(std::filesystem::exists("Save.dat.tmp"));

    ReadLikeStartUp();
    EXPECT_EQ(mouseSensitivity, 1.37f);
    EXPECT_EQ(settings.stageBestScore[5], 9999999);
    EXPECT_EQ(settings.masterVolume, 225);
    EXPECT_EQ(settings.imageColourDepth, 32);
    WriteSettingsFile();
    EXPECT_EQ(ReadBytes("Save.dat"), first);
}

TEST_F(SettingsTest, ShortFileFillsFieldsAsFarAsItReaches) {
    WriteBytes("Save.dat", std::vector<uint8_t>(10, 0));
    ReadLikeStartUp();
    EXPECT_EQ(settings.missionCleared[9], 0);
    EXPECT_EQ(settings.missionCleared[10], 0);  // beyond the end: the value before reading
    EXPECT_EQ(settings.masterVolume, 250);
    EXPECT_EQ(settings.musicVolume, 50);
    EXPECT_EQ(mouseSensitivity, -1.0f);
    EXPECT_EQ(settings.imageColourDepth, 0);
}

// Shorter files are read as far as they reach, as before, and longer ones as
// far as the fields go, but say so; the first save keeps the file as it was,
// whole, beside the new one, once.
TEST_F(SettingsTest, FileOfAnotherSizeIsReportedAndKeptWholeAsOldBeforeTheFirstSave) {
    const std::vector<uint8_t> whole = FileWithRecords();
    for (const size_t size : {size_t(0), size_t(1), size_t(42), size_t(133), size_t(157), size_t(158), size_t(159),
                              size_t(4096), size_t(1) << 20}) {
        std::filesystem::remove("Save.dat.old");
        std::vector<uint8_t> bytes(size, 0x5A);
        std::copy_n(whole.begin(), std::min(size, whole.size()), bytes.begin());
        WriteBytes("Save.dat", bytes);
        testing::internal::CaptureStderr();
        ReadLikeStartUp();
        const std::string message = testing::internal::GetCapturedStderr();
        WriteSettingsFile();
        EXPECT_EQ(ReadBytes("Save.dat").size(), 158u) << size;
        if (size == 158) {
            EXPECT_EQ(message, "");
            EXPECT_FALSE(std::filesystem::exists("Save.dat.old"));
            continue;
        }
        const std::string outcome = size < 158 ? "the fields past its end take their start-up values"
                                               : "the bytes after the first 158 are left out";
        EXPECT_EQ(message, "osterwyn: Save.dat is " + std::to_string(size) + " bytes long, not 158; " + outcome +
                               " (the file is kept as Save.dat.old when the game saves)\n");
        if (size > 158) {
            EXPECT_EQ(ReadBytes("Save.dat"), whole) << "the records in its first 158 bytes are kept";
        }
        EXPECT_EQ(ReadBytes("Save.dat.old"), bytes) << size;
        EXPECT_FALSE(std::filesystem::exists("Save.dat.old.tmp"));
        std::filesystem::remove("Save.dat.old");
        WriteSettingsFile();
        EXPECT_FALSE(std::filesystem::exists("Save.dat.old")) << "kept once, before the first save only";
    }
}

// Playing a recording, the Save.dat read is the recording's, in a scratch
// folder: the line says whose it is and promises no copy, and none is made.
// Start-up's reset leaves the setting as it was made before.
TEST_F(SettingsTest, ARecordingsSaveOfAnotherSizeIsNamedAsTheRecordings) {
    WriteBytes("Save.dat", std::vector<uint8_t>(100, 0));
    SaveFileIsFromRecording(true);
    testing::internal::CaptureStderr();
    ReadLikeStartUp();
    const std::string message = testing::internal::GetCapturedStderr();
    WriteSettingsFile();
    SaveFileIsFromRecording(false);
    EXPECT_EQ(message,
              "osterwyn: the recording's Save.dat is 100 bytes long, not 158; the fields past its end take their "
              "start-up values\n");
    EXPECT_EQ(ReadBytes("Save.dat").size(), 158u);
    EXPECT_FALSE(std::filesystem::exists("Save.dat.old"));
}

TEST_F(SettingsTest, NumberCutByTheEndKeepsItsValue) {
    ApplyDefaultSettings();
    uint8_t bytes[kSettingsFileSize];
    EncodeSettings(bytes);
    WriteBytes("Save.dat", std::vector<uint8_t>(bytes, bytes + 147));  // masterVolume cut after two bytes
    ReadLikeStartUp();
    EXPECT_EQ(settings.effectsVolume, 50);
    EXPECT_EQ(settings.masterVolume, 250);
}

TEST_F(SettingsTest, DamagedFilesNeverCrashAndLongFilesAreCutAt158) {
    std::mt19937 random(42);
    for (size_t size : {size_t(0), size_t(1), size_t(157), size_t(158), size_t(4096)}) {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        WriteBytes("Save.dat", bytes);
        ReadLikeStartUp();
        TakeSettingsWorkingCopies();
        EXPECT_EQ(EffectsVolume(), std::clamp(EffectsVolume(), 0, 255)) << size;
        EXPECT_EQ(MusicVolume(), std::clamp(MusicVolume(), 0, 255)) << size;
        if (size >= 158) {
            WriteSettingsFile();
            EXPECT_EQ(ReadBytes("Save.dat"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 158)) << size;
        }
    }
}

// Bytes 133..136 holding a value that is not a finite number (a damaged file)
// give the default sensitivity, and the repaired value is what is saved.
TEST_F(SettingsTest, NonFiniteSensitivityTakesTheDefault) {
    for (const uint32_t bits : {0x7FC00000u, 0xFFC00001u, 0x7F800000u, 0xFF800000u}) {  // NaNs, infinities
        ApplyDefaultSettings();
        uint8_t bytes[kSettingsFileSize];
        EncodeSettings(bytes);
        for (int i = 0; i < 4; ++i) bytes[133 + i] = static_cast<uint8_t>(bits >> (8 * i));
        WriteBytes("Save.dat", std::vector<uint8_t>(bytes, bytes + kSettingsFileSize));
        ReadLikeStartUp();
        EXPECT_EQ(mouseSensitivity, kDefaultMouseSensitivity) << std::hex << bits;
        WriteSettingsFile();
        const std::vector<uint8_t> saved = ReadBytes("Save.dat");
        EXPECT_EQ((std::vector<uint8_t>(saved.begin() + 133, saved.begin() + 137)),
                  (std::vector<uint8_t>{0, 0, 0x80, 0x3F}))
            << std::hex << bits;
    }
}

// Every failed save says so in one line, with the system's reason, and the
// old file stays whole.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    ApplyDefaultSettings();
    WriteSettingsFile();
    EXPECT_FALSE(LastSaveFailed());
    const std::vector<uint8_t> old = ReadBytes("Save.dat");
    std::filesystem::create_directory("Save.dat.tmp");  // the temporary file cannot be made
    settings.masterVolume = 0;
    testing::internal::CaptureStderr();
    WriteSettingsFile();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("Save.dat.tmp (" + std::string(std::strerror(EISDIR)) + ")"), std::string::npos) << message;
    EXPECT_NE(message.find("the options and records were not saved"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(ReadBytes("Save.dat"), old);
    EXPECT_TRUE(LastSaveFailed()) << "the game ends with status 1";

    std::filesystem::remove("Save.dat.tmp");
    WriteSettingsFile();
    EXPECT_FALSE(LastSaveFailed()) << "only the last save counts";
}

// A Save.dat the player made read-only is left alone, even where the folder
// would let it be replaced.
TEST_F(SettingsTest, ReadOnlySaveIsLeftAloneAndSaysSo) {
    ApplyDefaultSettings();
    WriteSettingsFile();
    const std::vector<uint8_t> old = ReadBytes("Save.dat");
    std::filesystem::permissions("Save.dat", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
    settings.masterVolume = 0;
    testing::internal::CaptureStderr();
    WriteSettingsFile();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message, "osterwyn: Save.dat is read-only; the options and records were not saved\n");
    EXPECT_EQ(ReadBytes("Save.dat"), old);
    EXPECT_TRUE(LastSaveFailed());
    EXPECT_FALSE(std::filesystem::exists("Save.dat.tmp"));
    std::filesystem::permissions("Save.dat", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// A Save.dat that is no file (a named pipe, a folder), or far too large to
// be one, is named at once, the game plays on the defaults and leaves it as it
// is. A pipe opened for reading would wait for a writer forever: the child's
// deadline catches that.
TEST_F(SettingsTest, SaveThatIsNoFileIsNamedWithoutWaitingAndLeftAlone) {
    constexpr uintmax_t kTooLarge = (1u << 20) + 1;
    struct Case {
        const char* problem;
        std::function<void()> make;
        bool (*still)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"is a named pipe, not a regular file", [] { ASSERT_EQ(mkfifo("Save.dat", 0600), 0); },
         [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); }},
        {"is a folder, not a regular file", [] { std::filesystem::create_directory("Save.dat"); },
         [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); }},
        {"is 1048577 bytes long, over the 1048576 bytes read at most",
         [] { WriteBytes("Save.dat", std::vector<uint8_t>(kTooLarge, 1)); },
         [](const std::filesystem::path& p) { return std::filesystem::file_size(p) == kTooLarge; }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("Save.dat");
        c.make();
        const int status = child_test::RunInChild(
            [] {
                ReadLikeStartUp();
                const bool defaults = settings.musicVolume == 50 && settings.masterVolume == 125;
                WriteSettingsFile();
                return defaults && LastSaveFailed() ? 0 : 1;
            },
            {.seconds = 20, .stderrFile = (root_ / "errors.txt").string()});
        ASSERT_NE(status, child_test::kHung) << c.problem << ": the game waited on Save.dat";
        EXPECT_EQ(status, 0) << c.problem;
        const std::string errors = child_test::ReadText(root_ / "errors.txt");
        EXPECT_EQ(LineCount(errors), 2) << errors;
        EXPECT_NE(errors.find("Save.dat " + std::string(c.problem) + "; playing with the default"), std::string::npos)
            << errors;
        EXPECT_NE(errors.find("the options and records were not saved"), std::string::npos) << errors;
        EXPECT_TRUE(c.still("Save.dat")) << c.problem;
    }
}

// A Save.dat the player cannot read (mode 0200, writable only, or 000) holds
// records the game cannot see: one line with the system's reason, the
// defaults for the run, and neither its bytes nor its mode are touched by a
// save. Root reads anything, so the run is made as an unprivileged user.
TEST_F(SettingsTest, UnreadableSaveIsNamedAndNeverWrittenOver) {
    const std::vector<uint8_t> records = FileWithRecords();
    for (const mode_t mode : {mode_t(0200), mode_t(0000)}) {
        std::filesystem::remove("Save.dat");
        WriteBytes("Save.dat", records);
        ASSERT_EQ(chmod("Save.dat", mode), 0);
        child_test::GiveToUnprivileged("Save.dat");
        child_test::GiveToUnprivileged(root_);
        const int status = child_test::RunInChild(
            [] {
                ReadLikeStartUp();
                const bool defaults = settings.musicVolume == 50 && settings.shotsFired == 0;
                WriteSettingsFile();
                return defaults && LastSaveFailed() ? 0 : 1;
            },
            {.unprivileged = true, .stderrFile = (root_ / "errors.txt").string()});
        if (status == child_test::kCannotDrop) GTEST_SKIP() << "this machine cannot run a test as an unprivileged user";
        EXPECT_EQ(status, 0) << std::oct << mode;
        const std::string errors = child_test::ReadText(root_ / "errors.txt");
        const std::string reason = "Save.dat cannot be opened (" + std::string(std::strerror(EACCES)) + ")";
        EXPECT_EQ(errors, "osterwyn: " + reason +
                              "; playing with the default options and records, which will not be saved\n"
                              "osterwyn: " +
                              reason + " and is left as it is; the options and records were not saved\n")
            << std::oct << mode;
        EXPECT_EQ(ModeOf("Save.dat"), mode);
        chmod("Save.dat", 0600);
        EXPECT_EQ(ReadBytes("Save.dat"), records) << std::oct << mode;
    }
}

// Saving through a symbolic link replaces the file it names and keeps the
// link, also when that file is not there yet; any save keeps the file's mode,
// even one the umask would narrow.
TEST_F(SettingsTest, SaveGoesThroughALinkAndKeepsTheMode) {
    const mode_t oldMask = umask(022);
    std::filesystem::create_directory("kept");
    WriteBytes("kept/records.bin", FileWithRecords());
    ASSERT_EQ(chmod("kept/records.bin", 0664), 0);
    std::filesystem::create_symlink("kept/records.bin", "Save.dat");
    ReadLikeStartUp();
    EXPECT_EQ(settings.shotsFired, 9150);
    settings.masterVolume = 75;
    WriteSettingsFile();
    EXPECT_TRUE(std::filesystem::is_symlink("Save.dat"));
    EXPECT_EQ(ReadBytes("kept/records.bin")[145], 75);
    EXPECT_EQ(ModeOf("kept/records.bin"), 0664u);
    EXPECT_FALSE(std::filesystem::exists("kept/records.bin.tmp"));

    std::filesystem::remove("kept/records.bin");
    WriteSettingsFile();
    EXPECT_TRUE(std::filesystem::is_symlink("Save.dat"));
    EXPECT_EQ(ReadBytes("kept/records.bin").size(), 158u) << "the file the link names is made";

    std::filesystem::remove("Save.dat");
    WriteBytes("Save.dat", FileWithRecords());
    ASSERT_EQ(chmod("Save.dat", 0600), 0);
    WriteSettingsFile();
    EXPECT_EQ(ModeOf("Save.dat"), 0600u);
    umask(oldMask);
}

// Run by root, the game must not read or write through a link another user
// planted: it would write over the file they chose and copy it into their
// hands (as Save.dat.old, or in a recording). A link is followed only while
// every link on the way and the file at its end are the user's, and a file
// not made yet only into a folder of the user's that no one else can write;
// otherwise one line at the start, the defaults, and one line at the save,
// which writes nothing. The user's own links, chained too, are saved through.
TEST_F(SettingsTest, OnlyTheUsersOwnLinksAreFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    namespace fs = std::filesystem;
    const std::vector<uint8_t> records = FileWithRecords();
    const auto link = [](const char* target, const char* at) { fs::create_symlink(target, at); };
    const auto theirs = [&](const char* target, const char* at) {
        link(target, at);
        child_test::GiveToUnprivileged(at);
    };
    const auto refused = [](const std::string& problem) {
        return std::make_pair(problem + "; playing with the default options and records, which will not be saved",
                              problem + " and is left as it is; the options and records were not saved");
    };
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::pair<std::string, std::string> lines;  // at the start and at the save; empty: none
    };
    const Case cases[] = {
        {"another user's link", [&] { theirs("private/secret", "Save.dat"); },
         refused("Save.dat is a symbolic link that belongs to another user")},
        {"through another user's link", [&] { link("theirs/hop", "Save.dat"); },
         refused("Save.dat is a symbolic link to theirs/hop, which belongs to another user")},
        {"to another user's file", [&] { link("theirs/file", "Save.dat"); },
         refused("Save.dat is a symbolic link to theirs/file, which belongs to another user")},
        {"to a new file in another user's folder", [&] { link("theirs/new", "Save.dat"); },
         refused("Save.dat is a symbolic link to theirs/new, whose folder belongs to another user")},
        {"to a new file in a folder anyone can write", [&] { link("open/new", "Save.dat"); },
         refused("Save.dat is a symbolic link to open/new, whose folder can be written by other users")},
        {"Save.dat.old another user's link",
         [&] {
             WriteBytes("Save.dat", std::vector<uint8_t>(records.begin(), records.begin() + 100));
             theirs("private/secret", "Save.dat.old");
         },
         {"Save.dat is 100 bytes long",
          "Save.dat.old is a symbolic link that belongs to another user; the options "
          "and records were not saved"}},
        {"own links, chained", [&] { link("mine/hop", "Save.dat"); }, {"", ""}},
    };
    for (const Case& c : cases) {
        for (const char* made : {"Save.dat", "Save.dat.old", "private", "theirs", "mine", "open"}) fs::remove_all(made);
        fs::create_directories("private");
        WriteBytes("private/secret", records);
        fs::create_directories("theirs");
        WriteBytes("theirs/file", records);
        theirs("../private/secret", "theirs/hop");
        for (const char* given : {"theirs", "theirs/file"}) child_test::GiveToUnprivileged(given);
        fs::create_directories("mine");
        WriteBytes("mine/records.bin", records);
        link("records.bin", "mine/hop");
        fs::create_directories("open");
        fs::permissions("open", fs::perms::all);
        c.plant();

        testing::internal::CaptureStderr();
        ReadLikeStartUp();
        const std::string atStart = testing::internal::GetCapturedStderr();
        const bool followed = c.lines.first.empty();
        EXPECT_EQ(settings.shotsFired, followed ? 9150 : 0) << c.name << ": read only through the user's own links";
        settings.masterVolume = 75;
        testing::internal::CaptureStderr();
        WriteSettingsFile();
        const std::string atSave = testing::internal::GetCapturedStderr();

        for (const auto& [line, expected] : {std::pair(atStart, c.lines.first), std::pair(atSave, c.lines.second)}) {
            EXPECT_EQ(LineCount(line), expected.empty() ? 0 : 1) << c.name << ": " << line;
            EXPECT_NE(line.find(expected), std::string::npos) << c.name << ": " << line;
        }
        EXPECT_EQ(LastSaveFailed(), !followed) << c.name;
        for (const char* kept : {"private/secret", "theirs/file"}) EXPECT_EQ(ReadBytes(kept), records) << c.name;
        EXPECT_FALSE(fs::exists("theirs/new") || fs::exists("open/new")) << c.name;
        if (followed) {
            EXPECT_EQ(ReadBytes("mine/records.bin")[145], 75) << "saved through both links";
        }
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status("Save.dat.old"))) << c.name << ": a copy of no one's file";
    }
}

// A save cut short by a kill leaves its temporary file; the next start removes
// it, beside Save.dat or beside the file a link names.
TEST_F(SettingsTest, LeftoverTemporaryFilesAreRemovedAtStart) {
    WriteBytes("Save.dat.tmp", {1, 2, 3});
    ASSERT_EQ(mkfifo("Save.dat.old.tmp", 0600), 0);
    RemoveLeftoverSaveFiles();
    EXPECT_FALSE(std::filesystem::exists("Save.dat.tmp"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("Save.dat.old.tmp")));

    std::filesystem::create_directory("kept");
    std::filesystem::create_symlink("kept/records.bin", "Save.dat");
    WriteBytes("kept/records.bin.tmp", {1, 2, 3});
    RemoveLeftoverSaveFiles();
    EXPECT_FALSE(std::filesystem::exists("kept/records.bin.tmp"));
}

TEST_F(SettingsTest, WorkingCopiesFollowTheFile) {
    ApplyDefaultSettings();
    settings.chapterLocked[0] = 0;
    settings.unlockLocked[3] = 0;
    settings.finalLocked = 0;
    TakeSettingsWorkingCopies();
    EXPECT_EQ(chapterLockedShown[0], 0);
    EXPECT_EQ(finalLockedShown, 0);
    EXPECT_EQ(chapterDoneShown[0], 1);
}

// The launcher, driven frame by frame through the frame hook.
class LauncherTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WriteImage("data/Image/sys/pop/pop_00.png", 212, 202, platform_test::kWhite);
        WriteImage("data/Image/sys/pop/check.png", 12, 12, platform_test::kRed);
        ApplyDefaultSettings();
    }

    // Runs the launcher; `script` is called after each presented frame with its number.
    void RunWith(std::function<void(int)> script) {
        SetFrameHook([script](int frame) {
            script(frame);
            if (frame >= 50) RequestProgramStop();  // a test that never confirms still ends
        });
        RunLauncher();
        SetFrameHook(nullptr);
        ResetProgramStop();
    }

    static void Click(int frame, int at, int x, int y) {
        if (frame == at - 1) {
            HeadlessSetMouse(x, y);
            HeadlessSetMouseButton(0, true);
        }
        if (frame == at) HeadlessSetMouseButton(0, false);
    }
};

TEST_F(LauncherTest, HeldReturnConfirmsOnTheFirstFrame) {
    HeadlessSetKey(KEY_RETURN, true);
    const int before = PresentedFrames();
    RunWith([](int) {});
    HeadlessSetKey(KEY_RETURN, false);
    EXPECT_EQ(PresentedFrames(), before);
    EXPECT_EQ(settings.windowedMode, 0);
    EXPECT_EQ(settings.imageColourDepth, 16);
}

TEST_F(LauncherTest, BoxesSetChoicesAndYConfirms) {
    RunWith([](int frame) {
        Click(frame, 3, 70, 55);   // windowed
        Click(frame, 5, 65, 49);   // between the boxes: nothing
        Click(frame, 7, 78, 152);  // 32-bit, last pixel of its box
        if (frame == 9) HeadlessSetKey(KEY_Y, true);
    });
    HeadlessSetKey(KEY_Y, false);
    EXPECT_EQ(settings.windowedMode, 1);
    EXPECT_EQ(settings.imageColourDepth, 32);
    EXPECT_FALSE(ProgramStopRequested());
}

TEST_F(LauncherTest, OkBoxConfirmsAndMarksFollowTheChoices) {
    int checkAt56 = 0;
    RunWith([&](int frame) {
        Click(frame, 2, 66, 52);
        for (const DrawRecord& record : DrawLog()) checkAt56 += record.x == 66 && record.y == 56;
        Click(frame, 4, 116, 170);
    });
    EXPECT_EQ(settings.windowedMode, 1);
    EXPECT_GT(checkAt56, 0);
}

TEST_F(LauncherTest, ClosedLauncherKeepsTheStoredChoices) {
    RunWith([](int frame) {
        Click(frame, 2, 70, 55);
        if (frame == 4) RequestProgramStop();
    });
    EXPECT_EQ(settings.windowedMode, 0);
}

}  // namespace
