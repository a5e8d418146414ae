// The tutorial's messages in the player's words: English wrapped by measured
// width into the Japanese messages' box, on their schedule; the pad's forms
// while a pad is in hand, laid out as the messages are in each language.
#include <string>
#include <vector>

#include "core/texts.h"
#include "render_test_support.h"
#include "ui/tutorial_messages.h"

namespace {

using render_test::RenderTest;

constexpr int kBoxLeft = 376, kBoxWidth = 480, kLastLineY = 680, kLineHeight = 25, kMaxLines = 4;

struct ShownLine {
    std::string text;
    int x, y, font;
};

class TutorialWordsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        BuildColours();
    }
    void TearDown() override {
        SetGameLanguage("ja");
        SetPromptDevice(PROMPT_KEYS);
    }

    // The message of `index` as drawn in its frame.
    static std::vector<ShownLine> Shown(int index) {
        tutorialFrame = tutorialMessages[index].frame;
        ClearScreen();
        UpdateTutorial();
        DrawTutorial();
        std::vector<ShownLine> lines;
        for (const DrawRecord& r : DrawLog()) {
            if (r.kind == DrawRecord::Text) lines.push_back({r.text, int(r.x), int(r.y), r.font});
        }
        return lines;
    }

    static std::string Joined(const std::vector<ShownLine>& lines) {
        std::string text;
        for (const ShownLine& line : lines) text += line.text;
        return text;
    }
};

// Every step, keys and pad: at most four lines within the box's width, the
// last where a Japanese message ends its own, 25 pixels apart, in a face of
// their own; nothing of the Japanese message is left.
TEST_F(TutorialWordsTest, EnglishFitsTheBoxAtEveryStep) {
    SetGameLanguage("en");
    for (const int device : {PROMPT_KEYS, PROMPT_PAD}) {
        SetPromptDevice(device);
        for (int m = 0; m < kTutorialMessageCount; ++m) {
            SCOPED_TRACE(testing::Message() << "message " << m << (device == PROMPT_PAD ? ", pad" : ", keys"));
            const std::vector<ShownLine> lines = Shown(m);
            ASSERT_GE(lines.size(), 1u);
            ASSERT_LE(lines.size(), size_t(kMaxLines));
            const int lastY = lines.size() == 1 ? kLastLineY - kLineHeight : kLastLineY;
            for (size_t i = 0; i < lines.size(); ++i) {
                const ShownLine& line = lines[i];
                EXPECT_EQ(line.x, kBoxLeft);
                EXPECT_EQ(line.y, lastY - kLineHeight * int(lines.size() - 1 - i));
                EXPECT_NE(line.font, tutorialFont);
                const int width = TextWidth(line.text.c_str(), line.font);
                EXPECT_GT(width, 0) << line.text;
                EXPECT_LE(width, kBoxWidth) << line.text;
                EXPECT_LE(line.x + width, 1280) << line.text;
            }
            EXPECT_EQ(Joined(lines).find("\xE3"), std::string::npos) << Joined(lines);
            // The game's own state is the Japanese message's, whatever is shown.
            EXPECT_STREQ(tutorialText, tutorialMessages[m].text);
        }
    }
}

// The words themselves, wrapped: every line break is the catalog's "\n" or a
// space, and the indents after a "\n" are kept.
TEST_F(TutorialWordsTest, EnglishLinesAreTheSentenceBrokenAtSpaces) {
    SetGameLanguage("en");
    const auto words = [](std::string text) {
        std::string single;
        for (char c : text) {
            if (c == '\n') c = ' ';
            if (c != ' ' || single.empty() || single.back() != ' ') single += c;
        }
        return single;
    };
    for (int m = 0; m < kTutorialMessageCount; ++m) {
        std::string joined;
        for (const ShownLine& line : Shown(m)) joined += (joined.empty() ? "" : " ") + line.text;
        EXPECT_EQ(words(joined), words(PlayerWords(tutorialMessages[m].text))) << "message " << m;
    }
    const std::vector<ShownLine> supplies = Shown(10);
    ASSERT_EQ(supplies.size(), 4u);
    EXPECT_EQ(supplies[1].text.rfind("  A:", 0), 0u) << supplies[1].text;
    EXPECT_EQ(supplies[3].text.rfind("  H:", 0), 0u) << supplies[3].text;
}

// A pad in hand changes the messages that name keys, and no other; the
// Japanese pad forms keep the 40-byte lines and their places.
TEST_F(TutorialWordsTest, PadFormsNameThePadsButtons) {
    for (const char* language : {"ja", "en"}) {
        SetGameLanguage(language);
        int changed = 0;
        for (int m = 0; m < kTutorialMessageCount; ++m) {
            SCOPED_TRACE(testing::Message() << language << " message " << m);
            SetPromptDevice(PROMPT_KEYS);
            const std::string keys = Joined(Shown(m));
            SetPromptDevice(PROMPT_PAD);
            const std::vector<ShownLine> pad = Shown(m);
            changed += Joined(pad) != keys;
            if (std::string(language) != "ja") continue;
            const int lastY = pad.size() == 1 ? kLastLineY - kLineHeight : kLastLineY;
            for (size_t i = 0; i < pad.size(); ++i) {
                EXPECT_EQ(pad[i].font, tutorialFont);
                EXPECT_EQ(pad[i].y, lastY - kLineHeight * int(pad.size() - 1 - i));
            }
            EXPECT_EQ(Joined(pad), PromptWords(tutorialMessages[m].text));
        }
        EXPECT_EQ(changed, 7) << language;  // moving, walking, aiming, firing, switching, the skill, pausing
    }
    SetGameLanguage("en");
    SetPromptDevice(PROMPT_PAD);
    EXPECT_NE(Joined(Shown(1)).find("left stick"), std::string::npos);
    EXPECT_NE(Joined(Shown(12)).find("Start"), std::string::npos);
}

// Back in Japanese the messages are the game's own, to the byte, as before.
TEST_F(TutorialWordsTest, JapaneseAfterEnglishIsTheGamesOwn) {
    SetGameLanguage("en");
    Shown(4);
    SetGameLanguage("ja");
    const std::vector<ShownLine> lines = Shown(4);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Joined(lines), tutorialMessages[4].text);
    EXPECT_EQ(lines[0].y, 655);
    EXPECT_EQ(lines[1].y, 680);
    EXPECT_EQ(lines[0].font, tutorialFont);
}

}  // namespace
