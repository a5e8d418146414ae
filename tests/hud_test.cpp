// The HUD: where every digit of every read-out lands, the guards that keep
// digits on their sheets, the gauges, the weapon panels and the combo counter.
#include "render_test_support.h"

namespace {

using render_test::DigitDraw;
using render_test::RenderTest;

// Sets game state by hand, draws a whole frame and compares the recorded draws with exact digits
// and pixel positions. DigitsFrom() turns the draws of one digit sheet into digits with their
// places, and DrawsOf() gives the raw draws of one image. Several read-outs share a sheet, so the
// tests tell them apart by the order in which they are drawn. The state is global and stays set
// between frames, so loops set again what their next case depends on.
class HudTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Zero is below the 2.0 at which the combo counter appears, so its draws stay out of every
        // test that does not set a combo.
        battle.combo = 0;
    }

    static std::vector<DigitDraw> Row(const std::vector<int>& digits, const std::vector<float>& xs, float y) {
        std::vector<DigitDraw> row;
        // Digits and places are paired by index, so xs needs at least as many entries as digits.
        for (size_t i = 0; i < digits.size(); ++i) row.push_back({digits[i], xs[i], y});
        return row;
    }
};

TEST_F(HudTest, KillsRemainingThreeDigitsAtFixedPlaces) {
    // The read-out is total minus kills, padded with zeros: 25 - 3 gives 022. A difference below
    // zero shows 000, and one above three digits shows 999 instead of its last three digits.
    const struct {
        int total, kills;
        std::vector<int> digits;
    } cases[] = {
        {25, 3, {0, 2, 2}},
        {150, 0, {1, 5, 0}},
        {25, 27, {0, 0, 0}},   // more kills than the target (kills during the clear caption)
        {1500, 0, {9, 9, 9}},  // beyond the field
    };
    for (const auto& c : cases) {
        battle.enemyTotal = c.total;
        battle.killCount = c.kills;
        DrawFrame();
        EXPECT_EQ(DigitsFrom(assets.Number_10x16), Row(c.digits, {653, 663, 673}, 76)) << c.total - c.kills;
    }
}

