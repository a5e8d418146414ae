// Image loading: background loads, damaged files, archive and loose lookups.
#include <algorithm>

#include "platform/archive.h"
#include "platform/picture_cache.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

// Adds a small valid picture and stderr capture to the headless platform. Tests write files below
// root_, load them by game-style paths, then judge the result by handles, pending counts and
// presented pixels.
class Loading : public HeadlessPlatform {
protected:
    std::vector<uint8_t> GoodPng() { return EncodePng(4, 4, std::vector<uint32_t>(16, kRed)); }

    // Loads synchronously and returns the handle with what went to stderr.
    std::pair<int, std::string> LoadCapturingErrors(const char* path) {
        ::testing::internal::CaptureStderr();
        // This works for synchronous loads only: a background load reports its failure when a
        // frame is presented, after the capture has ended.
        const int handle = LoadImage(path);
        return {handle, ::testing::internal::GetCapturedStderr()};
    }
};

// Counts newlines, so a message without a closing newline would count as no line.
size_t LineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

TEST_F(Loading, BackgroundLoadsAreValidAtOnceAndFinishPerFrame) {
    for (const char* name : {"a", "b", "c"}) WriteImage(std::string("data/") + name + ".png", 4, 4, kRed);
    // The switch matters when a load is requested. Turning it off again below leaves the three
    // queued loads pending.
    SetAsyncLoading(1);
    const int first = LoadImage("data\\a.png");
    const int second = LoadImage("data\\b.png");
    const int third = LoadImage("data\\c.png");
    SetAsyncLoading(0);
    for (int handle : {first, second, third}) EXPECT_GT(handle, 0);
    EXPECT_EQ(PendingLoads(), 3);

    // PixelAfterFlip presents a frame, which finishes two of the three loads and leaves one. The
    // draw came before that, so it is lost rather than made up later.
    DrawImage(0, 0, first, 1);  // not loaded yet: nothing
    EXPECT_EQ(PixelAfterFlip(1, 1), kBlack);
    EXPECT_EQ(PendingLoads(), 1) << "two loads finish per presented frame";

    ClearScreen();
    DrawImage(0, 0, first, 1);
    // The third picture is still queued at this draw. The flip that follows finishes its load, yet
    // the pixel stays black because the draw was already skipped.
    DrawImage(10, 0, third, 1);
    FlipScreen();
    EXPECT_EQ(Pixel(1, 1), kRed);
    EXPECT_EQ(Pixel(11, 1), kBlack) << "the third load was still pending when drawn";
    EXPECT_EQ(PendingLoads(), 0);
}

TEST_F(Loading, GridSizeIsKnownBeforeTheLoadFinishes) {
    WriteImage("data/grid.png", 8, 4, kGreen);
    SetAsyncLoading(1);
    int frames[2];
    // The 8 x 4 picture is cut into 2 frames, 2 across and 1 down, of 4 x 4 each. No frame is
    // presented before the size is asked for, so the load is still queued then.
    ASSERT_EQ(LoadImageGrid("data\\grid.png", 2, 2, 1, 4, 4, frames), 0);
    SetAsyncLoading(0);
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(frames[1], &width, &height), 0);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 4);
}

TEST_F(Loading, DamagedImagesGiveAnInvalidHandleAndOneLineNamingTheFile) {
    const std::vector<uint8_t> good = GoodPng();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> badCrc = good;
    // The signature takes 8 bytes and the IHDR chunk 25, so byte 40 falls in the type field of the
    // next chunk, which that chunk's CRC covers. The header itself stays readable.
    badCrc[40] ^= 0x55;
    std::vector<uint8_t> hugeHeader = good;
    // Byte 16 is the high byte of the big-endian width, after the signature, chunk length and
    // chunk type. The width goes from 4 to 0x7F000004, or 2130706436.
    hugeHeader[16] = 0x7F;  // width far beyond any real image
    const Case cases[] = {
        {"empty", {}},
        {"garbage", std::vector<uint8_t>(100, 0xAB)},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"signature_only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"bad_crc", badCrc},
        {"huge_header", hugeHeader},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("data\\bad\\") + c.name + ".png";
        WriteFile(std::string("data/bad/") + c.name + ".png", c.bytes);
        const auto [handle, errors] = LoadCapturingErrors(path.c_str());
        EXPECT_EQ(handle, -1) << c.name;
        EXPECT_EQ(LineCount(errors), 1u) << c.name << ": " << errors;
        // The message must hold the path as the caller spelled it, backslashes included, though
        // the file was written with forward slashes.
        EXPECT_NE(errors.find(path), std::string::npos) << c.name << ": " << errors;
    }
    const auto [handle, errors] = LoadCapturingErrors("data\\missing.png");
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(LineCount(errors), 1u);
    EXPECT_NE(errors.find("data\\missing.png"), std::string::npos);
}

