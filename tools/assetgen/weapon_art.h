// The side-view weapon pictures of the weapon panel, shared with the loadout art.
#pragma once

#include <cairo.h>

// Weapon 0..21, muzzle to the right, inside a 50 x 50 box at the origin.
void DrawWeaponPicture(cairo_t* cr, int weapon);
