// Loading every image and sound at start-up: the loading screen's own assets
// at once, then the background batch that the manifest lists.
#pragma once

void LoadScreenAssets();
void QueueImages();
void QueueSounds();
