// The Config screen: three volume rows of eleven cells, the mouse sensitivity
// buttons and read-out, and the screen-noise switch.
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "ui/front_end.h"
#include "ui/widgets.h"

namespace {

constexpr int kCellCount = 11;  // cell 0 is silence
constexpr int kCellLeft = 240;
constexpr int kCellPitch = 35;
constexpr int kMusicRowY = 320;
constexpr int kEffectsRowY = 407;
constexpr int kMasterRowY = 494;
constexpr int kMinusX = 840;
constexpr int kPlusX = 1174;
constexpr int kSensitivityY = 551;
constexpr int kNoiseOffX = 1070;
constexpr int kNoiseOnX = 1140;
constexpr int kNoiseY = 260;
constexpr int kNone = 2;  // sensitivityHover / noiseHover: nothing under the pointer
constexpr float kSensitivityStep = 0.01f;

int CellX(int i) { return kCellLeft + kCellPitch * i; }

bool PointerIn(int left, int top, int hitImage) { return IsInside(input.mouseX, input.mouseY, left, top, hitImage); }

// Which of two side-by-side hit boxes holds the pointer: 0, 1, or kNone.
int HoverOf(int firstX, int secondX, int y, int hitImage) {
    if (PointerIn(firstX, y, hitImage)) return 0;
    if (PointerIn(secondX, y, hitImage)) return 1;
    return kNone;
}

// Every cell under the pointer applies in order, so on an overlap the higher cell wins.
void ClickVolumeCells() {
    for (int i = 0; i < kCellCount; ++i) {
        if (PointerIn(CellX(i), kMusicRowY, assets.Vol_0)) settings.musicVolume = 10 * i;
        if (PointerIn(CellX(i), kEffectsRowY, assets.Vol_0)) {
            settings.effectsVolume = 10 * i;
            RequestSound(kSoundGlass);
        }
        if (PointerIn(CellX(i), kMasterRowY, assets.Vol_0)) {
            settings.masterVolume = 25 * i;
            RequestSound(kSoundSettingChanged);
        }
    }
}

// No clamp here: the cursor filter brings the value back within 0.1 .. 2.0 next frame.
void ClickSensitivity() {
    if (sensitivityHover == 0) mouseSensitivity -= kSensitivityStep;
    if (sensitivityHover == 1) mouseSensitivity += kSensitivityStep;
    if (sensitivityHover != kNone) RequestSound(kSoundSettingChanged);
}

void ClickNoiseSwitch() {
    if (noiseHover == kNone) return;
    settings.screenNoise = static_cast<uint8_t>(noiseHover);
    RequestSound(kSoundSettingChanged);
}

void HandleConfigInput() {
    sensitivityHover = HoverOf(kMinusX, kPlusX, kSensitivityY, assets.MSens_HitBox);
    if (BackRequested()) {
        RequestSound(kSoundBack);
        SceneId = SCENE_TITLE;
        FadeLevel = 0;
    }
    const bool clicked = LeftClicked();
    if (clicked) {
        ClickVolumeCells();
        ClickSensitivity();
    }
    noiseHover = HoverOf(kNoiseOffX, kNoiseOnX, kNoiseY, assets.Vol_0);
    if (clicked) ClickNoiseSwitch();
}

// Filled cells 1 .. filled; a stored value from a damaged file never draws past the row.
void DrawVolumeRow(int y, int value, int step) {
    for (int i = 0; i < kCellCount; ++i) DrawImage(CellX(i), y, assets.Vol_0, 1);
    const int filled = value / step;
    for (int i = 1; i <= filled && i < kCellCount; ++i) DrawImage(CellX(i), y, assets.Vol_1, 1);
    if (value == 0) DrawImage(kCellLeft, y, assets.Vol_2, 1);
}

int DigitImage(int digit) { return digit >= 0 && digit <= 9 ? assets.Number_50x150[digit] : -1; }
void DrawDigit(int x, int digit) { DrawImage(x, 500, DigitImage(digit), 1); }

void DrawSensitivity() {
    if (sensitivityHover == 0) DrawImage(kMinusX, kSensitivityY, assets.MSens_HitButton[0], 1);
    if (sensitivityHover == 1) DrawImage(kPlusX, kSensitivityY, assets.MSens_HitButton[1], 1);
    const int p = sensitivityPercent;
    if (p >= 100) {
        DrawDigit(950, p / 100);
        DrawDigit(1000, p / 10 % 10);
        DrawDigit(1050, p % 10);
    } else if (p >= 10) {
        DrawDigit(975, p / 10);
        DrawDigit(1025, p % 10);
    } else {
        DrawDigit(1000, p);
    }
}

// The switch shows only the two states it can be set to.
void DrawNoiseSwitch() {
    if (settings.screenNoise == 0) {
        DrawImage(788, 242, assets.DNoise_Button[0], 1);
        DrawImage(kNoiseOffX, kNoiseY, assets.Vol_2, 1);
    } else if (settings.screenNoise == 1) {
        DrawImage(788, 242, assets.DNoise_Button[1], 1);
        DrawImage(kNoiseOnX, kNoiseY, assets.Vol_1, 1);
    }
}

void DrawConfig() {
    DrawImage(0, 0, assets.aa_bb_01, 1);
    DrawImage(0, 0, assets.config_table, 1);
    DrawVolumeRow(kMusicRowY, settings.musicVolume, 10);
    DrawVolumeRow(kEffectsRowY, settings.effectsVolume, 10);
    DrawVolumeRow(kMasterRowY, settings.masterVolume, 25);
    DrawSensitivity();
    DrawNoiseSwitch();
    DrawBackButton();
    DrawMenuPointer();
}

}  // namespace

void RunConfigScene() {
    ApplyVolumes();
    if (FadeInStep()) RequestMusicIfNotPlaying(2);
    DrawConfig();
    sensitivityHover = kNone;
    if (FadeLevel == 255) HandleConfigInput();
}
