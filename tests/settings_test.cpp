// Save.dat: layout, defaults, damaged files, the whole-file replacement, and
// the start-up launcher.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "app/main_loop.h"
#include "app_test_support.h"

namespace {

using app_test::AppTest;

std::vector<uint8_t> ReadBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const char* path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

void ReadLikeStartUp()
{
    ResetSettingsBeforeRead();
    ReadSettingsFile();
}

using SettingsTest = AppTest;

TEST_F(SettingsTest, NoFileGivesTheDefaultsAndWritesNothing)
{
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

TEST_F(SettingsTest, FieldsSitAtTheirOffsetsLittleEndian)
{
    ApplyDefaultSettings();
    settings.stageBestScore[0] = 0x01020304;
    settings.shotsFired = -2;
    mouseSensitivity = 1.0f;
    settings.masterVolume = 250;
    settings.imageColourDepth = 32;
    uint8_t bytes[kSettingsFileSize];
    EncodeSettings(bytes);
    EXPECT_EQ(bytes[17], 1);                                          // last missionCleared
    EXPECT_EQ((std::vector<uint8_t>(bytes + 42, bytes + 46)), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(bytes[66], 5);                                          // stageBestRank[0]
    EXPECT_EQ((std::vector<uint8_t>(bytes + 124, bytes + 128)), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes[132], 1);                                         // finalLocked
    EXPECT_EQ((std::vector<uint8_t>(bytes + 133, bytes + 137)), (std::vector<uint8_t>{0, 0, 0x80, 0x3F}));
    EXPECT_EQ(bytes[145], 250);
    EXPECT_EQ(bytes[149], 1);                                         // screenNoise
    EXPECT_EQ(bytes[154], 32);
}

TEST_F(SettingsTest, WrittenFileReadsBackAndRewritesByteIdentical)
{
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

TEST_F(SettingsTest, ShortFileFillsFieldsAsFarAsItReaches)
{
    WriteBytes("Save.dat", std::vector<uint8_t>(10, 0));
    ReadLikeStartUp();
    EXPECT_EQ(settings.missionCleared[9], 0);
    EXPECT_EQ(settings.missionCleared[10], 0);  // beyond the end: the value before reading
    EXPECT_EQ(settings.masterVolume, 250);
    EXPECT_EQ(settings.musicVolume, 50);
    EXPECT_EQ(mouseSensitivity, -1.0f);
    EXPECT_EQ(settings.imageColourDepth, 0);
}

TEST_F(SettingsTest, NumberCutByTheEndKeepsItsValue)
{
    ApplyDefaultSettings();
    uint8_t bytes[kSettingsFileSize];
    EncodeSettings(bytes);
    WriteBytes("Save.dat", std::vector<uint8_t>(bytes, bytes + 147));  // masterVolume cut after two bytes
    ReadLikeStartUp();
    EXPECT_EQ(settings.effectsVolume, 50);
    EXPECT_EQ(settings.masterVolume, 250);
}

TEST_F(SettingsTest, DamagedFilesNeverCrashAndLongFilesAreCutAt158)
{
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
TEST_F(SettingsTest, NonFiniteSensitivityTakesTheDefault)
{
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
TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    ApplyDefaultSettings();
    WriteSettingsFile();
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
}

// A Save.dat the player made read-only is left alone, even where the folder
// would let it be replaced.
TEST_F(SettingsTest, ReadOnlySaveIsLeftAloneAndSaysSo)
{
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
    EXPECT_FALSE(std::filesystem::exists("Save.dat.tmp"));
    std::filesystem::permissions("Save.dat", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(SettingsTest, WorkingCopiesFollowTheFile)
{
    ApplyDefaultSettings();
    settings.chapterLocked[0] = 0;
    settings.unlockLocked[3] = 0;
    settings.finalLocked = 0;
    TakeSettingsWorkingCopies();
    EXPECT_EQ(chapterLockedShown[0], 0);
    EXPECT_EQ(unlockAtStart[3], 0);
    EXPECT_EQ(finalLockedShown, 0);
    EXPECT_EQ(chapterDoneShown[0], 1);
}

// The launcher, driven frame by frame through the frame hook.
class LauncherTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        WriteImage("data/Image/sys/pop/pop_00.png", 212, 202, platform_test::kWhite);
        WriteImage("data/Image/sys/pop/check.png", 12, 12, platform_test::kRed);
        ApplyDefaultSettings();
    }

    // Runs the launcher; `script` is called after each presented frame with its number.
    void RunWith(std::function<void(int)> script)
    {
        SetFrameHook([script](int frame) {
            script(frame);
            if (frame >= 50) RequestProgramStop();  // a test that never confirms still ends
        });
        RunLauncher();
        SetFrameHook(nullptr);
        ResetProgramStop();
    }

    static void Click(int frame, int at, int x, int y)
    {
        if (frame == at - 1) {
            HeadlessSetMouse(x, y);
            HeadlessSetMouseButton(0, true);
        }
        if (frame == at) HeadlessSetMouseButton(0, false);
    }
};

TEST_F(LauncherTest, HeldReturnConfirmsOnTheFirstFrame)
{
    HeadlessSetKey(KEY_RETURN, true);
    const int before = PresentedFrames();
    RunWith([](int) {});
    HeadlessSetKey(KEY_RETURN, false);
    EXPECT_EQ(PresentedFrames(), before);
    EXPECT_EQ(settings.windowedMode, 0);
    EXPECT_EQ(settings.imageColourDepth, 16);
}

TEST_F(LauncherTest, BoxesSetChoicesAndYConfirms)
{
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

TEST_F(LauncherTest, OkBoxConfirmsAndMarksFollowTheChoices)
{
    int checkAt56 = 0;
    RunWith([&](int frame) {
        Click(frame, 2, 66, 52);
        for (const DrawRecord& record : DrawLog()) checkAt56 += record.x == 66 && record.y == 56;
        Click(frame, 4, 116, 170);
    });
    EXPECT_EQ(settings.windowedMode, 1);
    EXPECT_GT(checkAt56, 0);
}

TEST_F(LauncherTest, ClosedLauncherKeepsTheStoredChoices)
{
    RunWith([](int frame) {
        Click(frame, 2, 70, 55);
        if (frame == 4) RequestProgramStop();
    });
    EXPECT_EQ(settings.windowedMode, 0);
}

}  // namespace
