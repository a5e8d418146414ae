// The tutorial: a fixed schedule of messages over an ordinary battle, a bar
// counting down to the next one, and the end of the battle after the last.
// The messages are the game's Japanese texts, laid out by their code page
// 932 length, 40 bytes a line; what the player reads is the message in the
// player's words (the pad's form while a pad is in hand), laid out the same
// way in Japanese and wrapped to the same box by measured width otherwise.
#include "ui/tutorial.h"

#include <cstring>

#include "arena/battle_state.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/texts.h"
#include "platform/platform.h"
#include "ui/tutorial_messages.h"
#include "ui/word_wrap.h"

const char* tutorialText = "";
int tutorialFrame;
int textLength;
int lineCount;
int lastLineBytes;
int textX;
int textTop;
int tutorialFont = -1;

namespace {

constexpr int kNoFont = -1;
constexpr int kFontSize = 24;
constexpr int kLineBytes = 40;
constexpr int kLineHeight = 25;
constexpr int kLastLineY = 680;
constexpr int kTextLeft = 376;
constexpr int kBoxWidth = 480;  // 20 full-width characters of the 24-pixel face
constexpr int kMessagePeriod = 360;
constexpr int kLastFrame = 5039;  // 359 frames after the last message
constexpr int kTutorialKills = 25;
constexpr int kBoardLevel = 2;
constexpr int kBarCentreX = 640, kBarY = 710;

// The message's lines as drawn, for the words they were laid out from.
struct ShownMessage {
    const char* words = nullptr;
    bool japanese = true;
    WrappedLines lines;
    int firstY = 0;
};

ShownMessage shown;

// ASCII is one byte in both encodings; every other character of the messages
// is full-width, two bytes in code page 932.
int Cp932Width(unsigned char lead) { return lead < 0x80 ? 1 : 2; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

int Cp932Length(const char* text) {
    int length = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (!IsContinuation(*p)) length += Cp932Width(*p);
    }
    return length;
}

// The layout the game keeps for the message: its Japanese text's.
void LayOut(const char* text) {
    tutorialText = text;
    textLength = Cp932Length(text);
    lineCount = textLength / kLineBytes;
    lastLineBytes = textLength % kLineBytes;
    textX = kTextLeft;
    textTop = kLastLineY - kLineHeight * lineCount;
}

// Japanese: lines of 40 code page 932 bytes; one line at y 655, longer
// messages ending on the line at y 680.
void CutByBytes(const char* text) {
    shown.lines.count = 0;
    int used = 0, lineBytes = 0;
    char* line = shown.lines.text[0];
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (!IsContinuation(*p)) {
            if (lineBytes >= kLineBytes && shown.lines.count + 1 < kMaxWrappedLines) {
                line[used] = '\0';
                line = shown.lines.text[++shown.lines.count];
                used = lineBytes = 0;
            }
            lineBytes += Cp932Width(*p);
        }
        if (used + 1 < kMaxWrappedBytes) line[used++] = static_cast<char>(*p);
    }
    line[used] = '\0';
    shown.lines.count += 1;
    const int length = Cp932Length(text);
    const int top = kLastLineY - kLineHeight * (length / kLineBytes);
    shown.firstY = length <= kLineBytes ? top : top + kLineHeight;
}

// Other languages: wrapped to the box; the last line where a Japanese message
// ends its own (a single line where a Japanese single line stands).
void WrapByWidth(const char* text) {
    WrapWords(text, kBoxWidth, WordsFont(kFontSize, FONT_STYLE_AA_EDGE), shown.lines);
    const int lastY = shown.lines.count == 1 ? kLastLineY - kLineHeight : kLastLineY;
    shown.firstY = lastY - kLineHeight * (shown.lines.count - 1);
}

void DrawMessage() {
    const char* words = PromptWords(tutorialText);
    const bool japanese = PlayingInJapanese();
    if (words != shown.words || japanese != shown.japanese) {
        shown.words = words;
        shown.japanese = japanese;
        if (japanese) {
            CutByBytes(words);
        } else {
            WrapByWidth(words);
        }
    }
    const int font = japanese ? tutorialFont : WordsFont(kFontSize, FONT_STYLE_AA_EDGE);
    for (int i = 0; i < shown.lines.count; ++i) {
        DrawText(textX, shown.firstY + kLineHeight * i, shown.lines.text[i], colourWhite, font, 0);
    }
}

// Centred on x 640, one pixel shorter at each end every frame until the next message.
void DrawCountdownBar() {
    const int halfWidth = kMessagePeriod - tutorialFrame % kMessagePeriod;
    for (int i = 0; i < halfWidth; ++i) {
        DrawImage(kBarCentreX + i, kBarY, assets.loadBar, 1);
        DrawImage(kBarCentreX - i, kBarY, assets.loadBar, 1);
    }
}

}  // namespace

void ClearTutorial() {
    tutorialText = "";
    tutorialFrame = textLength = lineCount = lastLineBytes = textX = textTop = 0;
    tutorialFont = kNoFont;
    shown = ShownMessage{};
}

// Acts on a battle's first frame only (the one that starts from FadeLevel 0).
void ResetTutorial() {
    if (FadeLevel != 0) return;
    LayOut(tutorialMessages[0].text);
    // One font serves every battle of the run.
    if (tutorialFont == kNoFont) tutorialFont = CreateFont(nullptr, kFontSize, 0, FONT_STYLE_AA_EDGE);
    tutorialFrame = 0;
}

void UpdateTutorial() {
    for (const TutorialMessage& message : tutorialMessages) {
        if (message.frame == tutorialFrame) LayOut(message.text);
    }
    if (tutorialFrame >= kLastFrame) {
        battle.killCount = kTutorialKills;  // the tutorial's kill target: the clear caption ends the battle
    } else {
        tutorialFrame += 1;
    }
}

void DrawTutorial() {
    DrawMessage();
    if (tutorialFrame >= kLastFrame) {
        battle.level = kBoardLevel;  // the level the result board scores the tutorial at
        return;
    }
    DrawCountdownBar();
}
