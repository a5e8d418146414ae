// The tutorial's instruction messages, each with the battle frame at which it appears.
#pragma once

struct TutorialMessage {
    int frame;
    const char* text;  // UTF-8; laid out by its code page 932 length, 40 bytes a line
};

constexpr int kTutorialMessageCount = 14;
extern const TutorialMessage tutorialMessages[kTutorialMessageCount];
