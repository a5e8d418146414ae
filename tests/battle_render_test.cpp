// The battle picture below the HUD: the draw order, the aging of stains and
// muzzle flashes, enemy health bars, crosshairs, the cursor-side ammunition
// gauges and the overlays, checked in the draw log.
#include <algorithm>
#include <numbers>

#include "battle/hits.h"
#include "battle/supplies.h"
#include "render_test_support.h"

namespace {

using render_test::RenderTest;

// Builds scenes straight in the global pools, draws them with DrawFrame() and checks the draw log.
// Drawing also ages stains, supplies and flashes, so the number of DrawFrame() calls is part of
// what these tests measure.
class BattleRenderTest : public RenderTest {
protected:
    // A live enemy of the given hit points at (x, y).
    static Enemy& PlaceEnemy(int hp, double x = 300.5, double y = 200.5) {
        Enemy& enemy = enemies[0];
        // Clears what an earlier call in the same test left in the record, such as a hit stun.
        enemy = Enemy{};
        enemy.live = 1;
        enemy.x = x;
        enemy.y = y;
        enemy.hp = hp;
        // A handle chosen for the tests, so that the enemy's own picture can be found in the draw
        // log. 9100, 9200 and 9300 do the same for supplies, shots and enemy attacks.
        enemy.imageHandle = 9000;
        return enemy;
    }

