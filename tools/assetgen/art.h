// The image families; each adds its images to the sink in a fixed order.
#pragma once

class AssetSink;

void GenerateLoadingImages(AssetSink& sink);    // art_loading.cpp: the loading screen
void GenerateMenuImages(AssetSink& sink);       // art_menus.cpp: logos, title, Config, Help
void GenerateOverlayImages(AssetSink& sink);    // art_overlays.cpp: pause menu, quit box, launcher, cursors
void GenerateHudImages(AssetSink& sink);        // art_hud.cpp: HUD frame, gauges, weapon panel, crosshairs
void GenerateDigitImages(AssetSink& sink);      // art_digits.cpp: every digit sheet
void GenerateScreenImages(AssetSink& sink);     // art_screens.cpp: arena, overlays, cut-ins, result board
void GenerateSpriteImages(AssetSink& sink);     // art_sprites.cpp: player, enemies, attacks, shots
void GenerateEffectImages(AssetSink& sink);     // art_effects.cpp: explosions, flashes, stains, markers
void GenerateIconImages(AssetSink& sink);       // art_icons.cpp: weapons, ammunition, supplies
void GenerateSetupImages(AssetSink& sink);      // art_setup.cpp: free-battle setup steps and the level step
void GenerateMissionImages(AssetSink& sink);    // art_missions.cpp: mission select, banners, record board, unlocks
void GenerateBriefingImages(AssetSink& sink);   // art_briefing.cpp: chapter pictures, briefing and debriefing pages
void GenerateEnemyImages(AssetSink& sink);      // art_enemies.cpp: the stage battles' enemy kinds
void GenerateFloorImages(AssetSink& sink);      // art_floors.cpp: the six stage arena floors
void GenerateOperatorImages(AssetSink& sink);   // art_operators.cpp: player bodies and cut-in portraits
void GenerateSkillTintImages(AssetSink& sink);  // art_skill_tints.cpp: tints of skill types 1..3
