// The logo, title, Config and Help screens.
#include "ui/front_end.h"

#include "menu_test_support.h"
#include "ui/widgets.h"

namespace {

using menu_test::MenuTest;

// ---- Logo ----

class LogoTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SceneId = SCENE_LOGO;
        FadeLevel = 0;  // as the loading screen hands over
    }
    // Frames until pred holds (at most limit).
    template <typename Pred>
    static int FramesUntil(Pred pred, int limit = 1000) {
        // The condition is tested before each frame, so a state that already holds gives 0. A
        // result equal to limit normally means the state was never reached, which then fails the
        // caller's exact count.
        int frames = 0;
        while (!pred() && frames < limit) {
            Frame(RunLogoScene);
            NextFrameInput();
            ++frames;
        }
        return frames;
    }
};

TEST_F(LogoTest, EachLogoFadesInHoldsAndFadesOutThenTheTitle) {
    for (int logo = 0; logo < 3; ++logo) {
        // The fade rises by 2 per frame: 127 frames reach 254, and the 128th is capped at 255 and
        // also takes the first frame off the hold of 120. The fade-out falls by 5 per frame, so
        // 255 takes 51 frames.
        EXPECT_EQ(FramesUntil([] { return logoHold == 119; }), 128) << "fade-in of logo " << logo;
        EXPECT_EQ(FadeLevel, 255);
        EXPECT_EQ(FramesUntil([] { return logoHold == 0; }), 119) << "hold of logo " << logo;
        EXPECT_EQ(FramesUntil([&] { return logoIndex == logo + 1; }), 51) << "fade-out of logo " << logo;
    }
    EXPECT_EQ(SceneId, SCENE_TITLE);
    EXPECT_EQ(FadeLevel, 0);
    // Entering the title puts both the pointer and its anchor at the centre of the 1280 x 720
    // screen.
    EXPECT_EQ(input.mouseX, 640);
    EXPECT_EQ(input.mouseY, 360);
    EXPECT_EQ(input.anchorX, 640);
    EXPECT_EQ(input.anchorY, 360);
}

TEST_F(LogoTest, DrawsTheCurrentLogo) {
    Frame(RunLogoScene);
    EXPECT_TRUE(DrawnAt(assets.Logo01, 0, 0));
    logoIndex = 2;
    Frame(RunLogoScene);
    EXPECT_TRUE(DrawnAt(assets.Logo03, 0, 0));
    // The draw log covers the latest frame only, so the first logo drawn earlier in this test no
    // longer counts.
    EXPECT_EQ(CountDraws(assets.Logo01), 0);
}

TEST_F(LogoTest, FirstLogoCannotBeHurried) {
    for (int frame = 0; frame < 10; ++frame) {
        PressKey(KEY_SPACE);
        LeftClick();
        Frame(RunLogoScene);
        // Letting go of both makes the next pass a new press, so ten separate attempts are made.
        // The fade still gains only 10 * 2 = 20.
        input.keyNow[KEY_SPACE] = 0;
        input.leftNow = 0;
    }
    EXPECT_EQ(FadeLevel, 20);
    EXPECT_EQ(logoHold, 120);
}

TEST_F(LogoTest, LaterLogosSkipOnlyTheirFadeIn) {
    for (bool useSpace : {true, false}) {
        // The state is set afresh on each pass, because the first one runs the hold down to 0.
        logoIndex = 1;
        logoHold = 120;
        FadeLevel = 40;
        if (useSpace)
            PressKey(KEY_SPACE);
        else
            LeftClick();
        Frame(RunLogoScene);
        EXPECT_EQ(FadeLevel, 255) << "shown at full brightness at once";
        NextFrameInput();
        // One frame more than after an ordinary fade-in: the frame that skips the fade does not
        // take anything off the hold.
        EXPECT_EQ(FramesUntil([] { return logoHold == 0; }), 120) << "then the full hold";
    }

    // During the hold a press changes nothing.
    logoIndex = 2;
    logoHold = 60;
    FadeLevel = 255;
    PressKey(KEY_SPACE);
    Frame(RunLogoScene);
    EXPECT_EQ(logoHold, 59);
}

// ---- Title ----

class TitleTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SceneId = SCENE_TITLE;
    }
    // The four rows start at y 499, 551, 603 and 655.
    static int RowY(int i) { return 499 + 52 * i; }
    static void PointAtButton(int i) { PointAt(100, RowY(i) + 25); }
};

