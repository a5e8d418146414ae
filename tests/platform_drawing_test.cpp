// Drawing semantics, checked on the presented headless picture.
#include <algorithm>
#include <cmath>

#include "platform/image_pixels.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

// Small PNGs of known colours are written, loaded through the platform, drawn and flipped, and
// single pixels of the presented picture are compared with positions worked out by hand. Blend
// mode, filter and colour depth are settings that hold for later calls, so their order against
// draws and loads is part of what is checked. Two tests go another way: one runs the colour
// reduction directly on decoded pixels, the other reads the draw log.
constexpr double kQuarterTurn = 1.5707963267948966;

class Drawing : public HeadlessPlatform {
protected:
    // A 20 x 20 grey square with a 3 x 3 red mark 4..6 pixels right of its
    // centre, vertically across it.
    int MarkedSquare() {
        // Rows 9 to 11 are not quite even about the centre line at 10: one row lies above it and
        // two below. The positions expected after a turn depend on this.
        std::vector<uint32_t> pixels(20 * 20, 0xFF808080u);
        for (int y = 9; y <= 11; ++y)
            for (int x = 14; x <= 16; ++x) pixels[size_t(y) * 20 + x] = kRed;
        WriteImage("data/mark.png", 20, 20, pixels);
        return LoadImage("data\\mark.png");
    }
    int Solid(const std::string& name, uint32_t argb, int size = 4) {
        // Written with a forward slash and loaded with a backslash; both spellings must reach the
        // same file.
        WriteImage("data/" + name + ".png", size, size, argb);
        return LoadImage(("data\\" + name + ".png").c_str());
    }
};

uint32_t Red(uint32_t argb) { return (argb >> 16) & 0xFF; }

TEST_F(Drawing, BlendValueIsClampedAndKeptUntilChanged) {
    const int white = Solid("white", kWhite);
    struct Case {
        int value;
        uint32_t expectedRed;
    };
    // Values beyond 0..255 must act as the nearest end: 300 draws like 255 and -40 like 0.
    for (const Case& c : {Case{300, 255}, Case{255, 255}, Case{0, 0}, Case{-40, 0}}) {
        // Without this, white left by an earlier case could show through where a value of 0 draws
        // nothing.
        ClearScreen();
        SetBlendMode(BLEND_ALPHA, c.value);
        DrawImage(10, 10, white, 0);
        EXPECT_EQ(Red(PixelAfterFlip(11, 11)), c.expectedRed) << "blend value " << c.value;
    }
    // Half opacity stays in force for later draws until changed.
    ClearScreen();
    SetBlendMode(BLEND_ALPHA, 128);
    DrawImage(10, 10, white, 0);
    DrawImage(100, 10, white, 0);
    FlipScreen();
    // White over black at 128 of 255 gives 128; the tolerance leaves room for rounding.
    EXPECT_NEAR(Red(Pixel(11, 11)), 128, 2);
    EXPECT_NEAR(Red(Pixel(101, 11)), 128, 2);
    // The 0 given here must not count as an opacity, as the next draw has to come out fully white.
    SetBlendMode(BLEND_NONE, 0);
    DrawImage(200, 10, white, 0);
    EXPECT_EQ(PixelAfterFlip(201, 11), kWhite);
}

TEST_F(Drawing, TransparentFlagChoosesWhetherAlphaIsUsed) {
    std::vector<uint32_t> pixels(4 * 4, kGreen);
    // The colour under zero alpha matters: the opaque draw below must still show it, so loading
    // may not blank it.
    pixels[0] = 0x00FF0000u;  // fully transparent red in the corner
    WriteImage("data/holed.png", 4, 4, pixels);
    const int image = LoadImage("data\\holed.png");
    DrawImage(10, 10, image, 1);
    DrawImage(20, 10, image, 0);
    FlipScreen();
    EXPECT_EQ(Pixel(10, 10), kBlack) << "transparent draw lets the background show";
    EXPECT_EQ(Pixel(20, 10), kRed) << "opaque draw ignores the alpha channel";
    EXPECT_EQ(Pixel(11, 11), kGreen);
}

TEST_F(Drawing, OpaqueDrawStillFadesWithTheBlendValue) {
    const int white = Solid("white", kWhite);
    SetBlendMode(BLEND_ALPHA, 255 - 100);
    DrawImage(0, 0, white, 0);
    EXPECT_NEAR(Red(PixelAfterFlip(1, 1)), 155, 2);
}

