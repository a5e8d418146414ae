// Loadouts, reloads, switching and ammunition supplies.
#include "battle_test_support.h"

namespace {

using battle_test::BattleTest;

// The tests step the weapons alone, so a frame count below is a count of UpdateWeapons calls and
// can be checked against a weapon's reload time exactly.
class WeaponsTest : public BattleTest {
protected:
    // One frame of the weapons step alone.
    static void WeaponsFrame() { Frame(UpdateWeapons); }
};

// Checks the state the fixture leaves before any test acts. Both magazines are full and the
// reserves are whole magazines: 80 is four of 20 for weapon 15, and 96 is three of 32 for weapon
// 10. Other tests lean on these numbers, so a change to the starting loadout reaches them too.
TEST_F(WeaponsTest, TutorialLoadoutStartsFullWithSpareMagazines) {
    EXPECT_EQ(player.positionClass, 4);
    EXPECT_EQ(battle.musicIndex, 3);
    EXPECT_EQ(player.activeSlot, 0);
    EXPECT_EQ(player.currentWeapon, 15);
    EXPECT_EQ(slots[0].weapon, 15);
    EXPECT_EQ(slots[0].magazine, 20);
    EXPECT_EQ(slots[0].reserve, 80);
    EXPECT_EQ(slots[1].weapon, 10);
    EXPECT_EQ(slots[1].magazine, 32);
    EXPECT_EQ(slots[1].reserve, 96);
    EXPECT_EQ(weaponTable[15].shotImage, assets.shotImage[2]);  // 02_762
}

// The two calls build on each other. The first sets known values, and the second passes a stage
// and a loadout that select nothing new: both numbers are still recorded in battle, while the
// music, the position class and the weapons stay as the first call left them.
TEST_F(WeaponsTest, ApplyLoadoutKeepsWeaponsForAnUnknownLoadoutAndMusicForAnUnknownStage) {
    ApplyLoadout(0, 7);
    EXPECT_EQ(battle.musicIndex, 4);
    EXPECT_EQ(player.positionClass, 2);
    EXPECT_EQ(slots[0].weapon, 7);
    EXPECT_EQ(slots[1].weapon, 18);

    ApplyLoadout(7, 12);
    EXPECT_EQ(battle.stage, 7);
    EXPECT_EQ(battle.loadout, 12);
    EXPECT_EQ(battle.musicIndex, 4);
    EXPECT_EQ(player.positionClass, 2);
    EXPECT_EQ(slots[0].weapon, 7);
}

// A reload moves the smaller of the room in the magazine and the reserve. From 29 of 30 one round
// is missing, so a reserve of 5 drops to 4. From 10 of 30 twenty are missing but only 5 exist, so
// the magazine ends at 15 and the reserve at 0.
TEST_F(WeaponsTest, ReloadTakesItsFramesAndMovesOnlyWhatTheReserveHas) {
    struct Case {
        int magazine, reserve, wantMagazine, wantReserve;
    } cases[] = {
        {29, 5, 30, 4},
        {10, 5, 15, 0},
    };
    for (const Case& c : cases) {
        Arm(1, c.magazine, c.reserve);  // 30 rounds, 138 frames
        slots[0].reloading = 0;
        PressOnce(KEY_R);
        WeaponsFrame();
        ASSERT_EQ(slots[0].reloading, 1);
        // The frame of the key press already counts one down, leaving 137. These frames bring the
        // count to 0 with the reload still marked as running, and the frame after them does the
        // refill.
        Frames(137, UpdateWeapons);
        EXPECT_EQ(slots[0].reloading, 1) << "one frame early";
        Frame(UpdateWeapons);
        EXPECT_EQ(slots[0].reloading, 0);
        EXPECT_TRUE(Requested(5));
        EXPECT_EQ(slots[0].magazine, c.wantMagazine);
        EXPECT_EQ(slots[0].reserve, c.wantReserve);
    }
}

// Each row has one reason to refuse. The burst row has both room in the magazine and rounds in
// reserve, so its burst step is what sets it apart.
TEST_F(WeaponsTest, ReloadRequestIsRefusedWhenItCannotHelp) {
    struct Case {
        const char* why;
        int magazine, reserve, burstStep;
    } cases[] = {
        {"full magazine", 30, 90, 0},
        {"empty reserve", 3, 0, 0},
        {"burst running", 3, 90, 4},
    };
    for (const Case& c : cases) {
        Arm(0, c.magazine, c.reserve);
        player.burstStep = c.burstStep;
        PressOnce(KEY_SPACE);
        UpdateReload();
        EXPECT_EQ(slots[0].reloading, 0) << c.why;
    }
}

TEST_F(WeaponsTest, RunningSkillSpeedsReloadsAndPositionTwoRefillsAtOnce) {
    Arm(1, 0, 90);
    player.skillRunning = 1;
    PressOnce(KEY_R);
    WeaponsFrame();
    // The press frame takes 138 to 136, 68 more frames reach 0, and the 69th refills.
    Frames(69, UpdateWeapons);  // 138 at 2 a frame, then the refill
    EXPECT_EQ(slots[0].reloading, 0);
    EXPECT_EQ(slots[0].magazine, 30);

    // Position class 2 is served by UpdateReload itself, for both slots and not just the one in
    // hand. Slot 1's running reload must be ended along with its count of 50, or it would go on
    // over a magazine that is already full.
    player.positionClass = 2;
    slots[0].magazine = 1;
    slots[1].magazine = 0;
    slots[1].reloading = 1;
    slots[1].reloadLeft = 50;
    UpdateReload();
    EXPECT_EQ(slots[0].magazine, 30);
    EXPECT_EQ(slots[1].magazine, 32);
    EXPECT_EQ(slots[1].reloading, 0);
    EXPECT_EQ(slots[1].reloadLeft, 0);
}

// The rows fix the order: key 1, then key 2, then the right click, each acting on the result of
// the one before. Keys 1 and 2 together therefore end on slot 1. Key 1 with a right click from
// slot 1 goes to 0 and is toggled back to 1, and request 7 is still made.
TEST_F(WeaponsTest, SwitchingFollowsKeysAndRightClickInTheirOrder) {
    struct Case {
        const char* what;
        int startSlot;
        bool key1, key2, rightClick;
        int wantSlot;
    } cases[] = {
        {"key 2", 0, false, true, false, 1},
        {"key 1", 1, true, false, false, 0},
        {"keys 1 and 2 together", 0, true, true, false, 1},
        {"key 1 with a right click", 1, true, false, true, 1},
        {"right click from slot 0", 0, false, false, true, 1},
        {"right click from slot 1", 1, false, false, true, 0},
    };
    for (const Case& c : cases) {
        player.activeSlot = c.startSlot;
        player.currentWeapon = slots[c.startSlot].weapon;
        // The input arrays are written directly so that several presses can begin in the same
        // frame.
        std::memset(input.keyNow, 0, sizeof input.keyNow);
        std::memset(input.keyPrev, 0, sizeof input.keyPrev);
        input.keyNow[KEY_1] = c.key1;
        input.keyNow[KEY_2] = c.key2;
        input.rightPrev = 0;
        input.rightNow = c.rightClick;
        WeaponsFrame();
        EXPECT_EQ(player.activeSlot, c.wantSlot) << c.what;
        EXPECT_EQ(player.currentWeapon, slots[c.wantSlot].weapon) << c.what;
        EXPECT_TRUE(Requested(7)) << c.what;
        Hold(KEY_1, false);
        Hold(KEY_2, false);
        Right(false);
        NextInput();
    }
}

TEST_F(WeaponsTest, ASlotKeepsReloadingWhileTheOtherIsInHand) {
    slots[0].magazine = 0;
    PressOnce(KEY_R);
    WeaponsFrame();
    PressOnce(KEY_2);
    WeaponsFrame();
    ASSERT_EQ(player.activeSlot, 1);
    EXPECT_EQ(slots[0].reloading, 1);
    // Weapon 15 reloads in 198 frames. The press frame and the switching frame have each taken
    // one, so the count runs on after the slot is put away.
    EXPECT_EQ(slots[0].reloadLeft, 198 - 2);

    SleepMilliseconds(100);  // past weapon 10's interval since the battle started
    PointAt(640, 100);
    Left(true);
    WeaponsFrame();
    EXPECT_EQ(slots[1].magazine, 31) << "the other slot fires meanwhile";

    // The firing frame left 195. That many frames reach 0, and the 196th fills the magazine.
    Frames(196, UpdateWeapons);
    EXPECT_EQ(slots[0].reloading, 0);
    EXPECT_EQ(slots[0].magazine, 20);
}

// The amount depends on the class and the magazine size, and the cap on the slot. Weapon 14's cap
// of 30 is six magazines of 5, so a reserve of 28 gains only 2. Weapon 8's cap of 1200 is ten of
// 120, so 1190 gains only 10.
TEST_F(WeaponsTest, AmmunitionSupplyAddsByClassAndStopsAtTheSlotCap) {
    struct Case {
        int slot, weapon, reserve, want;
    } cases[] = {
        {0, 7, 0, 50},       // assault rifle class, 100-round magazine: 50
        {0, 2, 0, 45},       // assault rifle class, 45 rounds: a magazine
        {0, 9, 0, 30},       // handgun: two magazines
        {0, 12, 0, 8},       // shotgun: a magazine
        {0, 17, 0, 18},      // magazine class: two magazines
        {1, 14, 28, 30},     // slot 1 holds at most 6 magazines
        {0, 8, 1190, 1200},  // slot 0 holds at most 10 magazines
    };
    for (const Case& c : cases) {
        slots[c.slot].weapon = c.weapon;
        slots[c.slot].reserve = c.reserve;
        // The class passed is the weapon's own, so each row is a supply that fits its slot.
        AddAmmo(c.slot, weaponTable[c.weapon].ammoClass);
        EXPECT_EQ(slots[c.slot].reserve, c.want) << "weapon " << c.weapon;
    }
}

}  // namespace