TEST_F(Loading, DamagedBackgroundLoadKeepsItsHandleButDrawsNothing) {
    WriteFile("data/broken.png", std::vector<uint8_t>(30, 0x11));
    SetAsyncLoading(1);
    // The handle is given out before the contents are examined, so a damaged file cannot be told
    // from a good one here.
    const int handle = LoadImage("data\\broken.png");
    SetAsyncLoading(0);
    EXPECT_GT(handle, 0);
    ::testing::internal::CaptureStderr();
    // The queued load runs in this flip, so the capture surrounds it. A failed load also leaves
    // the queue, which brings the pending count to 0.
    FlipScreen();
    EXPECT_EQ(LineCount(::testing::internal::GetCapturedStderr()), 1u);
    EXPECT_EQ(PendingLoads(), 0);
    DrawImage(0, 0, handle, 0);
    EXPECT_EQ(PixelAfterFlip(0, 0), kBlack);
}

TEST_F(Loading, LooseFilesAreFoundIgnoringCaseAndSeparators) {
    WriteFile("data/image/Sys/black.PNG", GoodPng());
    for (const char* path :
         {"data\\Image\\sys\\Black.png", "data/image/sys/black.png", "DATA\\IMAGE\\SYS\\BLACK.PNG"}) {
        const int handle = LoadImage(path);
        EXPECT_GT(handle, 0) << path;
        DeleteImage(handle);
    }
    // Followed literally, this path leads to the file just loaded, so the refusal comes from the
    // ".." and not from a missing file.
    EXPECT_EQ(LoadImage("data\\..\\data\\image\\sys\\black.png"), -1) << "no climbing out of the data tree";
}

TEST_F(Loading, ArchiveEntriesAreUsedWhenArchivesAreOn) {
    const std::string archive = (root_ / "data.VUZOdE").string();
    // No loose copy is written, so a valid handle can only come from the archive. The entry's case
    // differs from the path loaded below, which shows that archive lookup ignores case too.
    ASSERT_TRUE(WriteArchive(archive, {{"data\\Image\\packed.png", GoodPng()}}, "Abcdefghijkl"));
    UseArchives(1);
    SetArchiveExtension("VUZOdE");
    SetArchiveKey("Abcdefghijkl");
    SetArchivePath(archive);
    const int handle = LoadImage("data\\image\\PACKED.png");
    ASSERT_GT(handle, 0);
    DrawImage(0, 0, handle, 0);
    EXPECT_EQ(PixelAfterFlip(0, 0), kRed);
    // The capture keeps the expected error out of the test output; just the handle is checked.
    EXPECT_EQ(LoadCapturingErrors("data\\image\\absent.png").first, -1);
}

// A picture the archive describes is loaded without decoding it; its first
// draw decodes it and measures what draws need (alpha, each frame's visible
// part), and it draws exactly as one decoded at load.
TEST_F(Loading, ArchivePicturesAreDecodedOnlyWhenFirstDrawn) {
    std::vector<uint32_t> sheet(8 * 4, 0);  // two 4 x 4 frames, the second with a red dot
    // Index 14 is column 6, row 1 of the sheet, which is column 2, row 1 of the second frame.
    // Drawn at (100, 100), the dot lands on (102, 101).
    sheet[1 * 8 + 6] = kRed;
    const std::string archive = (root_ / "data.VUZOdE").string();
    ASSERT_TRUE(WriteArchive(archive, {{"data\\sheet.png", EncodePng(8, 4, sheet)}}, "Abcdefghijkl"));
    WriteFile("data/sheet.png", EncodePng(8, 4, sheet));
    UseArchives(1);
    SetArchiveKey("Abcdefghijkl");
    SetArchivePath(archive);
    // Taken before the first load, so the later checks measure just what these two sheets add.
    const size_t before = PictureBytes();
    int packed[2];
    ASSERT_EQ(LoadImageGrid("data\\sheet.png", 2, 2, 1, 4, 4, packed), 0);
    EXPECT_EQ(PictureBytes(), before) << "nothing decoded at load";
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(packed[1], &width, &height), 0);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 4);

    // The packed frame has not been drawn yet, so its decoding happens after archives are switched
    // off and must still succeed.
    UseArchives(0);  // the same file from the loose tree, decoded at load
    int loose[2];
    ASSERT_EQ(LoadImageGrid("data\\sheet.png", 2, 2, 1, 4, 4, loose), 0);
    ClearScreen();
    DrawImage(100, 100, packed[1], 1);
    DrawImage(200, 100, loose[1], 1);
    FlipScreen();
    EXPECT_EQ(Pixel(102, 101), kRed);
    EXPECT_EQ(Pixel(202, 101), kRed);
    EXPECT_EQ(Pixel(101, 101), kBlack);
    // Each sheet is 8 x 4 pixels of 4 bytes, 128 bytes, and counts whole though one frame of it
    // was drawn. The packed and the loose sheet are held apart, giving 256 bytes.
    EXPECT_EQ(PictureBytes(), before + 2 * sheet.size() * 4);
}

