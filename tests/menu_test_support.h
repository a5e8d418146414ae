// A headless platform with a small archive of plain images whose sizes the
// menu tests choose, the menu assets pointed at them, and helpers to script
// one frame of input and look at what it drew and requested.
#pragma once

#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform/archive.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "ui/front_end.h"
#include "ui/widgets.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace menu_test {

// Hit-box sizes: cells wider than their 35-px pitch so neighbours overlap.
constexpr int kBackHitW = 130, kBackHitH = 56;
constexpr int kTitleHitW = 300, kTitleHitH = 50;
constexpr int kSensHitW = 36, kSensHitH = 70;
constexpr int kCellW = 40, kCellH = 40;

inline std::vector<uint8_t> PlainPng(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0x80);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

inline std::string SizedPath(int width, int height) {
    return "data\\test\\" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

inline const std::vector<std::pair<int, int>>& ArchiveSizes() {
    static const std::vector<std::pair<int, int>> sizes = {
        {8, 8}, {kBackHitW, kBackHitH}, {kTitleHitW, kTitleHitH}, {kSensHitW, kSensHitH}, {kCellW, kCellH}};
    return sizes;
}

// A fresh handle of its own for every call, so draws can be told apart.
inline int Image(int width = 8, int height = 8) { return LoadImage(SizedPath(width, height).c_str()); }

inline void Images(int* handles, int count) {
    for (int i = 0; i < count; ++i) handles[i] = Image();
}

inline void LoadMenuAssets() {
    AssetTable& a = assets;
    for (int* h : {&a.Logo01,     &a.Logo02,       &a.Logo03,   &a.button00, &a.button01,     &a.pause,    &a.table,
                   &a.pop_01,     &a.Cursor00,     &a.Cursor01, &a.SIGHT02,  &a.aa_aa_01,     &a.aa_bb_01, &a.aa_aa_02,
                   &a.HelpScreen, &a.HelpScreen_s, &a.Vol_1,    &a.Vol_2,    &a.config_table, &a.VELLOGO,  &a.Black})
        *h = Image();
    Images(a.MSens_HitButton, 2);
    Images(a.DNoise_Button, 2);
    Images(a.Button_Title, 4);
    Images(a.Button_Title_Table, 4);
    Images(a.button_Common, 4);
    Images(a.button_Common_Effect, 4);
    Images(a.Number_50x150, 10);
    a.button_Common_Hitbox = Image(kBackHitW, kBackHitH);
    a.Button_Title_Hitbox = Image(kTitleHitW, kTitleHitH);
    a.MSens_HitBox = Image(kSensHitW, kSensHitH);
    a.Vol_0 = Image(kCellW, kCellH);
}

// Each test starts on a clean headless platform, in an empty working folder
// (the quit confirmation writes Save.dat there).
class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto dir = std::filesystem::temp_directory_path();
        archive_ = (dir / ("osterwyn_menu_" + std::to_string(::getpid()) + ".VUZOdE")).string();
        std::vector<ArchiveInput> entries;
        for (const auto& [w, h] : ArchiveSizes()) entries.push_back({SizedPath(w, h), PlainPng(w, h)});
        ASSERT_TRUE(WriteArchive(archive_, entries, OSTERWYN_ARCHIVE_KEY));
    }
    static void TearDownTestSuite() { std::filesystem::remove(archive_); }

    void SetUp() override {
        if (!IsHeadless()) {
            EnableHeadless(HeadlessConfig{});
            ASSERT_EQ(PlatformInit(), 0);
        } else {
            ResetPlatformForTests(HeadlessConfig{});
        }
        SetArchivePath(archive_);
        UseArchives(1);
        SetArchiveExtension("VUZOdE");
        SetArchiveKey(OSTERWYN_ARCHIVE_KEY);

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir_ = std::filesystem::temp_directory_path() /
                   (std::string("osterwyn_menu_") + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(workDir_);
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(workDir_);

        ResetAppState();
        ResetInput();
        ResetSoundControl();
        ResetAssets();
        ResetFrontEnd();
        ResetWidgets();
        ResetSettingsBeforeRead();
        loadingActive = 0;
        FadeLevel = 255;
        LoadMenuAssets();
        EnableDrawLog(true);
    }

    void TearDown() override {
        for (int code : {KEY_Y, KEY_RETURN, KEY_N, KEY_BACKSPACE}) HeadlessSetKey(code, false);
        HeadlessSetMouseButton(0, false);
        HeadlessSetMouseButton(1, false);
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(workDir_);
    }

    // The pointer, both in the platform and in this frame's snapshot.
    static void PointAt(int x, int y) {
        HeadlessSetMouse(x, y);
        input.mouseX = input.anchorX = x;
        input.mouseY = input.anchorY = y;
    }
    // A press edge of the left button in this frame's snapshot.
    static void LeftClick() {
        HeadlessSetMouseButton(0, true);
        input.leftPrev = 0;
        input.leftNow = 1;
    }
    static void RightClick() {
        input.rightPrev = 0;
        input.rightNow = 1;
    }
    static void PressKey(int code) {
        input.keyPrev[code] = 0;
        input.keyNow[code] = 1;
    }
    // The snapshot of the next frame with nothing newly pressed.
    static void NextFrameInput() {
        input.leftPrev = input.leftNow;
        input.rightPrev = input.rightNow;
        std::memcpy(input.keyPrev, input.keyNow, sizeof input.keyNow);
    }
    static void ClearRequests() {
        std::memset(effectRequest, 0, sizeof effectRequest);
        std::memset(musicRequest, 0, sizeof musicRequest);
    }
    // One frame of a routine with a fresh draw log and request flags.
    template <typename Routine>
    static void Frame(Routine routine) {
        ClearScreen();
        ClearRequests();
        routine();
    }

    static int CountDraws(int image) {
        const auto& log = DrawLog();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const DrawRecord& r) { return r.image == image; }));
    }
    static bool DrawnAt(int image, int x, int y) {
        for (const DrawRecord& r : DrawLog())
            if (r.image == image && static_cast<int>(r.x) == x && static_cast<int>(r.y) == y) return true;
        return false;
    }
    static bool Requested(int sound) { return effectRequest[sound] == 1; }

    inline static std::string archive_;
    std::filesystem::path workDir_, oldDir_;
};

}  // namespace menu_test