    // Returns the first weapon in table order, or -1 if the table has none of the class. Callers
    // must check for -1 before using it as an index.
    static int FirstWeaponOf(AmmoClass ammoClass) {
        for (int w = 0; w < kWeaponCount; ++w) {
            if (weaponTable[w].ammoClass == ammoClass) return w;
        }
        return -1;
    }
};

// One frame with something of every step shows them back to front in the fixed order.
TEST_F(BattleRenderTest, StepsDrawInTheirFixedOrder) {
    SpawnBloodStain(100, 100, 0);
    SpawnScorchMark(120, 100, 0);
    supplies[0] = Supply{1, 200, 200, 2055, 9100, SUPPLY_HEALTH, 0.0};
    SpawnTimeBonusLabel(300, 300, 0);
    shots[0].live = 1;
    shots[0].image = 9200;
    SpawnCartridgeCase(0);
    enemyAttacks[0].live = 1;
    enemyAttacks[0].imageHandle = 9300;
    PlaceEnemy(70);
    SpawnMuzzleFlash();
    explosions[0] = Explosion{1, 500, 500, 0, 0, 10, 0};
    // From here on the state switches on the conditional layers: the skill tint, the strike tag
    // (timer within 300), the low-health overlay (health at or below 600), the black fade (below
    // 255), the damage flash, the combo display and the clear caption.
    player.skillRunning = 1;
    airstrikeMarkers[0] = AirstrikeMarker{1, 400, 400, 100, 0, 0};
    player.health = 300;
    FadeLevel = 200;
    player.hurtFrame = 5;
    battle.combo = 3;
    battle.comboTimer = 300;
    battle.killCount = battle.enemyTotal;
    DrawFrame();

    // One picture stands for each step, from back to front. A new drawing step belongs here at its
    // place in the order, with state above that makes it appear.
    const int order[] = {
        assets.stageBackground[6],
        assets.GrHBloodStain,
        assets.expl_eff,
        assets.eff_item,
        assets.Particle_sec[0],
        9200,
        assets.Case_A,
        assets.playerImage[8],
        9300,
        9000,
        assets.EnemyHpBar,
        assets.Muzzleflash[muzzleFlashes[0].frames[0]],
        assets.expl_160x160[9],
        assets.skillTint[4],
        assets.SIGHT03,
        assets.Bullet,
        assets.LockonTag[5],
        assets.BlackScreen,
        assets.Black,
        assets.DamEff_b,
        assets.gameT,
        assets.Number_10x16[0],
        assets.Number_32x56[1],
        assets.Number_27x47[0],
        assets.Gauge_Health_a,
        assets.Guns[15],
        assets.ComboTable,
        assets.Gauge_Skill_b,
        assets.CompleteCut,
    };
    // Starts below the first log index, so a picture at index 0 passes. Each later one must come
    // strictly after the one before.
    int previous = -1;
    for (int image : order) {
        const int at = DrawIndexOf(image);
        ASSERT_GT(at, previous) << ImageSource(image) << " (handle " << image << ") out of order or missing";
        previous = at;
    }
    // The aiming line has no picture to search for, so it is found by its record kind and checked
    // to lie between the health bars and the muzzle flash.
    const auto line = std::find_if(DrawLog().begin(), DrawLog().end(),
                                   [](const DrawRecord& r) { return r.kind == DrawRecord::Line; });
    ASSERT_NE(line, DrawLog().end());
    EXPECT_GT(line - DrawLog().begin(), DrawIndexOf(assets.EnemyHpBar));
    EXPECT_LT(line - DrawLog().begin(), DrawIndexOf(assets.Muzzleflash[muzzleFlashes[0].frames[0]]));
}

// 600 opaque frames, 255 fading, then one last draw at life -1 that frees it.
TEST_F(BattleRenderTest, StainStaysOpaqueFor600FramesThenFadesOver255) {
    SpawnBloodStain(100.7, 200.2, 0);
    int frames = 0;
    // The limit ends the loop if a stain is not freed.
    while (bloodStains[0].live == 1 && frames < 2000) {
        DrawFrame();
        ++frames;
        const auto draws = DrawsOf(assets.GrHBloodStain);
        ASSERT_EQ(draws.size(), 1u);
        // 856 - frames is the life before this frame's aging. Frame 1 has 855, shown as 255; frame
        // 602 is the first below full at 254; frame 856 draws at 0, and frame 857 has -1, clamped
        // to 0.
        EXPECT_EQ(draws[0].blendValue, std::clamp(856 - frames, 0, 255)) << "frame " << frames;
        EXPECT_EQ(draws[0].x, 100);
        EXPECT_EQ(draws[0].y, 200);
    }
    // Life runs from 855 down to -1, which makes 857 draws.
    EXPECT_EQ(frames, 857);
    EXPECT_EQ(bloodStains[0].life, -1);
}

// A supply shows fully for 1800 frames, fades over 255 and ends its life in the drawing.
TEST_F(BattleRenderTest, SupplyGlowSpinsAndTheSupplyExpiresInTheDrawing) {
    // A life of 2055 is the 1800 full frames plus the 255 of the fade.
    supplies[0] = Supply{1, 200, 300, 2055, 9100, SUPPLY_SKILL, 0.5};
    DrawFrame();
    const auto glow = DrawsOf(assets.eff_item);
    const auto item = DrawsOf(9100);
    ASSERT_EQ(glow.size(), 1u);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_DOUBLE_EQ(glow[0].angle, 2055 * 0.017453292519943295);
    // The life serves as an angle in degrees: the glow stands at 2055, the item at its own 0.5 rad
    // less 2055 / 1.5 = 1370 degrees. As the life falls by 1 a frame, the two turn opposite ways,
    // the item at two thirds of the glow's speed.
    EXPECT_DOUBLE_EQ(item[0].angle, 0.5 - 2055 * 0.017453292519943295 / 1.5);
    EXPECT_EQ(supplies[0].life, 2054);
    // Skips ahead to the last draw, which must free the record without help from the battle
    // update.
    supplies[0].life = -1;
    DrawFrame();
    EXPECT_EQ(supplies[0].live, 0);
}

// 4 shrinking frames, 2 at full size, 6 growing, always on the player as he moves and turns.
TEST_F(BattleRenderTest, MuzzleFlashShowsTwelveFramesFollowingThePlayer) {
    SpawnMuzzleFlash();
    // A copy keeps the chosen frames at hand for the checks, including the one after the record
    // has been freed.
    const MuzzleFlash flash = muzzleFlashes[0];
    struct Expected {
        int column;
        double scale;
    };
    // Column 0 shrinks by 0.05 a frame, column 1 holds its size for two frames, and column 2 grows
    // by 0.08 a frame up to 1.40.
    const Expected expected[12] = {{0, 1.0}, {0, 0.95}, {0, 0.90}, {0, 0.85}, {1, 1.0},  {1, 1.0},
                                   {2, 1.0}, {2, 1.08}, {2, 1.16}, {2, 1.24}, {2, 1.32}, {2, 1.40}};
    for (int i = 0; i < 12; ++i) {
        // The player moves and turns before each draw, so a flash that kept the place or aim of
        // its shot would fail.
        player.x = 300 + 10 * i;
        player.y = 400 - 5 * i;
        player.aim = 0.1 * i;
        DrawFrame();
        const auto draws = DrawsOf(assets.Muzzleflash[flash.frames[expected[i].column]]);
        ASSERT_EQ(draws.size(), 1u) << "frame " << i + 1;
        EXPECT_EQ(draws[0].kind, DrawRecord::Pivot);
        EXPECT_FLOAT_EQ(draws[0].x, static_cast<float>(player.x));
        EXPECT_FLOAT_EQ(draws[0].y, static_cast<float>(player.y));
        // The picture turns about its point (25, 75), and that point is laid on the player's
        // position.
        EXPECT_EQ(draws[0].pivotX, 25);
        EXPECT_EQ(draws[0].pivotY, 75);
        EXPECT_NEAR(draws[0].scale, expected[i].scale, 1e-5) << "frame " << i + 1;
        EXPECT_DOUBLE_EQ(draws[0].angle, player.aim);
    }
    // The thirteenth frame frees the record and must draw none of its three pictures.
    DrawFrame();
    EXPECT_EQ(muzzleFlashes[0].live, 0);
    for (int frame : flash.frames) EXPECT_TRUE(DrawsOf(assets.Muzzleflash[frame]).empty());
}

// Enemies spawn with hit points × (level + 1), so a full bar is equally wide at every level.
TEST_F(BattleRenderTest, HealthBarIsScaledByLevel) {
    struct Case {
        // pipsEachSide counts the pips on one side of the centre pip, and -1 stands for no bar at
        // all.
        int level, hp, pipsEachSide;
    };
    const Case cases[] = {
        {0, 35, 10}, {1, 70, 10}, {2, 105, 10}, {3, 140, 10},  // full bars of a 35-point enemy
        {0, 3, 0},   {1, 6, 0},   {1, 7, 1},    {3, 13, 1},    // 1..6 scaled points: the centre pip alone
        {0, 0, -1},  {2, -5, -1},                              // no bar
    };
    for (const Case& c : cases) {
        battle.level = c.level;
        PlaceEnemy(c.hp);
        DrawFrame();
        const auto pips = DrawsOf(assets.EnemyHpBar);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " hp " << c.hp);
        if (c.pipsEachSide < 0) {
            EXPECT_TRUE(pips.empty());
            continue;
        }
        // The centre pip plus two equal sides, so 21 pips for a full bar.
        ASSERT_EQ(pips.size(), 1u + 2 * c.pipsEachSide);
        EXPECT_FLOAT_EQ(pips[0].x, 300.5f);
        // The centre pip keeps the enemy's fraction, 28 above 200.5, while the side pips stand on
        // whole pixels at 172.
        EXPECT_FLOAT_EQ(pips[0].y, 172.5f);
        float left = 1000, right = 0;
        for (size_t i = 1; i < pips.size(); ++i) {
            left = std::min(left, pips[i].x);
            right = std::max(right, pips[i].x);
            EXPECT_EQ(pips[i].y, 172);
        }
        if (c.pipsEachSide > 0) {
            // The first pair has offset 0, so ten pips a side reach offset 9: right to 309 and
            // left to 300.5 - 9 = 291.5, cut to 291.
            EXPECT_EQ(right, 300 + c.pipsEachSide - 1);
            EXPECT_EQ(left, static_cast<int>(300.5 - (c.pipsEachSide - 1)));
        }
    }
}

