// The outside-answers seam and the recording format: answers recorded frame
// by frame come back the same in playback, whatever the devices say by then;
// a recording's file tells whole, damaged, cut and foreign files apart.
#include <unistd.h>
#include <climits>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/outside_answers.h"
#include "platform/run_items.h"
#include "platform_test_support.h"
#include "shell/run_file.h"

namespace platform_test {
namespace {

// Tests three layers that build on each other. Items are numbers and byte strings packed into
// text; the seam fills one such text per frame with the answers of clock, mouse, keys and sound,
// and gives them back in playback; the run file wraps the frames in blocks behind a header. In
// recording, the frame-end callback must take the items at each flip. In playback the first
// frame's items are given before the first question, and the callback supplies the following ones.
TEST(RunItems, NumbersComeBackAsWritten) {
    // The values lie on both sides of 7 and 14 bits, and the signed ones on both sides of -64 to
    // 63, where a packed number is likely to change its length. The ends of the 32-bit and 64-bit
    // ranges follow.
    const uint64_t unsignedCases[] = {0, 1, 127, 128, 16383, 16384, UINT32_MAX, UINT64_MAX};
    const int64_t signedCases[] = {0, 1, -1, 63, -64, 64, -65, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN};
    ItemWriter writer;
    for (uint64_t value : unsignedCases) writer.Unsigned(value);
    for (int64_t value : signedCases) writer.Signed(value);
    writer.Word(0xDEADBEEF);
    writer.Bytes("abc");
    ItemReader reader(writer.Text());
    for (uint64_t value : unsignedCases) EXPECT_EQ(reader.Unsigned(), value);
    for (int64_t value : signedCases) EXPECT_EQ(reader.Signed(), value);
    EXPECT_EQ(reader.Word(), 0xDEADBEEFu);
    EXPECT_EQ(reader.Bytes(), "abc");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Failed());
    // Standing at the end is not yet a failure. Only the read beyond it sets the mark, and that
    // read returns 0.
    EXPECT_EQ(reader.Byte(), 0);
    EXPECT_TRUE(reader.Failed()) << "a read past the end fails";

