// Pieces shared by the stepped menus of the free-battle setup and the mission
// select: finding the hovered item of a list, the level step and stepping back.
#pragma once

#include "core/input.h"
#include "ui/widgets.h"

// Where a list item sits and the image whose size is its hit box.
struct ItemPlace {
    int x;
    int y;
    int hitImage;
};

// The first item 0..count-1 whose box holds the pointer and that is offered,
// or count for none. place(i) gives an item's ItemPlace, offered(i) whether it
// can be chosen at all.
template <typename Place, typename Offered>
int FindHoveredItem(int count, Place place, Offered offered) {
    for (int i = 0; i < count; ++i) {
        if (!offered(i)) continue;
        const ItemPlace p = place(i);
        if (IsInside(input.mouseX, input.mouseY, p.x, p.y, p.hitImage)) return i;
    }
    return count;
}

template <typename Place>
int FindHoveredItem(int count, Place place) {
    return FindHoveredItem(count, place, [](int) { return true; });
}

// The level step of both menus: finds the hovered level, sounds on a change,
// draws the marker; returns the clicked level or -1.
int RunLevelStep(int& hovered, int& hoveredBefore);

// Back from a step: the back sound and a new fade-in.
void StepBack(int& step);
// Leaves for another screen with the confirm sound and a new fade-in.
void ConfirmAndFade();
