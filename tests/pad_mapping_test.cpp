// What the pad means to the game: the dead zone's edge, the stick's octants as
// W, A, S, D, the trigger threshold, the aim point and its offset kept while
// the player moves, the cursor in menus, a button's meaning kept while held,
// and A and B by screen through the shell's snapshot.
#include <gtest/gtest.h>

#include <string>

#include "app_test_support.h"
#include "arena/battle_state.h"
#include "battle/player.h"
#include "core/pad_input.h"
#include "core/pad_mapping.h"
#include "platform/scripted_devices.h"
#include "shell/pad_context.h"

namespace {

// Each index in `buttons` sets one bit, so Pad({PAD_A}) holds bit PAD_A alone. The pad counts as
// connected even with no button down; a pulled-out pad is written as PadState{} instead.
PadState Pad(std::initializer_list<int> buttons = {}) {
    PadState pad;
    pad.connected = 1;
    for (int button : buttons) pad.buttons |= 1u << button;
    return pad;
}

// `xAxis` names the stick by its X axis, and Y goes into the slot right after it, so this works
// only while a stick's two axis constants are neighbours. Negative y is up.
PadState Stick(int xAxis, int x, int y) {
    PadState pad = Pad();
    pad.axes[xAxis] = x;
    pad.axes[xAxis + 1] = y;
    return pad;
}

// The cursorTop of 70 is the upper limit the aim tests clamp against: a player at y 200 aiming
// straight up would reach -50 and gets 70.
PadContext Battle(double playerX = 640, double playerY = 360) {
    PadContext context;
    context.runningBattle = true;
    context.playerX = playerX;
    context.playerY = playerY;
    context.cursorTop = 70;
    return context;
}

// runningBattle keeps its default here, and the menu tests depend on that being false.
PadContext Menu(int cursorX, int cursorY) {
    PadContext context;
    context.cursorX = cursorX;
    context.cursorY = cursorY;
    return context;
}

// The keys a PadInput holds, by their script names, in key-code order.
std::string KeysOf(const PadInput& in) {
    struct Name {
        int code;
        const char* name;
    };
    constexpr Name kNames[] = {{KEY_ESCAPE, "Esc"}, {KEY_1, "1"},          {KEY_2, "2"}, {KEY_W, "W"},
                               {KEY_R, "R"},        {KEY_RETURN, "Ret"},   {KEY_A, "A"}, {KEY_S, "S"},
                               {KEY_D, "D"},        {KEY_LSHIFT, "Shift"}, {KEY_C, "C"}, {KEY_N, "N"},
                               {KEY_SPACE, "Space"}};
    std::string keys;
    // Walking the codes upwards fixes the order of the names whatever order MapPad set the keys
    // in. That is why up-left reads "WA" but down-left reads "AS".
    for (int code = 0; code < 256; ++code) {
        if (!in.keys[code]) continue;
        // A key missing from kNames shows up as "?" and its code, so an unexpected key fails the
        // comparison instead of going unnoticed.
        std::string name = "?" + std::to_string(code);
        for (const Name& known : kNames) {
            if (known.code == code) name = known.name;
        }
        keys += name;
    }
    return keys;
}

TEST(PadMappingTest, DeadZoneIsRadialAndItsEdgeIsStillInside) {
    struct Case {
        int x, y;
        bool pushed;
    };
    // The edge is a radius of 8000, itself still inside. On the diagonal, 5656 squared twice is
    // 63,980,672, just under 8000 squared (64,000,000), while 5657 gives 64,003,298 and counts as
    // pushed.
    for (const Case c : {Case{8000, 0, false}, Case{8001, 0, true}, Case{0, -8000, false}, Case{0, -8001, true},
                         Case{5656, 5656, false}, Case{5657, 5657, true}, Case{-32768, 0, true}, Case{0, 0, false}}) {
        EXPECT_EQ(StickPushed(c.x, c.y), c.pushed) << c.x << ", " << c.y;
        PadMemory memory;
        // The same edge is checked through MapPad: in battle a pushed left stick holds at least
        // one key, and one at rest holds none.
        EXPECT_EQ(KeysOf(MapPad(Stick(PAD_LEFTX, c.x, c.y), Battle(), memory)).empty(), !c.pushed)
            << c.x << ", " << c.y;
    }
}

TEST(PadMappingTest, EachOctantOfTheLeftStickHoldsItsKeys) {
    struct Case {
        int x, y;
        const char* keys;
    };
    // With y at -20000 the border lies near x 8284 (20000 times the tangent of 22.5 degrees), so
    // 8000 is still "W" and 9000 is already "WD". The uneven extreme -32768, 32767 must still land
    // in the diagonal.
    for (const Case c :
         {Case{0, -30000, "W"}, Case{20000, -20000, "WD"}, Case{30000, 0, "D"}, Case{20000, 20000, "SD"},
          Case{0, 30000, "S"}, Case{-20000, 20000, "AS"}, Case{-30000, 0, "A"}, Case{-20000, -20000, "WA"},
          // either side of the octants' borders (22.5 degrees from straight up)
          Case{8000, -20000, "W"}, Case{9000, -20000, "WD"}, Case{20000, -8000, "D"}, Case{20000, -9000, "WD"},
          Case{-32768, 32767, "AS"}}) {
        PadMemory memory;
        EXPECT_EQ(KeysOf(MapPad(Stick(PAD_LEFTX, c.x, c.y), Battle(), memory)), c.keys) << c.x << ", " << c.y;
    }
}

TEST(PadMappingTest, TriggersCountPastTheThresholdAndOnlyInTheBattle) {
    struct Case {
        int value;
        bool pressed;
    };
    // The threshold itself does not count: 16384 is released, 16385 pressed. The left trigger
    // gives Shift and the right one bit 1 of the mouse buttons, the left button.
    for (const Case c : {Case{0, false}, Case{16384, false}, Case{16385, true}, Case{32767, true}}) {
        PadState pad = Pad();
        pad.axes[PAD_LEFTTRIGGER] = c.value;
        pad.axes[PAD_RIGHTTRIGGER] = c.value;
        PadMemory memory;
        const PadInput battle = MapPad(pad, Battle(), memory);
        EXPECT_EQ(KeysOf(battle), c.pressed ? "Shift" : "") << c.value;
        EXPECT_EQ(battle.buttons, c.pressed ? 1 : 0) << c.value;
        // The triggers are still down and the memory is the one the battle call used, yet the menu
        // gets nothing. Unlike a button, a trigger does not carry its battle meaning over.
        const PadInput menu = MapPad(pad, Menu(100, 100), memory);
        EXPECT_EQ(KeysOf(menu), "");
        EXPECT_EQ(menu.buttons, 0);
    }
}

TEST(PadMappingTest, ButtonsInTheBattle) {
    struct Case {
        int button;
        const char* keys;
        int mouse;
    };
    // `mouse` is a bit mask in which 2 is the right button. A and the left shoulder share C, Y and
    // the right shoulder share the right click, and B and Back do nothing in battle.
    for (const Case c : {Case{PAD_A, "C", 0}, Case{PAD_LEFTSHOULDER, "C", 0}, Case{PAD_X, "R", 0}, Case{PAD_Y, "", 2},
                         Case{PAD_RIGHTSHOULDER, "", 2}, Case{PAD_DPLEFT, "1", 0}, Case{PAD_DPRIGHT, "2", 0},
                         Case{PAD_START, "Esc", 0}, Case{PAD_B, "", 0}, Case{PAD_BACK, "", 0}}) {
        PadMemory memory;
        const PadInput in = MapPad(Pad({c.button}), Battle(), memory);
        EXPECT_EQ(KeysOf(in), c.keys) << c.button;
        EXPECT_EQ(in.buttons, c.mouse) << c.button;
    }
}

TEST(PadMappingTest, AimPointIsTwoHundredFiftyAlongTheStickClampedAsTheCursor) {
    struct Case {
        double playerX, playerY;
        int x, y;
        int aimX, aimY;
    };
    // Only the stick's direction counts, so 9000 and 32767 both reach 250 pixels. On a diagonal
    // each axis gets about 176.8, which turns 640, 360 into 463, 183. The result is held to x 0 to
    // 1280 and y 70 to 720: 1200 + 250 becomes 1280.
    for (const Case c :
         {Case{640, 360, 32767, 0, 890, 360}, Case{640, 360, 9000, 0, 890, 360}, Case{640, 360, 0, -32768, 640, 110},
          Case{640, 360, -20000, -20000, 463, 183}, Case{1200, 300, 32767, 0, 1280, 300},
          Case{100, 300, -32768, 0, 0, 300}, Case{640, 200, 0, -32768, 640, 70}, Case{640, 600, 0, 32767, 640, 720}}) {
        PadMemory memory;
        const PadInput in = MapPad(Stick(PAD_RIGHTX, c.x, c.y), Battle(c.playerX, c.playerY), memory);
        ASSERT_TRUE(in.setsCursor);
        EXPECT_EQ(in.cursorX, c.aimX) << c.playerX << ", " << c.playerY << " stick " << c.x << ", " << c.y;
        EXPECT_EQ(in.cursorY, c.aimY) << c.playerX << ", " << c.playerY << " stick " << c.x << ", " << c.y;
        int x = 0, y = 0;
        // AimPoint called on its own must agree with what MapPad puts in the cursor, clamping
        // included.
        AimPoint(c.x, c.y, Battle(c.playerX, c.playerY), &x, &y);
        EXPECT_EQ(x, c.aimX);
        EXPECT_EQ(y, c.aimY);
    }
}

TEST(PadMappingTest, LetGoTheCursorKeepsItsOffsetAsThePlayerMovesUntilTheMouseMoves) {
    PadMemory memory;
    MapPad(Stick(PAD_RIGHTX, 0, -32768), Battle(640, 360), memory);
    struct Step {
        double playerX, playerY;
        bool mouseMoved;
        bool setsCursor;
        int x, y;
    };
    // The push up left an offset of 0, -250. At player y 200 the cursor is clamped to 70, and at
    // 330 it must return to 80; had the clamped offset of -130 been stored, it would land on 200.
    // Once the mouse moves, the pad stays off the cursor in the following frame too, although
    // mouseMoved is false again.
    for (const Step s : {Step{700, 400, false, true, 700, 150}, Step{700, 200, false, true, 700, 70},  // clamped...
                         Step{700, 330, false, true, 700, 80},  // ...but the offset is kept whole
                         Step{710, 330, true, false, 0, 0}, Step{800, 330, false, false, 0, 0}}) {
        PadContext context = Battle(s.playerX, s.playerY);
        context.mouseMoved = s.mouseMoved;
        const PadInput in = MapPad(Pad(), context, memory);
        EXPECT_EQ(in.setsCursor, s.setsCursor) << s.playerX << ", " << s.playerY;
        if (!s.setsCursor) continue;
        EXPECT_EQ(in.cursorX, s.x);
        EXPECT_EQ(in.cursorY, s.y);
    }
    // Pushed again, the pad owns the cursor again; a cursor it moved in a menu
    // is followed from where it was left.
    MapPad(Stick(PAD_LEFTX, 32767, 0), Menu(300, 300), memory);
    // One full menu push moves the cursor 20 pixels, from 300 to 320. The battle resumes with the
    // cursor there, which makes the new offset from the player -320, -60.
    PadContext resumed = Battle(640, 360);
    resumed.cursorX = 320;
    resumed.cursorY = 300;
    const PadInput back = MapPad(Pad(), resumed, memory);
    EXPECT_EQ(back.cursorX, 320);
    EXPECT_EQ(back.cursorY, 300);
    // This context carries no cursor position, so 330, 290 can only come from the remembered
    // offset added to the player at 650, 350.
    const PadInput moved = MapPad(Pad(), Battle(650, 350), memory);
    EXPECT_EQ(moved.cursorX, 330);
    EXPECT_EQ(moved.cursorY, 290);
}

TEST(PadMappingTest, InMenusEitherStickMovesTheCursorFasterTheFurtherItIsPushed) {
    struct Case {
        int xAxis, x, y;
        int frames;
        int cursorX, cursorY;
    };
    // The speed is 20 pixels a frame times the square of the push past the dead zone. For 20384
    // that is (12384 / 24767) squared, about a quarter, or 5 pixels. For 10000 it is about 0.13
    // pixels, which adds up to 7.8 in 60 frames and shows as 507.
    for (const Case c : {Case{PAD_LEFTX, 32767, 0, 1, 520, 300}, Case{PAD_RIGHTX, 0, -32768, 1, 500, 280},
                         Case{PAD_LEFTX, 8000, 0, 30, 500, 300},  // inside the dead zone
                         Case{PAD_LEFTX, 20384, 0, 1, 505, 300},  // half way past the dead zone: a quarter of the speed
                         Case{PAD_LEFTX, 10000, 0, 60, 507, 300},  // a slow push moves by parts of a pixel, kept
                         Case{PAD_LEFTX, -32768, 0, 40, 0, 300}, Case{PAD_LEFTX, 0, 32767, 40, 500, 720}}) {
        // One memory serves all frames of a case. Menu(x, y) takes whole pixels only, so the
        // fraction of a slow push has to survive in here; without it the cursor would never leave
        // 500.
        PadMemory memory;
        int x = 500, y = 300;
        for (int frame = 0; frame < c.frames; ++frame) {
            const PadInput in = MapPad(Stick(c.xAxis, c.x, c.y), Menu(x, y), memory);
            if (!in.setsCursor) continue;
            x = in.cursorX;
            y = in.cursorY;
        }
        EXPECT_EQ(x, c.cursorX) << "stick " << c.x << ", " << c.y << " for " << c.frames;
        EXPECT_EQ(y, c.cursorY) << "stick " << c.x << ", " << c.y << " for " << c.frames;
    }
}

TEST(PadMappingTest, AButtonKeepsTheMeaningItWentDownWith) {
    PadMemory memory;
    // The press begins in a menu, where A is a left click, and that choice is stored in `memory`
    // for as long as the button is down.
    PadContext pause = Menu(100, 100);
    EXPECT_EQ(MapPad(Pad({PAD_A}), pause, memory).buttons, 1);
    // Resumed with A still down: no position skill, the click goes on being held.
    const PadInput resumed = MapPad(Pad({PAD_A}), Battle(), memory);
    EXPECT_EQ(KeysOf(resumed), "");
    EXPECT_EQ(resumed.buttons, 1);
    // A frame with the button up ends the old meaning; the next press takes its meaning from the
    // battle and gives C.
    MapPad(Pad(), Battle(), memory);
    EXPECT_EQ(KeysOf(MapPad(Pad({PAD_A}), Battle(), memory)), "C");
}

TEST(PadMappingTest, PulledOutInTheRunningBattleItPressesEscapeOnce) {
    PadMemory memory;
    // The pad has to be seen connected first, because Escape answers the change from connected to
    // pulled out. The second frame without a pad therefore presses nothing.
    MapPad(Pad(), Battle(), memory);
    EXPECT_EQ(KeysOf(MapPad(PadState{}, Battle(), memory)), "Esc");
    EXPECT_EQ(KeysOf(MapPad(PadState{}, Battle(), memory)), "");
    MapPad(Pad(), Menu(0, 0), memory);
    EXPECT_EQ(KeysOf(MapPad(PadState{}, Menu(0, 0), memory)), "") << "only the running battle pauses";
}

// A and B through the shell's snapshot, by the screen that runs.
class PadSnapshotTest : public app_test::AppTest {
protected:
    // Full health and battleOver at 0 make SCENE_BATTLE count as a running battle. With no health
    // or a finished battle the same scene is the death screen or the result board, where A and B
    // mean something else.
    void SetUp() override {
        AppTest::SetUp();
        ResetPad();
        loadingActive = 0;
        player.health = kMaxHealth;
        battle.battleOver = 0;
        HeadlessSetPadConnected(true);
    }

