// The battle renderer's tests: a fresh tutorial battle past its start caption,
// fully faded in, and helpers that draw one battle frame and pick out of the
// draw log what one image or one digit sheet drew.
#pragma once

#include <vector>

#include "battle_test_support.h"
#include "ui/battle_render.h"
#include "ui/tutorial.h"

namespace render_test {

struct DigitDraw {
    int digit;
    float x, y;
    bool operator==(const DigitDraw&) const = default;
};

class RenderTest : public battle_test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ClearTutorial();
        SkipStartCaption();
        FadeLevel = 255;
        PointAt(640, 500);
    }

    // One DrawBattleFrame with a fresh draw log.
    static void DrawFrame() {
        ClearScreen();
        DrawBattleFrame();
    }

    static std::vector<DrawRecord> DrawsOf(int image) {
        std::vector<DrawRecord> found;
        for (const DrawRecord& record : DrawLog()) {
            if (record.image == image) found.push_back(record);
        }
        return found;
    }

    // The draws from a ten-frame digit sheet, in draw order.
    static std::vector<DigitDraw> DigitsFrom(const int (&sheet)[10]) {
        std::vector<DigitDraw> found;
        for (const DrawRecord& record : DrawLog()) {
            for (int digit = 0; digit < 10; ++digit) {
                if (record.image == sheet[digit]) found.push_back({digit, record.x, record.y});
            }
        }
        return found;
    }

    // Position of the first draw of `image` in the frame's draw log, or -1.
    static int DrawIndexOf(int image) {
        const std::vector<DrawRecord>& log = DrawLog();
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].image == image) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace render_test