// A picture with words may come in another language's form, "<stem>.<lang>.png",
// packed or loose: a load in that language reads it as the same one load, and a
// picture without that form (or a load in Japanese) reads the picture itself.
TEST_F(Loading, PicturesComeInTheGamesLanguageWhereTheDataHoldsThatForm) {
    const std::vector<ArchiveInput> files = {
        {"data\\Image\\words.png", EncodePng(4, 4, std::vector<uint32_t>(16, kRed))},
        {"data\\Image\\words.en.png", EncodePng(4, 4, std::vector<uint32_t>(16, kGreen))},
        {"data\\Image\\plain.png", EncodePng(4, 4, std::vector<uint32_t>(16, kBlue))},
    };
    ASSERT_TRUE(WriteArchive((root_ / "data.VUZOdE").string(), files, "Abcdefghijkl"));
    WriteFile("data/Image/words.png", files[0].bytes);
    WriteFile("data/Image/words.en.png", files[1].bytes);
    WriteFile("data/Image/plain.png", files[2].bytes);
    SetArchiveKey("Abcdefghijkl");
    // "de" has no form of its own here and falls back to the plain picture, and the last row shows
    // that the language form is also found when the case differs.
    const struct {
        const char* language;
        const char* path;
        uint32_t colour;
    } cases[] = {
        {"ja", "data\\Image\\words.png", kRed},  {"en", "data\\Image\\words.png", kGreen},
        {"en", "data\\Image\\plain.png", kBlue}, {"ja", "data\\Image\\plain.png", kBlue},
        {"de", "data\\Image\\words.png", kRed},  {"en", "data\\image\\WORDS.png", kGreen},
    };
    for (const int packed : {1, 0}) {
        UseArchives(packed);
        for (const auto& c : cases) {
            const std::string what = std::string(c.language) + " " + c.path + (packed ? " packed" : " loose");
            SetGameLanguage(c.language);
            SetAsyncLoading(1);
            const int whole = LoadImage(c.path);
            int frames[2];
            ASSERT_EQ(LoadImageGrid(c.path, 2, 2, 1, 2, 4, frames), 0) << what;
            SetAsyncLoading(0);
            // The whole picture is one load and the grid another, however many frames it has;
            // looking for the language form adds none. Two loads finish per frame, so the single
            // flip below completes both.
            EXPECT_EQ(PendingLoads(), 2) << what;
            FlipScreen();
            ClearScreen();
            DrawImage(0, 0, whole, 0);
            DrawImage(10, 0, frames[1], 0);
            // This call presents the frame, and the Pixel call after it reads that same frame, so
            // their order matters.
            EXPECT_EQ(PixelAfterFlip(1, 1), c.colour) << what;
            EXPECT_EQ(Pixel(11, 1), c.colour) << what;
            for (int handle : {whole, frames[0], frames[1]}) DeleteImage(handle);
        }
    }
}

TEST_F(Loading, DamagedArchiveIsReportedAndLoadsFail) {
    const std::string archive = (root_ / "data.VUZOdE").string();
    ASSERT_TRUE(WriteArchive(archive, {{"data\\a.png", GoodPng()}}, "Abcdefghijkl"));
    // Cutting 7 bytes off the end leaves a file that exists and opens but is incomplete.
    std::filesystem::resize_file(archive, std::filesystem::file_size(archive) - 7);
    UseArchives(1);
    SetArchiveKey("Abcdefghijkl");
    SetArchivePath(archive);
    const auto [handle, errors] = LoadCapturingErrors("data\\a.png");
    EXPECT_EQ(handle, -1);
    // The error has to name the archive, since the picture's own path would not tell which file is
    // damaged.
    EXPECT_NE(errors.find("data.VUZOdE"), std::string::npos) << errors;
}

}  // namespace
}  // namespace platform_test
