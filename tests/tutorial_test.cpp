// The tutorial's messages: their schedule, their byte-exact text cut into
// lines of 40 code page 932 bytes, where the lines are drawn, the countdown
// bar and the end of the tutorial.
#include <string>

#include "render_test_support.h"
#include "ui/tutorial_messages.h"

namespace {

using render_test::RenderTest;

struct TextLine {
    std::string text;
    float y;
};

// Code page 932 length of a UTF-8 string whose non-ASCII characters are all full-width.
int Cp932Bytes(const std::string& utf8) {
    int bytes = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80) {
            bytes += 1;
        } else if ((c & 0xC0) != 0x80) {
            bytes += 2;
        }
    }
    return bytes;
}

class TutorialTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        BuildColours();
    }

    // The frame in which the tutorial's update raises tutorialFrame to `frame`, then its drawing.
    static void TutorialFrameAt(int frame) {
        tutorialFrame = frame - 1;
        ClearScreen();
        UpdateTutorial();
        DrawTutorial();
    }

    static std::vector<TextLine> TextLines() {
        std::vector<TextLine> lines;
        for (const DrawRecord& record : DrawLog()) {
            if (record.kind != DrawRecord::Text) continue;
            EXPECT_EQ(record.x, 376);
            EXPECT_EQ(record.colour, colourWhite);
            EXPECT_EQ(record.font, tutorialFont);
            lines.push_back({record.text, record.y});
        }
        return lines;
    }
};

TEST_F(TutorialTest, WelcomeMessageShowsOnTwoLinesFromTheBattlesFirstFrame) {
    FadeLevel = 0;
    Frame();
    EXPECT_EQ(tutorialFrame, 1);
    EXPECT_GE(tutorialFont, 0);
    const auto lines = TextLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "チュートリアルモードへようこそ。\u3000\u3000\u3000\u3000");
    EXPECT_EQ(lines[0].y, 655);
    EXPECT_EQ(lines[1].text, "基本操作を説明します。\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000");
    EXPECT_EQ(lines[1].y, 680);
}

// Each message appears on its frame, whole, in 40-byte lines ending on y 680.
TEST_F(TutorialTest, EveryMessageAppearsOnScheduleLaidOutByItsByteLength) {
    const int bytes[kTutorialMessageCount] = {80, 40, 80, 40, 80, 80, 160, 120, 40, 120, 160, 80, 120, 40};
    for (int m = 0; m < kTutorialMessageCount; ++m) {
        const TutorialMessage& message = tutorialMessages[m];
        ASSERT_EQ(message.frame, 360 * m);
        TutorialFrameAt(message.frame + 1);
        SCOPED_TRACE(testing::Message() << "message at frame " << message.frame);
        EXPECT_STREQ(tutorialText, message.text);
        EXPECT_EQ(textLength, bytes[m]);
        EXPECT_EQ(Cp932Bytes(message.text), bytes[m]);
        const auto lines = TextLines();
        ASSERT_EQ(static_cast<int>(lines.size()), bytes[m] / 40);
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Cp932Bytes(lines[i].text), 40) << lines[i].text;
            const float expectedY = lines.size() == 1 ? 655.0f : 680.0f - 25.0f * (lines.size() - 1 - i);
            EXPECT_EQ(lines[i].y, expectedY);
            joined += lines[i].text;
        }
        EXPECT_EQ(joined, message.text);
    }
}

TEST_F(TutorialTest, MessagesHoldBetweenScheduledFrames) {
    TutorialFrameAt(361);
    const std::string second = tutorialText;
    for (int frame = 362; frame <= 720; ++frame) {
        tutorialFrame = frame - 1;
        UpdateTutorial();
    }
    EXPECT_EQ(std::string(tutorialText), second);
    UpdateTutorial();
    EXPECT_STREQ(tutorialText, tutorialMessages[2].text);
}

// Centred on x 640; 359 pixels each side when a message changes, one fewer each frame.
TEST_F(TutorialTest, CountdownBarShrinksTowardTheNextMessage) {
    const struct { int frame, halfWidth; } cases[] = {{1, 359}, {360, 360}, {361, 359}, {700, 20}, {5038, 2}};
    for (const auto& c : cases) {
        TutorialFrameAt(c.frame);
        const auto bar = DrawsOf(assets.loadBar);
        ASSERT_EQ(static_cast<int>(bar.size()), 2 * c.halfWidth) << c.frame;
        EXPECT_EQ(bar[0].x, 640);
        EXPECT_EQ(bar[0].y, 710);
        EXPECT_EQ(bar[bar.size() - 2].x, 640 + c.halfWidth - 1);
        EXPECT_EQ(bar.back().x, 640 - (c.halfWidth - 1));
    }
}

// At 5039 the bar goes and the level is set for the board; the next frame completes the kill target.
TEST_F(TutorialTest, LastFrameSetsLevelTwoThenTheKillTarget) {
    TutorialFrameAt(5038);
    EXPECT_EQ(battle.level, 0);
    TutorialFrameAt(5039);
    EXPECT_TRUE(DrawsOf(assets.loadBar).empty());
    EXPECT_EQ(battle.level, 2);
    EXPECT_EQ(battle.killCount, 0);
    ClearScreen();
    UpdateTutorial();
    DrawTutorial();
    EXPECT_EQ(tutorialFrame, 5039);
    EXPECT_EQ(battle.killCount, 25);
    EXPECT_EQ(battle.level, 2);
}

// Only the battle's first frame (FadeLevel 0) starts the messages over; one font serves every battle.
TEST_F(TutorialTest, ResetActsOnlyOnTheFirstFrameAndKeepsOneFont) {
    FadeLevel = 0;
    ResetTutorial();
    const int font = tutorialFont;
    tutorialFrame = 1000;
    FadeLevel = 5;
    ResetTutorial();
    EXPECT_EQ(tutorialFrame, 1000);
    FadeLevel = 0;
    ResetTutorial();
    EXPECT_EQ(tutorialFrame, 0);
    EXPECT_EQ(textTop, 630);
    EXPECT_EQ(tutorialFont, font);
}

}  // namespace