TEST_F(BattleRenderTest, StaggeredEnemyShowsItsHitMark) {
    Enemy& enemy = PlaceEnemy(10, 250.9, 120.2);
    enemy.hitStunned = 1;
    // The stun counter picks the picture directly, so 3 must show Ene_HitEff[3]. The mark's
    // position is cut to whole pixels.
    enemy.hitStunFrames = 3;
    enemy.hitMarkAngle = 1.25;
    DrawFrame();
    const auto marks = DrawsOf(assets.Ene_HitEff[3]);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].x, 250);
    EXPECT_EQ(marks[0].y, 120);
    EXPECT_DOUBLE_EQ(marks[0].angle, 1.25);
}

// Columns by ammunition class; rows idle, fired, hit, both.
TEST_F(BattleRenderTest, CrosshairFrameFollowsAmmunitionClassAndState) {
    const struct {
        AmmoClass ammoClass;
        int column;
    } columns[] = {
        {AMMO_ASSAULT_RIFLE, 0}, {AMMO_HANDGUN, 1}, {AMMO_MAGAZINE, 2}, {AMMO_SHOTGUN, 3}, {AMMO_SNIPER_RIFLE, 4}};
    for (const auto& c : columns) {
        const int weapon = FirstWeaponOf(c.ammoClass);
        // A class without a weapon in the table cannot be put in the player's hand, so its column
        // is passed over.
        if (weapon < 0) continue;
        player.currentWeapon = weapon;
        for (int row = 0; row < 4; ++row) {
            // The row's two bits are the two flags: row 1 is fired, row 2 is hit and row 3 both. A
            // sniper rifle with both flags thus shows frame 5 * 3 + 4 = 19.
            battle.hitRecently = static_cast<uint8_t>(row / 2);
            player.firedRecently = static_cast<uint8_t>(row % 2);
            DrawFrame();
            const auto draws = DrawsOf(assets.CrossHair[5 * row + c.column]);
            ASSERT_EQ(draws.size(), 1u) << "class " << c.ammoClass << " row " << row;
            EXPECT_EQ(draws[0].x, 640);
            EXPECT_EQ(draws[0].y, 500);
        }
    }
    EXPECT_EQ(DrawsOf(assets.SIGHT03).size(), 1u);
}