TEST_F(TitleTest, NoInputWhileFadingIn) {
    FadeLevel = 245;
    PointAtButton(1);
    LeftClick();
    Frame(RunTitleScene);
    // One step of 5 leaves the fade just short of 255, so the click, the hover and the title music
    // are all still held back. The value 4 in titleHovered means no button.
    EXPECT_EQ(FadeLevel, 250);
    EXPECT_EQ(SceneId, SCENE_TITLE);
    EXPECT_EQ(titleHovered, 4);
    EXPECT_FALSE(Requested(kSoundHover));
    EXPECT_EQ(musicRequest[1], 0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(DrawnAt(assets.Button_Title[i], -25, RowY(i)));

    // Ages the click into a held button. The next frame is fully visible and may hover button 1,
    // but must not take the old click as a new press.
    NextFrameInput();
    Frame(RunTitleScene);
    EXPECT_EQ(FadeLevel, 255);
    EXPECT_EQ(musicRequest[1], 1);
    EXPECT_EQ(titleHovered, 1);
}

// Moving off the buttons (4) is silent but is remembered as the last hover, so returning to button
// 1 sounds again. Staying on a button does not.
TEST_F(TitleTest, HoveredLabelSlidesAndSoundsOncePerChange) {
    const struct Step {
        int button;
        bool sound;
    } steps[] = {
        {0, false},  // the previous hover starts as button 0
        {1, true},  {1, false}, {4, false}, {1, true}, {3, true},
    };
    for (const Step& s : steps) {
        if (s.button == 4)
            PointAt(900, 300);
        else
            PointAtButton(s.button);
        Frame(RunTitleScene);
        EXPECT_EQ(titleHovered, s.button);
        EXPECT_EQ(Requested(kSoundHover), s.sound) << "button " << s.button;
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(DrawnAt(assets.Button_Title[i], i == s.button ? 0 : -25, RowY(i)));
    }
}

TEST_F(TitleTest, HitBoxEdgesAreStrict) {
    // The left edge at x 43 is outside and 44 is inside; one pixel below the row's top is inside
    // too.
    PointAt(43, RowY(2) + 25);
    Frame(RunTitleScene);
    EXPECT_EQ(titleHovered, 4);
    PointAt(44, RowY(2) + 1);
    Frame(RunTitleScene);
    EXPECT_EQ(titleHovered, 2);
}

TEST_F(TitleTest, ButtonsLeadToTheirScreens) {
    struct Case {
        int button, scene, fade, quitOpen;
    } cases[] = {
        {0, SCENE_BATTLE, 0, 0},
        {1, SCENE_CONFIG, 0, 0},
        {2, SCENE_HELP, 0, 0},
        {3, SCENE_TITLE, 255, 1},
    };
    for (const Case& c : cases) {
        // Each case changes the scene, the fade or the quit box, so all three are put back before
        // the next click. Quit is the one button that keeps the title on screen at full
        // brightness.
        SceneId = SCENE_TITLE;
        FadeLevel = 255;
        quitConfirmOpen = 0;
        PointAtButton(c.button);
        LeftClick();
        Frame(RunTitleScene);
        EXPECT_EQ(SceneId, c.scene) << c.button;
        EXPECT_EQ(FadeLevel, c.fade) << c.button;
        EXPECT_EQ(quitConfirmOpen, c.quitOpen) << c.button;
        EXPECT_TRUE(Requested(kSoundConfirm)) << c.button;
    }
    PointAt(900, 300);
    LeftClick();
    Frame(RunTitleScene);
    EXPECT_EQ(SceneId, SCENE_TITLE);
    // The scene was already the title after the quit case, so the missing confirm sound is the
    // stronger proof that a click beside the buttons does nothing.
    EXPECT_FALSE(Requested(kSoundConfirm));
}

TEST_F(TitleTest, MakersLogoTurnsOnceEvery361Frames) {
    logoSpin = 359;
    // The counter runs through 0 to 360 inclusive, which is 361 values, before it wraps.
    const int expected[] = {360, 0, 1};
    for (int spin : expected) {
        Frame(RunTitleScene);
        EXPECT_EQ(logoSpin, spin);
    }
    // The log holds the last frame only, where the counter is 1, so the expected angle is one
    // degree in radians. The scale is compared with 0.6f widened to double, which is not the same
    // number as 0.6.
    for (const DrawRecord& r : DrawLog()) {
        if (r.image != assets.VELLOGO) continue;
        EXPECT_EQ(r.x, 450);
        EXPECT_EQ(r.y, 140);
        EXPECT_EQ(r.scale, static_cast<double>(0.6f));
        EXPECT_DOUBLE_EQ(r.angle, 0.017453292519943295);
    }
    EXPECT_EQ(CountDraws(assets.VELLOGO), 1);
}

// ---- Config ----

class ConfigTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SceneId = SCENE_CONFIG;
        settings.musicVolume = 50;
        settings.effectsVolume = 50;
        settings.masterVolume = 125;
        mouseSensitivity = 1.0f;
        sensitivityPercent = 100;
    }
    static int CellX(int i) { return 240 + 35 * i; }
    // Runs exactly one frame with the press, then ages the input so that a later frame does not
    // click again. Sound requests from that frame can still be checked afterwards.
    static void ClickAt(int x, int y) {
        PointAt(x, y);
        LeftClick();
        Frame(RunConfigScene);
        NextFrameInput();
    }
    static int FilledCells(int rowY) {
        int n = 0;
        // Looks at all 11 cells although a full row fills only 10, so a row drawn one cell too far
        // is counted.
        for (int i = 0; i < 11; ++i) n += DrawnAt(assets.Vol_1, CellX(i), rowY);
        return n;
    }
};

