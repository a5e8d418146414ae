// The shared menu rules: strict hit boxes, the Back button, the list hover rule.
#include "ui/widgets.h"

#include "menu_test_support.h"

namespace {

using menu_test::MenuTest;

class WidgetsTest : public MenuTest {};

// A box at 20, 654 of 130 x 56 has its edges at x 20 and 150 and at y 654 and 710. All four edges
// are outside, which leaves x 21 to 149 and y 655 to 709.
TEST_F(WidgetsTest, IsInsideExcludesEveryBoundaryPixel) {
    const int box = assets.button_Common_Hitbox;  // 130 x 56 at 20, 654
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {20, 680, false}, {21, 680, true}, {149, 680, true}, {150, 680, false},
        {80, 654, false}, {80, 655, true}, {80, 709, true},  {80, 710, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsInside(c.x, c.y, 20, 654, box), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(IsInside(80, 680, 20, 654, -1)) << "an image that never loaded has no box";
}

// The steps run in order and share the hover state: 81 and 82 are silent because 80 already
// entered, and leaving to 400 is what lets the second 80 sound again.
TEST_F(WidgetsTest, BackHoverSoundsOncePerEntry) {
    const struct Step {
        int x;
        bool sound;
    } steps[] = {
        {80, true}, {81, false}, {82, false}, {400, false}, {80, true},
    };
    for (const Step& s : steps) {
        PointAt(s.x, 680);
        Frame([] { TestBackButton(); });
        EXPECT_EQ(Requested(kSoundHover), s.sound) << "x " << s.x;
    }
}

// While the fade is below 255 the hover must not be recorded, even with the pointer on the button
// and a click made. Otherwise the first fully visible frame would not count as an entry and would
// stay silent.
TEST_F(WidgetsTest, BackIgnoredWhileFadingThenSoundsWhenVisible) {
    PointAt(80, 680);
    LeftClick();
    FadeLevel = 250;
    Frame([] {
        DrawBackButton();
        EXPECT_EQ(TestBackButton(), 0);
    });
    EXPECT_EQ(backHovered, 0);
    EXPECT_FALSE(Requested(kSoundHover));
    EXPECT_EQ(CountDraws(assets.button_Common_Effect[3]), 0);

    FadeLevel = 255;
    // Only the drawing call runs here, yet the sound and backHovered follow, so DrawBackButton
    // does the hover test itself.
    Frame([] { DrawBackButton(); });
    EXPECT_TRUE(Requested(kSoundHover));
    EXPECT_EQ(backHovered, 1);
    EXPECT_TRUE(DrawnAt(assets.button_Common[3], 20, 654));
    EXPECT_TRUE(DrawnAt(assets.button_Common_Effect[3], 10, 644));
}

// TestBackButton gives 0 off the button, 1 for hovering and 2 for a new press. A button held since
// the last frame stays at 1, so dragging onto Back does not leave the menu.
TEST_F(WidgetsTest, OnlyThePressEdgeClicksBack) {
    PointAt(80, 680);
    input.leftNow = 1;
    input.leftPrev = 1;  // held while moving onto the button
    EXPECT_EQ(TestBackButton(), 1);
    EXPECT_FALSE(BackRequested());
    LeftClick();
    EXPECT_EQ(TestBackButton(), 2);
    EXPECT_TRUE(BackRequested());
}

// The right click needs no hover, so backHovered stays 0.
TEST_F(WidgetsTest, RightClickAnywhereIsBack) {
    PointAt(1200, 100);
    EXPECT_FALSE(BackRequested());
    RightClick();
    EXPECT_TRUE(BackRequested());
    EXPECT_EQ(backHovered, 0);
}

// The value one past the last item, here 4, stands for no item. A sound needs a found item that
// differs from the one before, so moving from 1 to 4 is silent. The previous item is updated in
// every case, which makes a return to the same item sound again.
TEST_F(WidgetsTest, ListHoverSoundsOnChangeToAnItemOnly) {
    constexpr int kNone = 4;
    struct Case {
        int before, found;
        bool sound;
    } cases[] = {
        {kNone, 0, true}, {0, 0, false}, {0, 1, true}, {1, kNone, false}, {kNone, kNone, false}, {3, 2, true},
    };
    for (const Case& c : cases) {
        int before = c.before;
        ClearRequests();
        UpdateListHover(c.found, kNone, before);
        EXPECT_EQ(Requested(kSoundHover), c.sound) << c.before << " -> " << c.found;
        EXPECT_EQ(before, c.found);
    }
}

// A rotated draw is placed by its centre, so its position equals the cursor's with no half size
// taken off.
TEST_F(WidgetsTest, MenuPointerCentredOnCursor) {
    PointAt(300, 200);
    Frame([] { DrawMenuPointer(); });
    ASSERT_EQ(DrawLog().size(), 1u);
    const DrawRecord& r = DrawLog()[0];
    EXPECT_EQ(r.kind, DrawRecord::Rotated);
    EXPECT_EQ(r.image, assets.SIGHT02);
    EXPECT_EQ(r.x, 300);
    EXPECT_EQ(r.y, 200);
    EXPECT_EQ(r.scale, 1.0);
    EXPECT_EQ(r.angle, 0.0);
}

}  // namespace