    ItemWriter small;
    small.Signed(-3);
    EXPECT_EQ(small.Text().size(), 1u) << "small changes take a byte";
}

// One frame's reads, the same questions in recording and in playback.
struct FrameReads {
    // One reading before the sleep and one after it, so that playback also has to reproduce the
    // time that passed within a frame.
    int clock[2] = {};
    unsigned char keys[256] = {};
    int mouseX = 0, mouseY = 0, buttons = 0, close = 0, keyDown = 0, pending = 0, sound = 0;
    // A field added to this struct must be added here too, or playback could differ in it without
    // a test noticing.
    bool operator==(const FrameReads& other) const {
        return std::equal(std::begin(clock), std::end(clock), std::begin(other.clock)) &&
               std::equal(std::begin(keys), std::end(keys), std::begin(other.keys)) && mouseX == other.mouseX &&
               mouseY == other.mouseY && buttons == other.buttons && close == other.close && keyDown == other.keyDown &&
               pending == other.pending && sound == other.sound;
    }
};

FrameReads ReadFrame() {
    FrameReads reads;
    reads.clock[0] = NowMilliseconds();
    GetMousePosition(&reads.mouseX, &reads.mouseY);
    SetMousePosition(reads.mouseX / 2, reads.mouseY / 2);  // the game puts the cursor back
    GetKeyStates(reads.keys);
    reads.buttons = GetMouseButtons();
    reads.close = UserRequestedClose();
    reads.keyDown = IsKeyDown(KEY_RETURN);
    reads.pending = PendingLoads();
    reads.sound = IsSoundPlaying(12345);
    SleepMilliseconds(17);
    reads.clock[1] = NowMilliseconds();
    // The flip ends the frame and runs the frame-end callback, so it has to come after all the
    // reads that belong to this frame.
    FlipScreen();
    return reads;
}

class Seam : public HeadlessPlatform {};

TEST_F(Seam, PlaybackGivesTheRecordedAnswersWhateverTheDevicesSay) {
    SetCloseButtonRaisesFlag(1);
    std::vector<std::string> frames;
    // The items are copied out and then cleared; without the clearing, the second frame's text
    // would still begin with the first frame's answers.
    SetAnswerFrameEnd([&frames](int) {
        frames.push_back(RecordedFrameItems().Text());
        RecordedFrameItems().Clear();
    });
    RecordOutsideAnswers();
    const std::function<void(int)> scripts[] = {
        [](int) { HeadlessSetMouse(400, 300); },
        [](int) {
            HeadlessSetKey(KEY_RETURN, true);
            HeadlessSetMouseButton(0, true);
        },
        [](int) { HeadlessClickClose(); },
        [](int) {
            HeadlessSetKey(KEY_RETURN, false);
            HeadlessSetMouse(1280, 0);
        },
    };
    std::vector<FrameReads> recorded;
    for (const auto& script : scripts) {
        script(0);
        recorded.push_back(ReadFrame());
    }
    ASSERT_EQ(frames.size(), 4u);
    // These two checks make sure that the scripted click and key really reached the recording.
    // Otherwise the comparison below could pass on frames in which nothing happened.
    EXPECT_EQ(recorded[2].close, 1);
    EXPECT_EQ(recorded[1].keyDown, 1);

    // Other devices now: playback must not look at them.
    HeadlessSetMouse(5, 5);
    HeadlessSetKey(KEY_W, true);
    size_t next = 0;
    std::string reason;
    // Runs at each flip of the playback: it first checks that the finished frame asked what was
    // recorded, then hands over the next frame's items. After the fourth frame there is nothing
    // left to give.
    SetAnswerFrameEnd([&](int) {
        EXPECT_EQ(AnswerMismatch(), "");
        if (next < frames.size()) {
            ASSERT_TRUE(GiveFrameItems(frames[next++], reason)) << reason;
        }
    });
    PlayOutsideAnswers();
    // The callback runs only at a flip, so the first frame's items have to be given by hand before
    // the first question.
    ASSERT_TRUE(GiveFrameItems(frames[next++], reason)) << reason;
    for (const FrameReads& expected : recorded) EXPECT_TRUE(ReadFrame() == expected);
}

TEST_F(Seam, FewerQuestionsThanRecordedIsAMismatch) {
    std::string items;
    SetAnswerFrameEnd([&items](int) { items = RecordedFrameItems().Text(); });
    RecordOutsideAnswers();
    NowMilliseconds();
    SleepMilliseconds(30);
    NowMilliseconds();
    IsSoundPlaying(3);  // -1: no such sound, which differs from the expected 0
    FlipScreen();
    std::string reason;
    PlayOutsideAnswers();
    ASSERT_TRUE(GiveFrameItems(items, reason)) << reason;
    // The callback above would write to items again at the next flip.
    SetAnswerFrameEnd(nullptr);
    // This frame asks for the clock once and leaves out the sound question, while the recording
    // has an answer waiting for it. The mismatch is found at the flip and names the kind of
    // question.
    NowMilliseconds();
    FlipScreen();
    EXPECT_EQ(AnswerMismatch(), "the game asked for fewer sound-playing answers than were recorded");
}

TEST_F(Seam, UnknownAndCutItemsAreRefused) {
    std::string reason;
    PlayOutsideAnswers();
    // 0x7f is 127, a tag that no item has. The second text below is a known tag with nothing after
    // it, so the mouse position is missing.
    EXPECT_FALSE(GiveFrameItems(std::string(1, '\x7f'), reason));
    EXPECT_EQ(reason, "unknown item 127");
    EXPECT_FALSE(GiveFrameItems(std::string(1, char(kItemMouse)), reason));
    EXPECT_EQ(reason, "item 3 is cut short");
}

// A small recording: the header and three blocks of frames.
std::string SmallRecording(uint8_t lastEnd = kItemSessionEnd) {
    RunHeader header;
    header.gameVersion = "1.2.3";
    header.archiveChecksum = 0x1234;
    header.seed = 99;
    header.hadSave = true;
    header.saveBytes = std::string(158, '\x01');
    header.options.start = StartScene::Setup;
    std::string file = EncodeRunHeader(header);
    for (int block = 0; block < 3; ++block) {
        std::string frames;
        for (int frame = 0; frame < 30; ++frame) {
            const bool last = block == 2 && frame == 29;
            AppendRunFrame(frames, std::string(1, char(kItemClose)), last ? lastEnd : uint8_t{kItemFrameEnd});
        }
        // Frames are numbered from 1, so the three blocks start at 1, 31 and 61.
        file += EncodeRunBlock(block * 30 + 1, frames);
    }
    return file;
}

TEST(RunFile, AWholeRecordingReadsBack) {
    std::string error;
    const std::optional<RunFile> run = ParseRunFile(SmallRecording(), error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->header.gameVersion, "1.2.3");
    EXPECT_EQ(run->header.archiveChecksum, 0x1234u);
    EXPECT_EQ(run->header.seed, 99u);
    EXPECT_EQ(run->header.saveBytes.size(), 158u);
    EXPECT_EQ(run->header.options.start, StartScene::Setup);
    EXPECT_EQ(run->frames.size(), 90u);
    EXPECT_TRUE(run->sessionEnded);
    EXPECT_EQ(run->damage, "");
}

// A fault in the header refuses the whole file, while a fault in a block keeps the blocks before
// it. Both kinds are in the table: a row fills either error or damage.
TEST(RunFile, DamageIsNamedByFrameOrRefused) {
    const std::string whole = SmallRecording();
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;   // refused outright
        std::string damage;  // or played up to the damage
        size_t frames;
    };
    std::string flipped = whole;
    // Forty bytes from the end lies in the third block. One wrong byte there loses that whole
    // block, so frames 1 to 60 remain and the damage is named at 61.
    flipped[whole.size() - 40] ^= 0x20;
    std::string foreign = whole;
    // Byte 8 holds the format version. It is judged before the header's contents, so the message
    // names the version and not a damaged header.
    foreign[8] = 2;
    std::string badHeader = whole;
    badHeader[20] ^= 0x01;
    const Case cases[] = {
        {"not a recording", "hello", "not a recording of this game", "", 0},
        {"another format", foreign, "recorded in format version 2, this game plays version 1", "", 0},
        {"damaged header", badHeader, "the recording's header is damaged", "", 0},
        {"a byte flipped in the last block", flipped, "", "is damaged at frame 61", 60},
        {"cut in the last block", whole.substr(0, whole.size() - 10), "", "is cut short at frame 61", 60},
        {"no end mark", SmallRecording(kItemFrameEnd), "",
         "ends without its end mark after frame 90 (the game was stopped or the file cut short)", 90},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<RunFile> run = ParseRunFile(c.bytes, error);
        if (!c.error.empty()) {
            EXPECT_FALSE(run) << c.what;
            EXPECT_EQ(error, c.error) << c.what;
            continue;
        }
        ASSERT_TRUE(run) << c.what << ": " << error;
        EXPECT_EQ(run->damage, c.damage) << c.what;
        EXPECT_EQ(run->frames.size(), c.frames) << c.what;
        // Even with all 90 frames read, the session does not count as ended without its mark.
        EXPECT_FALSE(run->sessionEnded) << c.what;
    }
}