// The weapon in hand on the left of the cursor: 35 rounds are two full columns of 17 and one bullet.
TEST_F(BattleRenderTest, ThirtyFiveRoundsShowTwoFullColumnsAndOneBullet) {
    player.activeSlot = 0;
    slots[0].magazine = 35;
    // Both slots draw with the same bullet picture, so the carried one is emptied to leave just
    // the active slot's rounds in the count.
    slots[1].magazine = 0;
    slots[1].reserve = 0;
    DrawFrame();
    std::vector<std::pair<float, float>> left;
    for (const DrawRecord& bullet : DrawsOf(assets.Bullet)) left.push_back({bullet.x, bullet.y});
    ASSERT_EQ(left.size(), 35u);
    for (int i = 0; i < 35; ++i) {
        // Rounds fill a column upward from y 514 to 482, then start the next one 3 pixels further
        // left. Round 34 is the first of column 2, at x 640 - 26 - 6 = 608 and y 514.
        EXPECT_EQ(left[i].first, 640 - 26 - 3 * (i / 17)) << "round " << i;
        EXPECT_EQ(left[i].second, 500 + 2 * (7 - i % 17)) << "round " << i;
    }
    EXPECT_EQ(left.back(), std::make_pair(608.0f, 514.0f));
    // The carried slot, empty with nothing to load: a full bar on the right.
    const auto bar = DrawsOf(assets.ReloadingBar3);
    // The bar is 36 one-pixel steps from y 517 up to 482.
    ASSERT_EQ(bar.size(), 36u);
    EXPECT_EQ(bar.front().x, 660);
    EXPECT_EQ(bar.front().y, 517);
    EXPECT_EQ(bar.back().y, 482);
}

TEST_F(BattleRenderTest, CarriedSlotBulletsBuildRightwardAndAnEmptyMagazineWithSpareRoundsShowsTheSpareBar) {
    player.activeSlot = 1;
    // currentWeapon is set together with activeSlot so that the two name the same weapon.
    player.currentWeapon = slots[1].weapon;
    slots[1].magazine = 0;
    slots[1].reserve = 30;
    slots[0].magazine = 18;
    DrawFrame();
    const auto bullets = DrawsOf(assets.Bullet);
    ASSERT_EQ(bullets.size(), 18u);
    EXPECT_EQ(bullets[0].x, 660);
    EXPECT_EQ(bullets[0].y, 514);
    // The eighteenth round opens the second column, which on this side lies 2 pixels to the right,
    // not 3 to the left.
    EXPECT_EQ(bullets[17].x, 662);
    EXPECT_EQ(bullets[17].y, 514);
    // An empty magazine picks its bar by the reserve: ReloadingBar2 while rounds are left,
    // ReloadingBar3 in the test above where there are none.
    const auto bar = DrawsOf(assets.ReloadingBar2);
    ASSERT_EQ(bar.size(), 36u);
    EXPECT_EQ(bar[0].x, 617);
}