TEST_F(HudTest, ClockMinutesSecondsAndHalfSizeFractions) {
    // 83.25 seconds are 1 minute, 23 seconds and 25 hundredths. Quarters are exact in a float, so
    // the fraction digits do not hang on rounding. From 600 on the clock holds at 9:59.99, and
    // below zero it shows all zeros.
    const struct {
        float timeLeft;
        std::vector<int> digits;  // minutes, tens, units, tenths, hundredths
    } cases[] = {
        {83.25f, {1, 2, 3, 2, 5}}, {599.75f, {9, 5, 9, 7, 5}},
        {600.0f, {9, 5, 9, 9, 9}},  // the cap: ten minutes has no minutes digit
        {605.0f, {9, 5, 9, 9, 9}},  // a kill can lift it above the cap until the frame's end
        {-0.01f, {0, 0, 0, 0, 0}},  // the last decrement can pass zero for one frame
        {0.0f, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        battle.timeLeft = c.timeLeft;
        DrawFrame();
        const auto digits = DigitsFrom(assets.Number_32x56);
        ASSERT_EQ(digits.size(), 5u) << c.timeLeft;
        // Full-size and half-size digits come from the same sheet. Minutes and seconds are drawn
        // first, so the first three draws are theirs and the last two are the fraction.
        EXPECT_EQ(std::vector<DigitDraw>(digits.begin(), digits.begin() + 3),
                  Row({c.digits[0], c.digits[1], c.digits[2]}, {568, 614, 646}, 7))
            << c.timeLeft;
        EXPECT_EQ(std::vector<DigitDraw>(digits.begin() + 3, digits.end()),
                  Row({c.digits[3], c.digits[4]}, {680, 696}, 35))
            << c.timeLeft;
    }
    // The last case left the clock at zero, so all five digits use image 0 and the final draw is
    // the hundredths digit. With the pivot at 0 it shrinks towards its left edge, so the recorded
    // x is still where it starts.
    const auto fraction = DrawsOf(assets.Number_32x56[0]);
    ASSERT_FALSE(fraction.empty());
    EXPECT_EQ(fraction.back().kind, DrawRecord::Pivot);
    EXPECT_EQ(fraction.back().scale, 0.5);
    EXPECT_EQ(fraction.back().pivotX, 0);
}

TEST_F(HudTest, ScoreSevenDigitsAndCappedBeyond) {
    const std::vector<float> xs = {140, 167, 194, 221, 248, 275, 302};
    battle.score = 1234567;
    DrawFrame();
    EXPECT_EQ(DigitsFrom(assets.Number_27x47), Row({1, 2, 3, 4, 5, 6, 7}, xs, 11));
    battle.score = 42;
    DrawFrame();
    EXPECT_EQ(DigitsFrom(assets.Number_27x47), Row({0, 0, 0, 0, 0, 4, 2}, xs, 11));
    // Eight digits do not fit the field. The score shows as all nines, not as its last seven
    // digits.
    battle.score = 12345678;
    DrawFrame();
    EXPECT_EQ(DigitsFrom(assets.Number_27x47), Row({9, 9, 9, 9, 9, 9, 9}, xs, 11));
}

// The weapon in hand fills the left panel whichever slot holds it; the carried one the right.
TEST_F(HudTest, ReserveAndMagazineDigitsOfBothPanels) {
    for (int active = 0; active < 2; ++active) {
        player.activeSlot = active;
        // The slot and the weapon in hand are set together so that they agree.
        player.currentWeapon = slots[active].weapon;
        slots[active].reserve = 1234;
        slots[active].magazine = 56;
        slots[1 - active].reserve = 98765;  // beyond four digits
        slots[1 - active].magazine = 7;
        DrawFrame();
        const auto reserve = DigitsFrom(assets.Number_11x17);
        const auto magazine = DigitsFrom(assets.Number_15x29);
        ASSERT_EQ(reserve.size(), 8u);
        ASSERT_EQ(magazine.size(), 6u);
        // Both panels use the same sheets and the left one is drawn first, so the first half of
        // the draws belongs to the weapon in hand. The right panel repeats the left one 275 px
        // further on: 833 becomes 1108, and 911 becomes 1186.
        EXPECT_EQ(std::vector<DigitDraw>(reserve.begin(), reserve.begin() + 4),
                  Row({1, 2, 3, 4}, {833, 844, 856, 867}, 10));
        EXPECT_EQ(std::vector<DigitDraw>(reserve.begin() + 4, reserve.end()),
                  Row({9, 9, 9, 9}, {1108, 1119, 1131, 1142}, 10));
        EXPECT_EQ(std::vector<DigitDraw>(magazine.begin(), magazine.begin() + 3), Row({0, 5, 6}, {911, 926, 941}, 32));
        EXPECT_EQ(std::vector<DigitDraw>(magazine.begin() + 3, magazine.end()), Row({0, 0, 7}, {1186, 1201, 1216}, 32));
        ASSERT_EQ(DrawsOf(assets.Guns[slots[active].weapon]).front().x, 755);
    }
}

TEST_F(HudTest, WeaponPanelsMarkEmptyAndReloadingSlots) {
    player.activeSlot = 0;
    // Slot 0 has nothing left at all and is marked empty. Slot 1 also has an empty magazine, but
    // with 5 in reserve and a reload running it gets the reloading mark instead. The single draw
    // of each image proves that the two never share a panel.
    slots[0].magazine = 0;
    slots[0].reserve = 0;
    slots[1].magazine = 0;
    slots[1].reserve = 5;
    slots[1].reloading = 1;
    DrawFrame();
    const auto empty = DrawsOf(assets.Empty);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].x, 792);
    EXPECT_EQ(empty[0].y, 37);
    const auto reloading = DrawsOf(assets.Reloading);
    ASSERT_EQ(reloading.size(), 1u);
    EXPECT_EQ(reloading[0].x, 1160);
    const auto ammo = DrawsOf(AmmoClassImage(weaponTable[slots[1].weapon].ammoClass));
    ASSERT_FALSE(ammo.empty());
    // Both weapons may use the same ammo image, so the last draw is taken, which is the right
    // panel's.
    EXPECT_EQ(ammo.back().x, 1086);
    EXPECT_EQ(ammo.back().y, 11);
    EXPECT_EQ(DrawsOf(assets.Thumb_Equip).at(0).x, 737);
}

