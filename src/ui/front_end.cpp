// The front-end scene state, kept for the whole run.
#include "ui/front_end.h"

int logoIndex = 0;
int logoHold = 120;
int logoSpin = 0;
int titleHovered = kTitleButtonCount;
int titleHoveredBefore = 0;
int titleButtonX[kTitleButtonCount] = {-25, -25, -25, -25};
int sensitivityHover = 2;
int noiseHover = 2;

// Repeats the initialisers above by hand, so a start value changed there must change here too, or
// a reset would differ from a fresh start.
void ResetFrontEnd() {
    logoIndex = 0;
    logoHold = 120;
    logoSpin = 0;
    titleHovered = kTitleButtonCount;
    titleHoveredBefore = 0;
    for (int& x : titleButtonX) x = -25;
    sensitivityHover = 2;
    noiseHover = 2;
}
