// The key numbering and the scripted headless input.
#include "platform/key_table.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

// Checks the table from SDL scancodes to key codes first by known pairs, then by a sweep over all
// scancodes, and after that the input state that tests can script. The HeadlessSet calls stand in
// for a player, and the ordinary input calls must report what was set. A close click takes one
// more step: ProcessMessages has to run before its effect is read.
TEST(KeyTable, GameKeysHaveTheirScanCodes) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
        {SDL_SCANCODE_1, KEY_1},
        {SDL_SCANCODE_2, KEY_2},
        {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
        {SDL_SCANCODE_W, KEY_W},
        {SDL_SCANCODE_R, KEY_R},
        {SDL_SCANCODE_Y, KEY_Y},
        {SDL_SCANCODE_LEFTBRACKET, KEY_LBRACKET},
        {SDL_SCANCODE_RIGHTBRACKET, KEY_RBRACKET},
        {SDL_SCANCODE_RETURN, KEY_RETURN},
        {SDL_SCANCODE_A, KEY_A},
        {SDL_SCANCODE_S, KEY_S},
        {SDL_SCANCODE_D, KEY_D},
        {SDL_SCANCODE_LSHIFT, KEY_LSHIFT},
        {SDL_SCANCODE_C, KEY_C},
        {SDL_SCANCODE_N, KEY_N},
        {SDL_SCANCODE_SPACE, KEY_SPACE},
        // The rest of the set follows the same numbering.
        {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_F1, 0x3B},
        {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_DELETE, 0xD3},
        {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_AUDIONEXT, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeOfScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
}

TEST(KeyTable, NoTwoKeysShareACode) {
    int owners[256] = {};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int code = KeyCodeOfScancode(static_cast<SDL_Scancode>(scancode));
        // The range checks must come first, since the code indexes owners below; ASSERT leaves the
        // test if one fails.
        ASSERT_GE(code, 0);
        ASSERT_LT(code, 256);
        // Code 0 means that a scancode has no key code, and many scancodes may share it.
        if (code) {
            EXPECT_EQ(++owners[code], 1) << "code " << code;
        }
    }
}

class ScriptedInput : public HeadlessPlatform {};

TEST_F(ScriptedInput, KeysAndButtonsReadAsScripted) {
    HeadlessSetKey(KEY_W, true);
    HeadlessSetKey(KEY_SPACE, true);
    HeadlessSetKey(KEY_SPACE, false);
    unsigned char keys[256];
    // Filled with 9 so that an entry GetKeyStates leaves unwritten is noticed.
    std::fill(std::begin(keys), std::end(keys), 9);
    GetKeyStates(keys);
    for (int code = 0; code < 256; ++code) EXPECT_EQ(keys[code], code == KEY_W ? 1 : 0) << code;
    EXPECT_EQ(IsKeyDown(KEY_W), 1);
    EXPECT_EQ(IsKeyDown(KEY_SPACE), 0);
    // Codes outside the 256 entries must read as not pressed.
    EXPECT_EQ(IsKeyDown(-3), 0);
    EXPECT_EQ(IsKeyDown(4096), 0);

    HeadlessSetMouseButton(1, true);
    // Button n is bit n of the result: button 1 alone gives 1 << 1 = 2, and button 0 alone gives
    // 1.
    EXPECT_EQ(GetMouseButtons(), 2);
    HeadlessSetMouseButton(0, true);
    HeadlessSetMouseButton(1, false);
    EXPECT_EQ(GetMouseButtons(), 1);
}

TEST_F(ScriptedInput, MousePositionIsInGamePixelsAndFollowsWarps) {
    // One past the last column and row of a 1280 x 720 picture, so the position must be passed on
    // without being clamped.
    HeadlessSetMouse(1280, 720);
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 1280);
    EXPECT_EQ(y, 720);
    SetMousePosition(640, 360);
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 360);
}

TEST_F(ScriptedInput, CloseButtonRaisesTheFlagOnceOrEndsTheRun) {
    SetCloseButtonRaisesFlag(1);
    HeadlessClickClose();
    // With the flag enabled, the click does not end the run. It waits for UserRequestedClose, and
    // reading it there clears it.
    EXPECT_EQ(ProcessMessages(), 0);
    EXPECT_EQ(UserRequestedClose(), 1);
    EXPECT_EQ(UserRequestedClose(), 0);

    SetCloseButtonRaisesFlag(0);
    HeadlessClickClose();
    // Without the flag, a nonzero result is what tells the caller to stop, and no request is left
    // to read.
    EXPECT_NE(ProcessMessages(), 0);
    EXPECT_EQ(UserRequestedClose(), 0);
}

}  // namespace
}  // namespace platform_test
