// Fonts, text drawing and the string cache.
#include "platform_test_support.h"

namespace platform_test {
namespace {

// LitPixels reads the presented picture, so these tests call FlipScreen between drawing and
// counting. The box must lie inside the picture, as its coordinates are not checked.
class Text : public HeadlessPlatform {
protected:
    // Pixels in the box that are not the black background.
    static int LitPixels(int x0, int y0, int width, int height) {
        int lit = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x) lit += Pixel(x, y) != kBlack;
        return lit;
    }
};

TEST_F(Text, DefaultFaceDrawsJapaneseText) {
    const int font = CreateFont(nullptr, 24, 0, FONT_STYLE_AA_EDGE);
    ASSERT_GT(font, 0);
    DrawText(100, 100, "死亡時のスコア", ColourOf(0, 255, 0), font);
    FlipScreen();
    // Seven characters of 24 pixels give a box 168 wide. The second count looks at the corner left
    // of and above the text, which must stay background.
    EXPECT_GT(LitPixels(100, 100, 24 * 7, 30), 100);
    EXPECT_EQ(LitPixels(0, 0, 90, 90), 0);
}

TEST_F(Text, EdgeIsDrawnInTheEdgeColourAroundTheText) {
    const int edged = CreateFont("", 32, 0, FONT_STYLE_AA_EDGE);
    DrawText(100, 100, "I", ColourOf(0, 0, 0), edged, ColourOf(255, 0, 0));
    FlipScreen();
    int red = 0;
    // Counts pixels with red above 200 and no green or blue at all. The black background fails on
    // red, and faint antialiased edge pixels fall below the threshold.
    for (uint32_t pixel : PresentedPixels()) red += ((pixel >> 16) & 0xFF) > 200 && (pixel & 0xFFFF) == 0;
    EXPECT_GT(red, 20) << "a black glyph on black shows only through its red edge";
}

TEST_F(Text, SameStringIsRasterisedOnce) {
    const int font = CreateFont(nullptr, 16, -1, -1);
    // Only the difference from this count matters, so rasterisations made earlier do not disturb
    // the test.
    const int before = TextRasterisations();
    for (int frame = 0; frame < 3; ++frame) {
        ClearScreen();
        DrawTextFormat(40, 680, ColourOf(180, 180, 180), font, "Sensitivity %d ", 100);
        FlipScreen();
    }
    EXPECT_EQ(TextRasterisations(), before + 1);
    // The number 101 makes a new text, and red makes a new colour for the old text: two more
    // rasterisations on top of the first, hence before + 3.
    DrawTextFormat(40, 680, ColourOf(180, 180, 180), font, "Sensitivity %d ", 101);
    DrawTextFormat(40, 680, ColourOf(255, 0, 0), font, "Sensitivity %d ", 100);
    EXPECT_EQ(TextRasterisations(), before + 3) << "new text or colour is a new string";
}

TEST_F(Text, InvalidFontOrEmptyTextDrawsNothing) {
    const int font = CreateFont(nullptr, 16, -1, -1);
    DrawText(10, 10, "lost", kWhite, -1);
    // One past the only handle this test was given, so it names no font created here.
    DrawText(10, 10, "lost", kWhite, font + 1);
    DrawText(10, 10, "", kWhite, font);
    DrawText(10, 10, nullptr, kWhite, font);
    // All four draws share one frame and one count, so a lit pixel from any of them in the box
    // fails the test.
    FlipScreen();
    EXPECT_EQ(LitPixels(0, 0, 200, 60), 0);
}

// The width of the drawn glyphs: what the lit pixels span, and the sum of a line's parts.
TEST_F(Text, WidthIsWhatTheGlyphsTake) {
    const int font = CreateFont(nullptr, 24, 0, -1);
    const int width = TextWidth("WWWW", font);
    DrawText(100, 100, "WWWW", kWhite, font);
    FlipScreen();
    EXPECT_GT(LitPixels(100, 100, width, 30), 0);
    // The strip starts one column beyond the measured width, which leaves that column free for a
    // soft glyph border; anything further right means TextWidth came out too small.
    EXPECT_EQ(LitPixels(100 + width + 1, 100, 40, 30), 0);
    EXPECT_GT(width, TextWidth("WW", font));
    EXPECT_GT(TextWidth("WWWW", font), TextWidth("iiii", CreateFont("IPAPGothic", 24, 0, -1)))
        << "a proportional face gives narrow letters less room";
    EXPECT_EQ(TextWidth("", font), 0);
    EXPECT_EQ(TextWidth("lost", -1), 0);
    EXPECT_EQ(TextWidth(nullptr, font), 0);
}

TEST_F(Text, TextFollowsTheBlendValue) {
    const int font = CreateFont(nullptr, 40, 9, 2);
    // White at 128 of 255 over black gives 255 * 128 / 255 = 128 in each channel.
    SetBlendMode(BLEND_ALPHA, 128);
    DrawText(10, 10, "■", kWhite, font);
    FlipScreen();
    // The maximum picks out a fully covered pixel, so the darker antialiased rim of the square
    // does not count.
    uint32_t brightest = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) brightest = std::max(brightest, Pixel(x, y) & 0xFF);
    EXPECT_NEAR(brightest, 128, 2) << "solid glyph pixels at half opacity";
}

}  // namespace
}  // namespace platform_test