TEST_F(ConfigTest, VolumeCellsSetTheirRowAndHighestCellWinsOnOverlap) {
    // Music and effects gain 10 per cell, the master volume 25, so its cell 10 gives 250. A sound
    // of -1 means that the row's sound is not checked.
    struct Case {
        int x, y;
        int* value;
        int expected;
        int sound;
    } cases[] = {
        {CellX(7) + 10, 330, &settings.musicVolume, 70, -1},
        {CellX(3) + 10, 417, &settings.effectsVolume, 30, kSoundGlass},
        {CellX(10) + 20, 504, &settings.masterVolume, 250, kSoundSettingChanged},
        {CellX(4) + 2, 330, &settings.musicVolume, 40, -1},  // inside cells 3 and 4
        {CellX(0) + 10, 504, &settings.masterVolume, 0, kSoundSettingChanged},
    };
    for (const Case& c : cases) {
        ClickAt(c.x, c.y);
        EXPECT_EQ(*c.value, c.expected) << c.x << "," << c.y;
        if (c.sound >= 0) {
            EXPECT_TRUE(Requested(c.sound)) << c.x << "," << c.y;
        }
    }
    // This refers to the last case's frame, a click in the master row.
    EXPECT_FALSE(Requested(kSoundGlass)) << "the master row samples nothing";
}

TEST_F(ConfigTest, RowsShowTheirFilledCellsAndSilenceMark) {
    settings.musicVolume = 0;
    settings.effectsVolume = 100;
    settings.masterVolume = 125;
    Frame(RunConfigScene);
    EXPECT_EQ(FilledCells(320), 0);
    EXPECT_TRUE(DrawnAt(assets.Vol_2, 240, 320));
    EXPECT_EQ(FilledCells(407), 10);
    // The master row fills one cell per 25, so 125 gives 5. The 33 empty cells checked next are
    // three rows of 11.
    EXPECT_EQ(FilledCells(494), 5);
    EXPECT_EQ(CountDraws(assets.Vol_0), 33);
    EXPECT_EQ(CountDraws(assets.Vol_2), 2) << "the silence mark and the off switch";
}

TEST_F(ConfigTest, DamagedStoredValuesNeverDrawPastTheirRow) {
    settings.musicVolume = 100000;
    settings.effectsVolume = -70;
    settings.masterVolume = 2147483647;
    settings.screenNoise = 200;
    sensitivityPercent = 123456;
    Frame(RunConfigScene);
    EXPECT_EQ(FilledCells(320), 10);
    EXPECT_EQ(FilledCells(407), 0);
    EXPECT_EQ(FilledCells(494), 10);
    // The two full rows account for all 20, so nothing was drawn beyond a row, and the noise
    // switch drew no filled mark either.
    EXPECT_EQ(CountDraws(assets.Vol_1), 20);
    // A screenNoise of 200 is neither off nor on, so neither of the two pictures may be drawn.
    EXPECT_EQ(CountDraws(assets.DNoise_Button[0]) + CountDraws(assets.DNoise_Button[1]), 0);
    sensitivityPercent = -5;
    // Has no expectation of its own: drawing a negative percentage only has to finish without a
    // crash.
    Frame(RunConfigScene);
}

TEST_F(ConfigTest, SensitivityButtonsStepAndSoundEvenAtTheLimit) {
    mouseSensitivity = 0.1f;
    ClickAt(840 + 10, 551 + 30);
    // The expected value repeats the float subtraction, since the literal 0.09f could differ in
    // its last bit and fail an exact comparison.
    EXPECT_EQ(mouseSensitivity, 0.1f - 0.01f);
    EXPECT_TRUE(Requested(kSoundSettingChanged));

    mouseSensitivity = 2.0f;
    ClickAt(1174 + 10, 551 + 30);
    EXPECT_EQ(mouseSensitivity, 2.0f + 0.01f);
    EXPECT_TRUE(Requested(kSoundSettingChanged));

    // The highlight follows a frame late: it shows the hover found last frame.
    EXPECT_EQ(CountDraws(assets.MSens_HitButton[1]), 0);
    Frame(RunConfigScene);
    EXPECT_TRUE(DrawnAt(assets.MSens_HitButton[1], 1174, 551));

    ClickAt(840, 581);  // the box's left edge is outside
    EXPECT_EQ(mouseSensitivity, 2.0f + 0.01f);
    EXPECT_FALSE(Requested(kSoundSettingChanged));
}