    void TearDown() override {
        HeadlessSetPadConnected(false);
        ResetPad();  // what the pad added must not reach the next test's samplings
        AppTest::TearDown();
    }

    // Samples one frame with the button down, after one with it up.
    std::string KeysAndButtonsWith(int button) {
        // The sample with the button up makes the following one a fresh edge, and it drops the
        // meaning kept from the previous screen, so each case is mapped by its own screen.
        HeadlessSetPadButton(button, false);
        Sample();
        HeadlessSetPadButton(button, true);
        Sample();
        std::string keys;
        // The order of this list is the order of the expected strings, with clicks after the keys.
        // Keys outside the list are not reported.
        for (int code : {KEY_ESCAPE, KEY_RETURN, KEY_C, KEY_N, KEY_SPACE}) {
            if (KeyPressed(code)) keys += std::to_string(code) + " ";
        }
        if (LeftClicked()) keys += "left ";
        if (RightClicked()) keys += "right ";
        HeadlessSetPadButton(button, false);
        return keys;
    }

    // SamplePad comes first so that the mouse and key snapshots taken after it include this
    // frame's pad state.
    static void Sample() {
        SamplePad();
        SampleInput();
        SampleKeys();
    }
};

TEST_F(PadSnapshotTest, AAndBByScreen) {
    const std::string kSpace = std::to_string(KEY_SPACE) + " ", kReturn = std::to_string(KEY_RETURN) + " ";
    struct Case {
        const char* screen;
        int32_t scene;
        int pause, quitBox;
        float health;
        uint8_t over;
        std::string a, b;
    };
    // A clicks left on each screen but the running battle, mostly with the key that screen answers
    // to. When the quit box lies over the pause menu the box decides: B gives N, not Escape.
    const Case cases[] = {
        {"logo", SCENE_LOGO, 0, 0, 1200, 0, kSpace + "left ", "right "},
        {"title", SCENE_TITLE, 0, 0, 1200, 0, "left ", "right "},
        {"config", SCENE_CONFIG, 0, 0, 1200, 0, "left ", "right "},
        {"briefing", SCENE_BRIEFING, 0, 0, 1200, 0, kSpace + "left ", "right "},
        {"debriefing", SCENE_DEBRIEFING, 0, 0, 1200, 0, kSpace + "left ", "right "},
        {"battle", SCENE_BATTLE, 0, 0, 1200, 0, std::to_string(KEY_C) + " ", ""},
        {"pause menu", SCENE_BATTLE, 1, 0, 1200, 0, "left ", std::to_string(KEY_ESCAPE) + " right "},  // resumes
        {"result board", SCENE_BATTLE, 0, 0, 1200, 1, kSpace + "left ", "right "},
        {"death screen", SCENE_BATTLE, 0, 0, 0, 0, kReturn + "left ", "right "},
        {"quit box", SCENE_TITLE, 0, 1, 1200, 0, kReturn + "left ", std::to_string(KEY_N) + " right "},
        {"quit box over the pause menu", SCENE_BATTLE, 1, 1, 1200, 0, kReturn + "left ",
         std::to_string(KEY_N) + " right "},
    };
    // The screen is made up of five globals, and each row sets all of them so that nothing is left
    // over from the row before.
    for (const Case& c : cases) {
        SceneId = c.scene;
        pauseMenuOpen = c.pause;
        quitConfirmOpen = c.quitBox;
        player.health = c.health;
        battle.battleOver = c.over;
        EXPECT_EQ(KeysAndButtonsWith(PAD_A), c.a) << c.screen;
        EXPECT_EQ(KeysAndButtonsWith(PAD_B), c.b) << c.screen;
    }
}

TEST_F(PadSnapshotTest, TheQuitBoxReadsYesAndNoAsLevelsFromThePad) {
    quitConfirmOpen = 1;
    HeadlessSetPadButton(PAD_B, true);
    Sample();
    EXPECT_EQ(KeyDownNow(KEY_N), 1);
    EXPECT_EQ(KeyDownNow(KEY_RETURN), 0);
    // B goes up and A goes down within one sample, so N has to drop in the same frame in which
    // Return appears.
    HeadlessSetPadButton(PAD_B, false);
    HeadlessSetPadButton(PAD_A, true);
    Sample();
    EXPECT_EQ(KeyDownNow(KEY_N), 0);
    EXPECT_EQ(KeyDownNow(KEY_RETURN), 1);
}

TEST_F(PadSnapshotTest, SamplingAgainInAFrameMakesNoNewEdge) {
    SceneId = SCENE_TITLE;
    Sample();
    HeadlessSetPadButton(PAD_B, true);
    Sample();
    EXPECT_TRUE(RightClicked());
    // Only the mouse and key snapshots are taken again, without SamplePad. The pad's button must
    // then compare as already down, or one press would click twice in a frame.
    SampleInput();  // as answering no in the quit box does
    SampleKeys();
    EXPECT_FALSE(RightClicked());
    Sample();
    EXPECT_FALSE(RightClicked()) << "B still held is no new click";
}

}  // namespace
