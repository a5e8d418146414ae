// The application shell on a clean headless platform: a loose data/ tree the
// test fills, the working folder (where Save.dat lives) set to a fresh
// temporary folder, and every shell concern reset.
#pragma once

#include <filesystem>

#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform_test_support.h"
#include "ui/front_end.h"
#include "ui/widgets.h"

namespace app_test {

class AppTest : public platform_test::HeadlessPlatform {
protected:
    void SetUp() override {
        HeadlessPlatform::SetUp();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
        UseArchives(1);
        SetArchiveExtension("VUZOdE");
        SetArchiveKey(OSTERWYN_ARCHIVE_KEY);
        ResetAppState();
        ResetInput();
        ResetFrontEnd();
        ResetWidgets();
        EnableDrawLog(true);
    }

    void TearDown() override {
        SetFrameHook(nullptr);
        EnableDrawLog(false);
        std::filesystem::current_path(previousFolder_);
        HeadlessPlatform::TearDown();
    }

    // One sampling of the keyboard with exactly these keys down.
    static void SampleKeysWith(std::initializer_list<int> down) {
        for (int code = 0; code < 256; ++code) HeadlessSetKey(code, false);
        for (int code : down) HeadlessSetKey(code, true);
        SampleKeys();
    }

    static int CountDraws(int image) {
        int count = 0;
        for (const DrawRecord& record : DrawLog()) count += record.image == image;
        return count;
    }

    std::filesystem::path previousFolder_;
};

}  // namespace app_test
