// A picture's pad form: drawn in its place, frame by frame, while the prompts
// name the pad, from the archive or the loose tree, found at the first draw
// that wants it and never counted as a load, beside the form in the game's
// language; a picture without one, or with one of another size, draws itself.
#include <algorithm>
#include <string>

#include "platform/archive.h"
#include "platform/pad_forms.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

constexpr const char* kKey = "Abcdefghijkl";

// Two 4 x 4 frames of one colour each.
std::vector<uint8_t> Sheet(uint32_t left, uint32_t right) {
    std::vector<uint32_t> pixels(8 * 4);
    for (int i = 0; i < 32; ++i) pixels[i] = i % 8 < 4 ? left : right;
    return EncodePng(8, 4, pixels);
}

class PadForms : public HeadlessPlatform {
protected:
    // The picture and, where given, its pad form, packed or loose.
    void Provide(bool packed, const std::vector<uint8_t>& picture, const std::vector<uint8_t>& padForm) {
        std::vector<ArchiveInput> entries{{"data\\Image\\prompt.png", picture}};
        if (!padForm.empty()) entries.push_back({"data\\Image\\prompt.pad.png", padForm});
        if (packed) {
            const std::string archive = (root_ / "data.VUZOdE").string();
            ASSERT_TRUE(WriteArchive(archive, entries, kKey));
            UseArchives(1);
            SetArchiveKey(kKey);
            SetArchivePath(archive);
            return;
        }
        for (const ArchiveInput& entry : entries) {
            std::string relative = entry.path;
            for (char& c : relative)
                if (c == '\\') c = '/';
            WriteFile(relative, entry.bytes);
        }
    }

    // The colours the grid's two frames show when drawn side by side.
    static std::pair<uint32_t, uint32_t> Drawn(const int frames[2]) {
        ClearScreen();
        DrawImage(0, 0, frames[0], 0);
        DrawImage(10, 0, frames[1], 0);
        FlipScreen();
        return {Pixel(1, 1), Pixel(11, 1)};
    }
};

TEST_F(PadForms, ThePadFormIsDrawnInThePicturesPlaceWhileThePadIsPlayed) {
    // The archive, once there, is used instead of the loose tree.
    const struct {
        bool packed;
        uint32_t keys[2], pad[2];
    } cases[] = {{false, {kRed, kBlue}, {kGreen, kWhite}}, {true, {kBlue, kRed}, {kWhite, kGreen}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packed ? "archive" : "loose tree");
        Provide(c.packed, Sheet(c.keys[0], c.keys[1]), Sheet(c.pad[0], c.pad[1]));
        SetAsyncLoading(1);
        int frames[2];
        ASSERT_EQ(LoadImageGrid("data\\Image\\prompt.png", 2, 2, 1, 4, 4, frames), 0);
        SetAsyncLoading(0);
        while (PendingLoads() > 0) FlipScreen();

        EXPECT_EQ(Drawn(frames), std::make_pair(c.keys[0], c.keys[1])) << "keys and mouse";
        SetPromptDevice(PROMPT_PAD);
        EXPECT_EQ(Drawn(frames), std::make_pair(c.pad[0], c.pad[1])) << "the pad";
        EXPECT_EQ(PendingLoads(), 0) << "the form is no load of its own";
        SetPromptDevice(PROMPT_KEYS);
        EXPECT_EQ(Drawn(frames), std::make_pair(c.keys[0], c.keys[1])) << "keys again";
    }
}

TEST_F(PadForms, WithoutAFormOfItsSizeThePictureDrawsItself) {
    const struct {
        const char* name;
        std::vector<uint8_t> padForm;
        bool toldOnStderr;
    } cases[] = {
        {"no pad form", {}, false},
        {"a pad form of another size", EncodePng(6, 4, std::vector<uint32_t>(24, kGreen)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Provide(true, Sheet(kRed, kBlue), c.padForm);
        int frames[2];
        ASSERT_EQ(LoadImageGrid("data\\Image\\prompt.png", 2, 2, 1, 4, 4, frames), 0);
        SetPromptDevice(PROMPT_PAD);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Drawn(frames), std::make_pair(kRed, kBlue));
        EXPECT_EQ(Drawn(frames), std::make_pair(kRed, kBlue));
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), c.toldOnStderr ? 1 : 0) << told;
        SetPromptDevice(PROMPT_KEYS);
        DeleteImage(frames[0]);
        DeleteImage(frames[1]);
    }
}

// The pad form of the picture in the game's language is that language's own.
TEST_F(PadForms, InAnotherLanguageThePadFormIsThatLanguagesOwn) {
    const struct {
        const char* file;
        uint32_t colour;
    } files[] = {
        {"prompt.png", kRed}, {"prompt.en.png", kBlue}, {"prompt.pad.png", kGreen}, {"prompt.en.pad.png", kWhite}};
    for (const auto& file : files) WriteImage(std::string("data/Image/") + file.file, 4, 4, file.colour);
    SetGameLanguage("en");
    const int image = LoadImage("data\\Image\\prompt.png");
    DrawImage(0, 0, image, 0);
    EXPECT_EQ(PixelAfterFlip(1, 1), kBlue);
    SetPromptDevice(PROMPT_PAD);
    DrawImage(0, 0, image, 0);
    EXPECT_EQ(PixelAfterFlip(1, 1), kWhite);
}

}  // namespace
}  // namespace platform_test