// A reload drains a 36-px bar: all of it at the start, none once the countdown reaches 0.
TEST_F(BattleRenderTest, ReloadGaugeDrainsFromFullToNothing) {
    const int weapon = player.currentWeapon;
    const int reloadFrames = weaponTable[weapon].reloadFrames;
    // Stops the test before the cases below divide by the reload time.
    ASSERT_GT(reloadFrames, 0);
    const struct {
        int reloadLeft;
        uint8_t skillRunning;
        size_t bars;
    } cases[] = {{reloadFrames, 0, 36},
                 {reloadFrames / 2, 0, size_t(reloadFrames / 2 * 36 / reloadFrames)},
                 {0, 0, 0},
                 {reloadFrames, 1, 36}};
    for (const auto& c : cases) {
        slots[player.activeSlot].reloading = 1;
        slots[player.activeSlot].reloadLeft = c.reloadLeft;
        player.skillRunning = c.skillRunning;
        DrawFrame();
        // A running skill changes the bar's picture but not its length.
        const auto bars = DrawsOf(c.skillRunning ? assets.ReloadingBar4 : assets.ReloadingBar);
        ASSERT_EQ(bars.size(), c.bars) << "reloadLeft " << c.reloadLeft;
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].x, 616);
            EXPECT_EQ(bars[i].y, 517 - static_cast<float>(i));
        }
        // The reloading slot shows its bar in place of bullets, so the bullets in the log are
        // those of the other slot.
        EXPECT_EQ(DrawsOf(assets.Bullet).size(), size_t(slots[1 - player.activeSlot].magazine)) << "carried slot";
    }
}

TEST_F(BattleRenderTest, LowHealthOverlayDarkensFrom42At600ToOpaqueAt0) {
    const struct {
        float health;
        int alpha;
    } cases[] = {{601, -1}, {600, 42}, {300, 148}, {0, 255}};
    for (const auto& c : cases) {
        player.health = c.health;
        DrawFrame();
        const auto overlay = DrawsOf(assets.BlackScreen);
        if (c.alpha < 0) {
            EXPECT_TRUE(overlay.empty());
            continue;
        }
        ASSERT_EQ(overlay.size(), 1u) << "health " << c.health;
        EXPECT_EQ(overlay[0].blendMode, BLEND_ALPHA);
        EXPECT_EQ(overlay[0].blendValue, c.alpha) << "health " << c.health;
    }
}

// With screen noise the overlay slides down a pixel a frame, wraps after 720 and jitters sideways.
TEST_F(BattleRenderTest, NoisyOverlaySlidesAndWraps) {
    settings.screenNoise = 1;
    player.health = 600;
    noiseScroll = 718;
    // The scroll advances before the draw. 720 is still shown, at y 0, and the next frame goes
    // back to 0, at y -720.
    const int expected[] = {719, 720, 0, 1};
    for (int scroll : expected) {
        DrawFrame();
        EXPECT_EQ(noiseScroll, scroll);
        const auto overlay = DrawsOf(assets.BlackScreen_noise);
        ASSERT_EQ(overlay.size(), 1u);
        EXPECT_EQ(overlay[0].y, scroll - 720);
        EXPECT_GE(overlay[0].x, -50);
        EXPECT_LE(overlay[0].x, 0);
        EXPECT_EQ(overlay[0].blendValue, 42);
    }
    EXPECT_TRUE(DrawsOf(assets.BlackScreen).empty());
}

// +37 a frame while hurt (capped at 255), -37 afterwards until it is gone.
TEST_F(BattleRenderTest, DamageFlashRisesAndFallsBy37) {
    player.hurtFrame = 10;
    // The stored value may overshoot: 222 + 37 gives 259, which is drawn as 255 and set back to
    // 255 a frame later.
    const int rising[] = {37, 74, 111, 148, 185, 222, 259, 255, 255};
    for (int alpha : rising) {
        DrawFrame();
        EXPECT_EQ(damageFlashAlpha, alpha);
        ASSERT_EQ(DrawsOf(assets.DamEff_b).size(), 1u);
        EXPECT_EQ(DrawsOf(assets.DamEff_b)[0].blendValue, std::min(alpha, 255));
    }
    player.hurtFrame = 0;
    // The fall starts from the capped 255 and passes below zero in the same way: 33 - 37 gives -4,
    // then 0 from the next frame on.
    const int falling[] = {218, 181, 144, 107, 70, 33, -4, 0, 0};
    for (int alpha : falling) {
        DrawFrame();
        EXPECT_EQ(damageFlashAlpha, alpha);
    }
    EXPECT_TRUE(DrawsOf(assets.DamEff_b).empty());
}