TEST_F(Drawing, InvalidAndDeletedHandlesDrawNothing) {
    const int white = Solid("white", kWhite);
    const int deleted = Solid("other", kWhite);
    EXPECT_EQ(DeleteImage(deleted), 0);
    EXPECT_EQ(DeleteImage(deleted), -1);
    // Handles that name no live image must be harmless in each of the four draw calls, not just in
    // the plain one.
    for (int handle : {-1, 0, deleted, white + 1, 123456}) {
        DrawImage(10, 10, handle, 1);
        DrawImageRotated(20, 20, 1.0, 0.5, handle, 1);
        DrawImagePivotF(30.f, 30.f, 1.f, 1.f, 2.0, 0.0, handle, 1);
        DrawImageRect(40, 40, 0, 0, 2, 2, handle, 1);
    }
    FlipScreen();
    // ASSERT stops at the first wrong pixel instead of reporting up to 1280 x 720 of them.
    for (uint32_t pixel : PresentedPixels()) ASSERT_EQ(pixel, kBlack);
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(deleted, &width, &height), -1);
}

TEST_F(Drawing, GridFramesAreCutRowByRow) {
    // 3 columns x 2 rows of 4 x 4 frames, each a different colour.
    const uint32_t colours[6] = {kRed, kGreen, kBlue, kWhite, 0xFF00FFFFu, 0xFFFFFF00u};
    std::vector<uint32_t> sheet(12 * 8);
    // Frames are numbered along a row first: sheet pixel (5, 6) is in column 1 of row 1, so it
    // takes colour 1 * 3 + 1 = 4.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) sheet[size_t(y) * 12 + x] = colours[(y / 4) * 3 + x / 4];
    WriteImage("data/sheet.png", 12, 8, sheet);
    int frames[6];
    ASSERT_EQ(LoadImageGrid("data\\sheet.png", 6, 3, 2, 4, 4, frames), 0);
    for (int i = 0; i < 6; ++i) DrawImage(10 * i, 0, frames[i], 1);
    FlipScreen();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Pixel(10 * i + 2, 2), colours[i]) << "frame " << i;
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(frames[4], &width, &height), 0);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 4);
    // A frame's source is its sheet's path followed by its index, counted from 0.
    EXPECT_EQ(ImageSource(frames[4]), "data\\sheet.png#4");
}

TEST_F(Drawing, GridLargerThanItsImageFails) {
    WriteImage("data/small.png", 8, 8, kRed);
    // Filled with values other than -1, so that the check below proves the failed load overwrote
    // each entry. The grid would need 16 x 16 pixels and the image has 8 x 8.
    int frames[4] = {1, 2, 3, 4};
    EXPECT_EQ(LoadImageGrid("data\\small.png", 4, 2, 2, 8, 8, frames), -1);
    for (int frame : frames) EXPECT_EQ(frame, -1);
}

TEST_F(Drawing, RotationIsClockwiseAboutTheCentre) {
    const int square = MarkedSquare();
    struct Case {
        double angle;
        // Worked from pixel centres: the middle of the mark lies (5.5, 0.5) from the image centre.
        // With y pointing down, a clockwise quarter turn makes (x, y) into (-y, x), here (-0.5,
        // 5.5), which falls in pixel (99, 105). The half turn gives (-5.5, -0.5), pixel (94, 99).
        int markX, markY;  // where the mark lands around the centre (100, 100)
    };
    for (const Case& c : {Case{0, 105, 100}, Case{kQuarterTurn, 99, 105}, Case{2 * kQuarterTurn, 94, 99},
                          Case{-kQuarterTurn, 100, 94}}) {
        ClearScreen();
        DrawImageRotated(100, 100, 1.0, c.angle, square, 1);
        EXPECT_EQ(PixelAfterFlip(c.markX, c.markY), kRed) << "angle " << c.angle;
    }
}

TEST_F(Drawing, PivotPointLandsOnThePositionAndScalesAboutIt) {
    const int square = MarkedSquare();
    // Pivot at the image centre (10, 10): the mark lies right of it.
    DrawImagePivot(200, 200, 10, 10, 2.0, kQuarterTurn, square, 1);
    DrawImagePivotF(400.f, 300.f, 0.f, 0.f, 1.0, 0.0, square, 1);
    FlipScreen();
    // Doubled, the mark reaches 8 to 14 right of the pivot and from 2 above to 4 below; turned, it
    // covers columns 196 to 201 and rows 208 to 213.
    EXPECT_EQ(Pixel(199, 211), kRed) << "turned a quarter clockwise and doubled: below the pivot";
    // The mark would be here had the image been scaled but not turned.
    EXPECT_EQ(Pixel(211, 199), 0xFF808080u);
    EXPECT_EQ(Pixel(415, 310), kRed) << "pivot (0, 0): the top-left corner at the position";
    EXPECT_EQ(Pixel(399, 300), kBlack);
    EXPECT_EQ(Pixel(400, 300), 0xFF808080u);
}

