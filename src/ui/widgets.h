// Interaction rules shared by the menu screens: strict image hit boxes, the
// Back button in the lower-left corner (also the right mouse button), the
// hover rule of button lists and the menu pointer.
#pragma once

#include "core/sound_effects.h"

extern int backHovered;  // pointer was over the Back button at its last test

// Strictly inside the box of hitImage's size placed at left, top: boundary pixels miss.
bool IsInside(int px, int py, int left, int top, int hitImage);

// 0 not over the Back button (or fading), 1 over it, 2 clicked.
int TestBackButton();
void DrawBackButton();
// Right click anywhere, or a left click on the Back button.
bool BackRequested();
void DrawMenuPointer();

// Hover rule of lists: hovered is the first item under the pointer or
// `none` (one past the last). Requests the hover sound when it changes to an
// item, then remembers it in hoveredBefore.
void UpdateListHover(int hovered, int none, int& hoveredBefore);

// Raises FadeLevel by 5 up to 255; true once the screen is fully visible.
bool FadeInStep();

void ResetWidgets();