// The header keeps the language as a catalog names it; a name that could
// lead a picture's path elsewhere is a damaged header.
TEST(RunFile, TheHeaderKeepsItsLanguage) {
    const struct {
        const char* language;
        bool kept;
    } cases[] = {{"en", true}, {"pt_BR", true}, {"../x", false}, {"", false}};
    for (const auto& c : cases) {
        RunHeader header;
        header.language = c.language;
        std::string error;
        // A header with no blocks behind it is enough for a result, so a refusal here can only
        // come from the language.
        const std::optional<RunFile> run = ParseRunFile(EncodeRunHeader(header), error);
        EXPECT_EQ(run.has_value(), c.kept) << c.language;
        if (run) {
            EXPECT_EQ(run->header.language, c.language);
        }
    }
}

// The memory a process has held at most, in bytes; `reset` starts the count again from now.
long PeakMemory(bool reset) {
    // On Linux, writing 5 to this file sets the peak back to the memory held at present.
    if (reset) std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The label is six characters long, atol skips the blanks after it, and the value is in
        // kilobytes. For "VmHWM: 2048 kB" the result is 2048 * 1024 = 2097152.
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6) * 1024;
    }
    return -1;
}

// A large recording is read a block at a time: reading it through to its end
// holds about one block, whatever the file's size.
TEST(RunFile, ALargeRecordingIsReadInLittleMemory) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("osterwyn-large-" + std::to_string(::getpid()) + ".osr");
    constexpr int kBlocks = 400000;  // 12 million empty frames, about 28 MB
    {
        // The stream lives only in this inner block, so the file is flushed and closed before the
        // reader opens it.
        std::ofstream out(file, std::ios::binary);
        out << EncodeRunHeader(RunHeader{});
        // The same 30 empty frames serve for all the blocks, and only the first frame number
        // changes. The file is thus written without being held in memory.
        std::string frames;
        for (int frame = 0; frame < 30; ++frame) AppendRunFrame(frames, "", kItemFrameEnd);
        for (int block = 0; block < kBlocks; ++block) out << EncodeRunBlock(block * 30 + 1, frames);
    }
    // The count starts again after the writing, so that only the reader's memory is measured. A
    // system without this figure gives -1 and the test is skipped.
    if (PeakMemory(true) < 0) GTEST_SKIP() << "no peak memory in /proc/self/status";
    const long before = PeakMemory(false);
    RunReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(file.string(), error)) << error;
    std::string_view items;
    bool sessionEnd = false;
    while (reader.NextFrame(items, sessionEnd)) {}
    EXPECT_EQ(reader.FramesRead(), size_t{kBlocks} * 30);
    // The frames all close with an ordinary frame end, so the missing end mark is expected here.
    // Another text would mean that the reader stopped early at a fault.
    EXPECT_EQ(reader.Damage().rfind("ends without its end mark", 0), 0u) << reader.Damage();
    // 4 << 20 is 4194304 bytes, well below the file's 28 MB, so a reader that kept the whole file
    // would go over it.
    EXPECT_LT(PeakMemory(false) - before, 4l << 20) << "the whole file is " << std::filesystem::file_size(file);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace platform_test
