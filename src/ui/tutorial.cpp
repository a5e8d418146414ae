// Placeholder until this concern is built; every routine does nothing yet.
#include "ui/tutorial.h"

const char* tutorialText = "";
int tutorialFrame;
int textLength;
int lineCount;
int lastLineBytes;
int textX;
int textTop;
int tutorialFont;

void ResetTutorial() {}
void UpdateTutorial() {}
void DrawTutorial() {}
