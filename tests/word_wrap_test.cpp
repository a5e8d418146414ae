// Words wrapped by measured width: at spaces where there are any, inside a
// word only where it alone is too wide, at "\n" always, indents kept.
#include <string>
#include <vector>

#include "platform_test_support.h"
#include "ui/word_wrap.h"

namespace platform_test {
namespace {

class WordWrap : public HeadlessPlatform {
protected:
    void SetUp() override {
        HeadlessPlatform::SetUp();
        font_ = CreateFont("IPAPGothic", 24, 0, FONT_STYLE_AA_EDGE);
        ASSERT_GT(font_, 0);
    }

    std::vector<std::string> Wrap(const char* text, int width) const {
        WrappedLines lines;
        WrapWords(text, width, font_, lines);
        std::vector<std::string> result;
        for (int i = 0; i < lines.count; ++i) {
            result.emplace_back(lines.text[i]);
            EXPECT_LE(TextWidth(lines.text[i], font_), width) << lines.text[i];
        }
        return result;
    }

    int font_ = -1;
};

TEST_F(WordWrap, BreaksAtTheLastSpaceThatFits) {
    const int width = TextWidth("Move with W, A,", font_);
    EXPECT_EQ(Wrap("Move with W, A, S and D.", width), (std::vector<std::string>{"Move with W, A,", "S and D."}));
    EXPECT_EQ(Wrap("Move with W, A, S and D.", 480), (std::vector<std::string>{"Move with W, A, S and D."}));
    EXPECT_EQ(Wrap("  spaced   out  ", 480), (std::vector<std::string>{"  spaced out"}));
}

TEST_F(WordWrap, NewLinesBreakAndKeepTheirIndent) {
    EXPECT_EQ(Wrap("Supplies:\n  A: ammunition\n\n  H: health", 480),
              (std::vector<std::string>{"Supplies:", "  A: ammunition", "", "  H: health"}));
}

// A word wider than the line, or a language written without spaces, is cut
// between characters, never inside one.
TEST_F(WordWrap, TooWideWordsAreCutBetweenCharacters) {
    const int width = TextWidth("abcdefgh", font_);
    const std::vector<std::string> lines = Wrap("go abcdefghijklmnopqrstuvwxyz", width);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "go");
    std::string joined;
    for (size_t i = 1; i < lines.size(); ++i) joined += lines[i];
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
    const std::string japanese = "敵を倒すと制限時間を延長できます。";
    const std::vector<std::string> cut = Wrap(japanese.c_str(), TextWidth("敵を倒すと", font_));
    std::string rejoined;
    for (const std::string& line : cut) rejoined += line;
    EXPECT_EQ(rejoined, japanese);
    EXPECT_GE(cut.size(), 3u);
}

TEST_F(WordWrap, LinesPastTheLastAreLeftOut) {
    EXPECT_EQ(Wrap("1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 480).size(), size_t(kMaxWrappedLines));
    EXPECT_EQ(Wrap("", 480), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace platform_test