// The tint fades in by 4 and follows the gauge down once the gauge is below it.
TEST_F(BattleRenderTest, SkillTintFadesInAndFollowsTheDrainingGauge) {
    player.skillRunning = 1;
    player.skillGauge = 600;
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(skillTintAlpha, 8);
    EXPECT_EQ(DrawsOf(assets.skillTint[player.positionClass])[0].blendValue, 8);
    // Jumps to a tint above the gauge. The gauge then sets the limit, with 150.7 cut to 150.
    skillTintAlpha = 200;
    player.skillGauge = 150.7f;
    DrawFrame();
    EXPECT_EQ(skillTintAlpha, 150);
    // Once the skill stops, the tint drops to 0 in one frame instead of fading out.
    player.skillRunning = 0;
    DrawFrame();
    EXPECT_EQ(skillTintAlpha, 0);
    EXPECT_TRUE(DrawsOf(assets.skillTint[player.positionClass]).empty());
}

// During the skill cut-in the aiming line and crosshairs give way to the cut-in's four layers.
TEST_F(BattleRenderTest, SkillCutInHidesAimAndShowsPanelPortraitAndCaption) {
    player.skillCutIn = 1;
    player.skillCutInAlpha = 200;
    player.skillCutInX = 900;
    DrawFrame();
    EXPECT_TRUE(DrawsOf(assets.SIGHT03).empty());
    EXPECT_TRUE(std::none_of(DrawLog().begin(), DrawLog().end(),
                             [](const DrawRecord& r) { return r.kind == DrawRecord::Line; }));
    // Position classes count from 1 here, the cut-in pictures from 0.
    const int skill = player.positionClass - 1;
    const auto panel = DrawsOf(assets.cutin_table[skill]);
    const auto portraits = DrawsOf(assets.portrait[8]);
    const auto caption = DrawsOf(assets.cutin_txt[skill]);
    ASSERT_EQ(panel.size(), 1u);
    // The portrait is drawn twice: first doubled in size and faint at 80, then over it at
    // skillCutInX, the x that was set above.
    ASSERT_EQ(portraits.size(), 2u);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(panel[0].x, 600);
    EXPECT_EQ(panel[0].y, 430);
    EXPECT_EQ(portraits[0].blendValue, 80);
    EXPECT_EQ(portraits[0].scale, 2.0);
    EXPECT_EQ(portraits[1].x, 900);
    EXPECT_EQ(portraits[1].y, 400);
    EXPECT_EQ(caption[0].blendValue, 200);
}

// The tag appears 300 frames before the strike, plays backwards and turns to 45 degrees.
TEST_F(BattleRenderTest, AirstrikeTagPlaysBackwardsAndTurnsToFortyFiveDegrees) {
    // The timers fit the frame timer / 15 - 1, held at 0 from below: 300 gives 19, 44 gives 1, 29
    // gives 0, and 14 would give -1 but stays at 0. Above 300 no tag is drawn, marked by -1.
    const struct { int timer, frame; } cases[] = {{301, -1}, {300, 19}, {44, 1}, {29, 0}, {14, 0}};
    for (const auto& c : cases) {
        airstrikeMarkers[0] = AirstrikeMarker{1, 400, 300, c.timer, 0.0, 0};
        DrawFrame();
        int drawn = 0;
        for (int f = 0; f < 20; ++f) drawn += static_cast<int>(DrawsOf(assets.LockonTag[f]).size());
        if (c.frame < 0) {
            EXPECT_EQ(drawn, 0);
            continue;
        }
        ASSERT_EQ(DrawsOf(assets.LockonTag[c.frame]).size(), 1u) << "timer " << c.timer;
    }
    airstrikeMarkers[0] = AirstrikeMarker{1, 400, 300, 100, 0.0, 0};
    // Each draw adds 0.1 while the angle is below pi / 4, about 0.785. The eighth step therefore
    // overshoots to 0.8, and the ninth draw sets the angle to pi / 4.
    for (int i = 0; i < 8; ++i) DrawFrame();
    EXPECT_DOUBLE_EQ(airstrikeMarkers[0].angle, 0.8);  // 0.7 was still below pi/4
    DrawFrame();
    EXPECT_DOUBLE_EQ(airstrikeMarkers[0].angle, std::numbers::pi / 4);
}

}  // namespace
