// Picking supplies up: each kind only when it is of use, within 25 px.
#include "battle/weapons.h"
#include "combat_fixture.h"

namespace {

using combat_test::CombatTest;

class SuppliesTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        InitWeaponTable();
        slots[0] = WeaponSlot{9, 15, 4 * 15, 0, 0};  // handgun: a supply brings 30
        slots[1] = WeaponSlot{14, 5, 3 * 5, 0, 0};   // bolt action: a supply brings 5
    }

    static Supply& Lay(int kind, int x = 640, int y = 360) {
        Supply& supply = *FirstFree(supplies);
        supply = Supply{1, x, y, 2055, 0, kind, 0.0};
        return supply;
    }
};

TEST_F(SuppliesTest, HealthOnlyWhenHurt) {
    struct Case {
        float health;
        uint8_t skillRunning;
        int positionClass;
        float healthAfter;
        bool taken;
        bool sound;
    };
    const Case cases[] = {
        {1200, 0, 1, 1200, false, false},  // full health leaves it lying
        {1000, 0, 1, 1200, true, true},    // capped, not 1360
        {500, 0, 1, 860, true, true},     {839, 1, 1, 1199, true, true},
        {1000, 1, 3, 1000, true, false},  // position 3's skill uses it up silently
        {1000, 0, 3, 1200, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        player.health = c.health;
        player.skillRunning = c.skillRunning;
        player.positionClass = c.positionClass;
        const Supply& supply = Lay(SUPPLY_HEALTH);
        CollectSupplies();
        EXPECT_EQ(player.health, c.healthAfter) << "health " << c.health;
        EXPECT_EQ(supply.live == 0, c.taken) << "health " << c.health;
        EXPECT_EQ(Requested(15), c.sound) << "health " << c.health;
    }
}

TEST_F(SuppliesTest, SkillOnlyWhileIdleWithRoomInTheGauge) {
    struct Case {
        float gauge;
        uint8_t skillRunning;
        float gaugeAfter;
        bool taken;
    };
    const Case cases[] = {{500, 0, 600, true}, {300, 0, 500, true}, {600, 0, 600, false}, {100, 1, 100, false}};
    for (const Case& c : cases) {
        SetUp();
        player.skillGauge = c.gauge;
        player.skillRunning = c.skillRunning;
        const Supply& supply = Lay(SUPPLY_SKILL);
        CollectSupplies();
        EXPECT_EQ(player.skillGauge, c.gaugeAfter) << "gauge " << c.gauge;
        EXPECT_EQ(supply.live == 0, c.taken) << "gauge " << c.gauge;
        EXPECT_EQ(Requested(14), c.taken) << "gauge " << c.gauge;
    }
}

// Either slot being short is enough; both get rounds, each within its cap.
TEST_F(SuppliesTest, AmmunitionFillsBothSlotsWhenEitherIsShort) {
    struct Case {
        int reserve0, reserve1;
        int after0, after1;
        bool taken;
    };
    const Case cases[] = {
        {60, 15, 90, 20, true},
        {150, 25, 150, 30, true},   // slot 0 full: still topped up to its cap
        {140, 30, 150, 30, true},   // slot 1 full, slot 0 short
        {150, 30, 150, 30, false},  // both full: the supply stays
    };
    for (const Case& c : cases) {
        SetUp();
        slots[0].reserve = c.reserve0;
        slots[1].reserve = c.reserve1;
        const Supply& supply = Lay(SUPPLY_AMMUNITION);
        CollectSupplies();
        EXPECT_EQ(slots[0].reserve, c.after0) << c.reserve0 << " / " << c.reserve1;
        EXPECT_EQ(slots[1].reserve, c.after1) << c.reserve0 << " / " << c.reserve1;
        EXPECT_EQ(supply.live == 0, c.taken) << c.reserve0 << " / " << c.reserve1;
        EXPECT_EQ(Requested(13), c.taken);
    }
}

TEST_F(SuppliesTest, ReachIsTwentyFivePixels) {
    player.health = 100;
    const Supply& exactly = Lay(SUPPLY_HEALTH, 655, 380);  // 15, 20: exactly 25 px
    const Supply& beyond = Lay(SUPPLY_HEALTH, 666, 360);
    CollectSupplies();
    EXPECT_EQ(exactly.live, 0);
    EXPECT_EQ(beyond.live, 1);
}

// Each supply is judged on what the ones before it left.
TEST_F(SuppliesTest, SuppliesOfOneFrameAreTakenInPoolOrder) {
    player.health = 1000;
    const Supply& first = Lay(SUPPLY_HEALTH);
    const Supply& second = Lay(SUPPLY_HEALTH);
    const Supply& odd = Lay(7);
    CollectSupplies();
    EXPECT_EQ(first.live, 0);
    EXPECT_EQ(second.live, 1);
    EXPECT_EQ(odd.live, 1);
    EXPECT_EQ(player.health, 1200);
}

}  // namespace
