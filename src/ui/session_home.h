// The way back from a battle that was lost or given up: to the title, or, in
// a session started on the free battles, the story or the record board, to
// that screen (homeScene), so the player can go again without the logos.
#pragma once

// SceneId = homeScene at its first step (the setup's stage choice, the
// story's chapter choice), FadeLevel 0: the screen fades in as it does when
// a result board hands over to it.
void ReturnHome();

// The death screen's picture, which says where Return leads.
int DeathScreenPicture();