TEST_F(ConfigTest, SensitivityDigits) {
    // Digits are 50 apart and the group stays centred on x 1025: three start at 950, two at 975
    // and one at 1000. Counting all digit draws also rules out leading zeros.
    struct Case {
        int percent;
        std::vector<std::pair<int, int>> digits;
    } cases[] = {
        {200, {{950, 2}, {1000, 0}, {1050, 0}}},
        {137, {{950, 1}, {1000, 3}, {1050, 7}}},
        {99, {{975, 9}, {1025, 9}}},
        {10, {{975, 1}, {1025, 0}}},
        {7, {{1000, 7}}},
    };
    for (const Case& c : cases) {
        sensitivityPercent = c.percent;
        Frame(RunConfigScene);
        int digitDraws = 0;
        for (int d = 0; d < 10; ++d) digitDraws += CountDraws(assets.Number_50x150[d]);
        EXPECT_EQ(digitDraws, static_cast<int>(c.digits.size())) << c.percent;
        for (const auto& [x, d] : c.digits) EXPECT_TRUE(DrawnAt(assets.Number_50x150[d], x, 500)) << c.percent;
    }
}

TEST_F(ConfigTest, NoiseSwitch) {
    ClickAt(1140 + 5, 260 + 5);
    EXPECT_EQ(settings.screenNoise, 1);
    EXPECT_TRUE(Requested(kSoundSettingChanged));
    // The drawing is checked on a further frame, after the click has already changed the setting.
    Frame(RunConfigScene);
    EXPECT_TRUE(DrawnAt(assets.DNoise_Button[1], 788, 242));
    EXPECT_TRUE(DrawnAt(assets.Vol_1, 1140, 260));

    ClickAt(1070 + 5, 260 + 5);
    EXPECT_EQ(settings.screenNoise, 0);
    Frame(RunConfigScene);
    EXPECT_TRUE(DrawnAt(assets.DNoise_Button[0], 788, 242));
    EXPECT_TRUE(DrawnAt(assets.Vol_2, 1070, 260));
}

TEST_F(ConfigTest, BackReturnsToTitleOnlyWhenVisible) {
    FadeLevel = 200;
    PointAt(900, 100);
    RightClick();
    Frame(RunConfigScene);
    EXPECT_EQ(SceneId, SCENE_CONFIG);
    EXPECT_EQ(musicRequest[2], 0);

    // The input has not been stepped, so the right click ignored during the fade is still a fresh
    // press and works as soon as the screen is fully visible.
    FadeLevel = 255;
    Frame(RunConfigScene);
    EXPECT_EQ(SceneId, SCENE_TITLE);
    EXPECT_EQ(FadeLevel, 0);
    EXPECT_TRUE(Requested(kSoundBack));
    EXPECT_EQ(musicRequest[2], 1);
}

// ---- Help ----

class HelpTest : public MenuTest {};

TEST_F(HelpTest, BackByButtonOrRightClickOnceVisible) {
    SceneId = SCENE_HELP;
    FadeLevel = 245;
    PointAt(80, 680);
    LeftClick();
    Frame(RunHelpScene);  // fading in: the click is ignored
    EXPECT_EQ(SceneId, SCENE_HELP);
    EXPECT_TRUE(DrawnAt(assets.HelpScreen, 0, 0));
    // The pointer is on the button, yet no hover is recorded during the fade. That is why the next
    // frame requests the hover sound together with the back sound.
    EXPECT_EQ(backHovered, 0);
    EXPECT_EQ(musicRequest[2], 0);

    FadeLevel = 255;
    LeftClick();
    Frame(RunHelpScene);
    EXPECT_EQ(SceneId, SCENE_TITLE);
    EXPECT_TRUE(Requested(kSoundBack));
    EXPECT_TRUE(Requested(kSoundHover));
    EXPECT_EQ(musicRequest[2], 1);

    SceneId = SCENE_HELP;
    FadeLevel = 255;
    // Ages the left click, and the pointer then moves away from the button, so the second return
    // can come only from the right click.
    NextFrameInput();
    PointAt(900, 100);
    RightClick();
    Frame(RunHelpScene);
    EXPECT_EQ(SceneId, SCENE_TITLE);
    EXPECT_EQ(FadeLevel, 0);
}

}  // namespace