TEST_F(Drawing, MirrorFlipsAboutTheVerticalAxis) {
    const int square = MarkedSquare();
    // The last argument mirrors the image: mark columns 14..16 become 19 - 16 = 3 to 19 - 14 = 5,
    // which land on 93..95.
    DrawImageRotated(100, 100, 1.0, 0.0, square, 1, 1);
    FlipScreen();
    EXPECT_EQ(Pixel(94, 100), kRed);
    EXPECT_EQ(Pixel(105, 100), 0xFF808080u);
}

TEST_F(Drawing, BilinearFilterBlendsNeighboursWhenScaling) {
    WriteImage("data/pair.png", 2, 1, std::vector<uint32_t>{kBlack, kWhite});
    const int pair = LoadImage("data\\pair.png");
    DrawImageRotated(100, 100, 16.0, 0.0, pair, 0);
    SetDrawFilter(FILTER_BILINEAR);
    DrawImageRotated(100, 200, 16.0, 0.0, pair, 0);
    // Set back before the flip, so the second draw must keep the filter that was in force when it
    // was called.
    SetDrawFilter(FILTER_NEAREST);
    FlipScreen();
    int nearestGreys = 0, bilinearGreys = 0;
    // Two pixels scaled by 16 make 32 columns about x = 100, that is 84 to 115.
    for (int x = 84; x < 116; ++x) {
        const uint32_t nearest = Red(Pixel(x, 100)), smooth = Red(Pixel(x, 200));
        nearestGreys += nearest != 0 && nearest != 255;
        bilinearGreys += smooth != 0 && smooth != 255;
    }
    EXPECT_EQ(nearestGreys, 0);
    // The two source pixel centres land 16 columns apart, at 92 and 108, and the greys lie between
    // them; asking for more than 8 leaves room for rounding.
    EXPECT_GT(bilinearGreys, 8);
}

TEST_F(Drawing, RectDrawShowsOnlyThePartWithinTheFrame) {
    std::vector<uint32_t> sheet(8 * 4, kRed);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) sheet[size_t(y) * 8 + x] = kBlue;
    WriteImage("data/pair.png", 8, 4, sheet);
    int frames[2];
    ASSERT_EQ(LoadImageGrid("data\\pair.png", 2, 2, 1, 4, 4, frames), 0);
    // Columns 2 to 7 are asked for but the frame ends at 3, so only x = 10 and 11 are drawn. Blue
    // at x = 12 would mean that the cut was made against the sheet instead of the frame.
    DrawImageRect(10, 10, 2, 0, 6, 4, frames[0], 1);  // asks beyond frame 0
    DrawImageRect(30, 10, 1, 1, 2, 2, frames[1], 1);
    FlipScreen();
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(11, 13), kRed);
    EXPECT_EQ(Pixel(12, 11), kBlack) << "the neighbouring frame must not show";
    EXPECT_EQ(Pixel(30, 10), kBlue);
    EXPECT_EQ(Pixel(31, 11), kBlue);
    EXPECT_EQ(Pixel(32, 11), kBlack);
    EXPECT_EQ(Pixel(30, 12), kBlack);
}

TEST_F(Drawing, ThickLinesCoverTheirWidth) {
    DrawLine(100, 50, 200, 50, ColourOf(255, 0, 0), 5);
    DrawLine(100, 80, 200, 80, ColourOf(0, 255, 0));
    FlipScreen();
    // Centred on row 50, a width of 5 would span rows 48 to 52. Row 45 is well clear of it, so the
    // exact edge has some play.
    EXPECT_EQ(Pixel(150, 48), kRed);
    EXPECT_EQ(Pixel(150, 51), kRed);
    EXPECT_EQ(Pixel(150, 45), kBlack);
    EXPECT_EQ(Pixel(150, 80), kGreen);
    EXPECT_EQ(Pixel(150, 81), kBlack);
}

