// The tutorial: a fixed schedule of messages over an ordinary battle, a bar
// counting down to the next one, and the end of the battle after the last.
// Lines are cut by the messages' code page 932 length, 40 bytes a line.
#include "ui/tutorial.h"

#include "arena/battle_state.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "platform/platform.h"
#include "ui/tutorial_messages.h"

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
constexpr int kMessagePeriod = 360;
constexpr int kLastFrame = 5039;  // 359 frames after the last message
constexpr int kTutorialKills = 25;
constexpr int kBoardLevel = 2;
constexpr int kBarCentreX = 640, kBarY = 710;

// The longest message has four lines; a line is at most 20 characters of up to 4 UTF-8 bytes.
constexpr int kMaxLines = 8;
constexpr int kMaxLineBytes = 4 * kLineBytes / 2 + 1;

char lines[kMaxLines][kMaxLineBytes];

// ASCII is one byte in both encodings; every other character of the messages
// is full-width, two bytes in code page 932.
int Cp932Width(unsigned char lead) { return lead < 0x80 ? 1 : 2; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Cuts the message into lines of 40 code page 932 bytes and sets the layout.
void LayOut(const char* text) {
    tutorialText = text;
    textLength = 0;
    int line = 0, used = 0, lineBytes = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (!IsContinuation(*p)) {
            if (lineBytes >= kLineBytes) {
                lines[line][used] = '\0';
                line = line + 1 < kMaxLines ? line + 1 : line;
                used = lineBytes = 0;
            }
            lineBytes += Cp932Width(*p);
            textLength += Cp932Width(*p);
        }
        if (used + 1 < kMaxLineBytes) lines[line][used++] = static_cast<char>(*p);
    }
    lines[line][used] = '\0';
    lineCount = textLength / kLineBytes;
    lastLineBytes = textLength % kLineBytes;
    textX = kTextLeft;
    textTop = kLastLineY - kLineHeight * lineCount;
}

void DrawLine(int y, const char* text) { DrawText(textX, y, text, colourWhite, tutorialFont, 0); }

// One line at y 655; longer messages end on the line at y 680.
void DrawMessage() {
    if (textLength <= kLineBytes) {
        DrawLine(textTop, tutorialText);
        return;
    }
    for (int i = 0; i < lineCount && i < kMaxLines; ++i) DrawLine(textTop + kLineHeight * (i + 1), lines[i]);
    if (lastLineBytes != 0 && lineCount < kMaxLines) {
        DrawLine(textTop + kLineHeight * (lineCount + 1), lines[lineCount]);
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
