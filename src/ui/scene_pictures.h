// The pictures a scene is about to draw, handed to the platform while the
// screens before it run, so that the window has them decoded when it starts.
#pragma once

// The pictures of a menu screen (the title, the free-battle setup's three
// steps): asked for before it shows, e.g. while the logos run, and again as
// it starts. Other scenes have none of their own to prepare.
void PrepareScenePictures(int scene);

// A battle's pictures: the arena, effects, enemies and overlays every battle
// draws, the stage's own floor, and, once it is known (-1 before), the
// loadout's player and portrait.
void PrepareBattlePictures(int stage, int loadout);