TEST_F(Drawing, ColourDepth16ReducesImagesMadeAfterwards) {
    std::vector<uint32_t> ramp(64 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) ramp[size_t(y) * 64 + x] = 0xFF000000u | (uint32_t(x * 4 + 1) << 16);
    WriteImage("data/ramp.png", 64, 4, ramp);
    const int full = LoadImage("data\\ramp.png");
    // The depth changes between two loads of one file: the first image must keep its full colours,
    // and the second must not simply reuse them.
    SetImageColourDepth(16);
    const int reduced = LoadImage("data\\ramp.png");
    DrawImage(0, 0, full, 0);
    DrawImage(0, 10, reduced, 0);
    FlipScreen();
    int changed = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint32_t red = Red(Pixel(x, 10 + y));
            // Five bits k are widened to k << 3 | k >> 2, so the low three bits equal the top
            // three. For k = 19 that is 152 | 4 = 156, and both 156 & 7 and 156 >> 5 are 4.
            EXPECT_EQ(red & 7, red >> 5) << "5-bit red widened by repeating its top bits";
            changed += Red(Pixel(x, y)) != red;
            EXPECT_EQ(Red(Pixel(x, y)), uint32_t(x * 4 + 1));
        }
    }
    EXPECT_GT(changed, 0);
}

// The reduction works from a table; every channel value at every place of
// the 4 x 4 dither must come out as the arithmetic gives it.
TEST(ColourReduction, EveryValueAtEveryDitherPlaceFollowsTheArithmetic) {
    constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Adds the threshold's share of one step, drops the low bits and fills them again from the top
    // ones. Value 100 at 5 bits with threshold 8: the step is 8, 100 + 4 = 104, kept is 13, and
    // 104 | 3 = 107. The clamp matters near the top: 255 + 7 = 262 would otherwise keep 32, which
    // no longer fits in 5 bits.
    auto expected = [](uint32_t value, int bits, int threshold) {
        const int step = 1 << (8 - bits);
        const int dithered = std::clamp(int(value) + threshold * step / 16, 0, 255);
        const uint32_t kept = uint32_t(dithered) >> (8 - bits);
        return (kept << (8 - bits)) | (kept >> (2 * bits - 8));
    };
    DecodedImage image;
    // Each value fills four neighbouring columns, and with four rows it meets all 16 thresholds.
    image.width = 256 * 4;
    image.height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t v = uint32_t(x / 4);
            // Green runs against red and blue so that swapped channels would show, and the alpha
            // of 0x80 must come through unchanged.
            image.pixels.push_back(0x80000000u | (v << 16) | ((255 - v) << 8) | v);
        }
    // The reduction overwrites the image in place, so the input is kept for working out the
    // expected values.
    const std::vector<uint32_t> original = image.pixels;
    ReduceToRgb565(image);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t in = original[size_t(y) * image.width + x];
            const int threshold = kBayer[y & 3][x & 3];
            const uint32_t want = 0x80000000u | (expected((in >> 16) & 0xFF, 5, threshold) << 16) |
                                  (expected((in >> 8) & 0xFF, 6, threshold) << 8) | expected(in & 0xFF, 5, threshold);
            ASSERT_EQ(image.pixels[size_t(y) * image.width + x], want) << x << ", " << y;
        }
    }
}

TEST_F(Drawing, DrawLogRecordsCallsWithTheBlendInForce) {
    const int white = Solid("white", kWhite);
    EnableDrawLog(true);
    ClearScreen();
    SetBlendMode(BLEND_ALPHA, 999);
    DrawImagePivotF(680.f, 35.f, 0.f, 0.f, 0.5, 0.0, white, 1);
    DrawText(40, 680, "Sensitivity 100 ", ColourOf(180, 180, 180), -1);
    // Only the two draws are recorded; clearing the screen and setting the blend mode add nothing.
    ASSERT_EQ(DrawLog().size(), 2u);
    EXPECT_EQ(DrawLog()[0].kind, DrawRecord::Pivot);
    EXPECT_EQ(DrawLog()[0].x, 680.f);
    EXPECT_EQ(DrawLog()[0].scale, 0.5);
    // The record holds the clamped value, not the 999 that was passed.
    EXPECT_EQ(DrawLog()[0].blendValue, 255);
    EXPECT_EQ(DrawLog()[1].text, "Sensitivity 100 ");
    // Clearing also empties the log, so a reader has to look at it before the next clear.
    ClearScreen();
    EXPECT_TRUE(DrawLog().empty());
    EnableDrawLog(false);
}

}  // namespace
}  // namespace platform_test