// Hidden below 2.0; the sheet changes at 10, 50 and 100; no leading zeros.
TEST_F(HudTest, ComboCounterHidesBelowTwoAndPicksItsSheetByValue) {
    // References to whole arrays keep each sheet's identity, so the loop below can tell the
    // expected sheet by its address.
    const int(&sheet0)[10] = assets.Number_20x42_0;
    const int(&sheet1)[10] = assets.Number_20x42_1;
    const int(&sheet2)[10] = assets.Number_20x42_2;
    const int(&sheet3)[10] = assets.Number_20x42_3;
    // The combo is cut, not rounded: 9.9 shows 9 and 49.5 shows 49, still on the second sheet. The
    // units digit stays at x 400 and higher digits are added to its left, 20 px apart.
    const struct {
        float combo;
        const int (*sheet)[10];
        std::vector<DigitDraw> digits;
    } cases[] = {
        {1.99f, nullptr, {}},
        {2.0f, &sheet0, {{2, 400, 16}}},
        {9.9f, &sheet0, {{9, 400, 16}}},
        {10.0f, &sheet1, {{1, 380, 16}, {0, 400, 16}}},
        {49.5f, &sheet1, {{4, 380, 16}, {9, 400, 16}}},
        {50.0f, &sheet2, {{5, 380, 16}, {0, 400, 16}}},
        {123.0f, &sheet3, {{1, 360, 16}, {2, 380, 16}, {3, 400, 16}}},
        {999.0f, &sheet3, {{9, 360, 16}, {9, 380, 16}, {9, 400, 16}}},
    };
    for (const auto& c : cases) {
        battle.combo = c.combo;
        battle.comboTimer = 120;
        DrawFrame();
        const auto table = DrawsOf(assets.ComboTable);
        if (!c.sheet) {
            EXPECT_TRUE(table.empty());
            for (const int(*sheet)[10] : {&sheet0, &sheet1, &sheet2, &sheet3}) EXPECT_TRUE(DigitsFrom(*sheet).empty());
            continue;
        }
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table[0].x, 310);
        EXPECT_EQ(table[0].blendValue, 120);
        // The other three sheets must stay unused, or two counters would lie on top of each other.
        for (const int(*sheet)[10] : {&sheet0, &sheet1, &sheet2, &sheet3}) {
            EXPECT_EQ(DigitsFrom(*sheet), sheet == c.sheet ? c.digits : std::vector<DigitDraw>{}) << c.combo;
        }
    }
}

// The lower health / 2 pixels of the 600-px gauge, standing on y 696.
TEST_F(HudTest, HealthGaugeShowsHalfTheHealthInPixels) {
    const struct {
        float health;
        int y, srcY;
    } cases[] = {{1200, 96, 0}, {600, 396, 300}, {1, 695, 599}, {0, 696, 600}};
    // At 600 health the gauge shows 300 px: it is drawn from y 696 - 300 = 396 and read from row
    // 600 - 300 = 300. At 1 health the half pixel is cut in both values, giving 695 and 599, so
    // image and place stay in step. The height passed is 600 whatever the health.
    for (const auto& c : cases) {
        player.health = c.health;
        DrawFrame();
        const auto gauge = DrawsOf(assets.Gauge_Health_a);
        ASSERT_EQ(gauge.size(), 1u);
        EXPECT_EQ(gauge[0].kind, DrawRecord::Rect);
        EXPECT_EQ(gauge[0].x, 1241);
        EXPECT_EQ(gauge[0].y, c.y) << c.health;
        EXPECT_EQ(gauge[0].srcY, c.srcY) << c.health;
        EXPECT_EQ(gauge[0].width, 27);
        EXPECT_EQ(gauge[0].height, 600);
    }
}

TEST_F(HudTest, SkillGaugeImageAndLabelFollowTheSkillState) {
    // Position classes count from 1, the label images from 0.
    const int skill = player.positionClass - 1;
    // The full image needs the gauge at 600; at 599.5 it is already the other one. A running skill
    // shows the full image at any level seen here, but with the label of a gauge that is not
    // ready, and adds the crack.
    const struct {
        uint8_t running;
        float gauge;
        int image, label;
        bool crack;
    } cases[] = {
        {0, 600, assets.Gauge_Skill_b, assets.SkillBar2[skill], false},
        {0, 599.5f, assets.Gauge_Skill_a, assets.SkillBar1[skill], false},
        {1, 300, assets.Gauge_Skill_b, assets.SkillBar1[skill], true},
    };
    for (const auto& c : cases) {
        player.skillRunning = c.running;
        player.skillGauge = c.gauge;
        DrawFrame();
        const auto gauge = DrawsOf(c.image);
        ASSERT_EQ(gauge.size(), 1u) << c.gauge;
        EXPECT_EQ(gauge[0].x, 12);
        // At 599.5 these come to 94.5 and 0.5, cut to 94 and 0.
        EXPECT_EQ(gauge[0].y, static_cast<int>(694 - c.gauge));
        EXPECT_EQ(gauge[0].srcY, static_cast<int>(600 - c.gauge));
        const auto label = DrawsOf(c.label);
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].x, 49);
        EXPECT_EQ(label[0].y, 526);
        EXPECT_EQ(DrawsOf(assets.TimeCrack).size(), c.crack ? 1u : 0u);
    }
}

}  // namespace
