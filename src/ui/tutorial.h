// The tutorial's timed instruction messages over the battle.
#pragma once

extern const char* tutorialText;  // UTF-8
extern int tutorialFrame;
extern int textLength;  // code page 932 byte length
extern int lineCount;
extern int lastLineBytes;
extern int textX;
extern int textTop;
extern int tutorialFont;

void ResetTutorial();
void UpdateTutorial();
void DrawTutorial();

// Start-up state: no message and no font yet (the font is made once, by the first battle).
void ClearTutorial();
