// Every image and sound of the game, loaded once at start-up, and how far
// the loading has come. Images are named by their file stem; grids are arrays of frames cut
// row by row. Placeholder entries load "data\Image\null.png" each with their
// own handle.
#pragma once

#include <cstdint>

struct AssetTable {
    // Loading screen (loaded synchronously first).
    int loadBackground, loadBar;
    int loadLamp[2];
    int loadDigits[10];
    int loadSoundEnd, loadSoundTick;

    int Logo01, Logo02, Logo03;
    int button00, button01, pause, table;
    int pop_01;
    int Cursor00, Cursor01;
    int Black;
    int SIGHT01, SIGHT02, SIGHT03;
    int CrossHair[20];  // CrossHair_a frames 0..9, then CrossHair_b frames 0..9
    int Bullet, ReloadingBar, ReloadingBar2, ReloadingBar3, ReloadingBar4, Reloading, Empty;
    int Particle_sec[4];
    int MSens_HitButton[2];
    int MSens_HitBox;
    int DNoise_Button[2];
    int aa_aa_01, aa_bb_01;
    int menuBackground[3];
    int aa_aa_02, HelpScreen, HelpScreen_s;
    int stageBackground[7];
    int gameover;
    int gameoverHome[3];  // the death screen leading back to the setup, the story, the record board
    int Button_Title[4];
    int Button_Title_Table[4];
    int Button_Title_Hitbox;
    int button_Common[4];
    int button_Common_Effect[4];
    int button_Common_Hitbox;
    int Vol_0, Vol_1, Vol_2, config_table;
    int VELLOGO;

    // Story, free-battle and record placeholders, in load order.
    int recordOverlay;
    int unlockImage[10];
    int chapterOverlay;
    int chapterTile[6];
    int chapterMarker, missionMarker, chapterBanner, finalBanner;
    int chapterDoneBanner[6];
    int clearedMark, missionHitBox;
    int missionLabel[3];
    int briefingImage[37];
    int chapterPicture[6];
    int levelHitBox, levelMarker, levelOverlay, stageOverlay;
    int stageTile[6];
    int stageMarker;
    int stagePreview[6];
    int loadoutOverlay, loadoutMarker;
    int loadoutTile[12];

    int portrait[12];
    int portraitSlide;
    int namePlate[12];
    int Case_A, Case_B;
    int playerImage[12];
    int shotImage[9];  // 00_9mm, 01_556, 02_762, 03_50c, 04_buck, 05_knife, 06_heat, 07_mm, 08_40mm
    int Muzzleflash[15];
    int expl_160x160[30];
    int expl_eff;
    int Ene_HitEff[5];
    int BlackScreen_noise, BlackScreen, GrHBloodStain, gameT, DamEff, DamEff_b;
    int LockonTag[20];
    int attackImage[12];  // 00_bite1 .. 11_null
    // The enemy type images live in EnemyType::imageHandle.
    int EnemyHpBar, CompleteCut, Timeup, StartCut;
    int ClearBoard;
    int rankImage[6];  // RankSS, RankS, RankA, RankB, RankC, RankN
    int ComboTable, Thumb_Equip;
    int cutin_table[4];
    int cutin_txt[4];
    int eff_item, item_ar, item_hg, item_mag, item_sg, item_sr;
    int item_drop[3];  // health, skill, ammunition
    int Guns[24];
    int Number_32x56[10], Number_27x47[10], Number_15x29[10], Number_11x17[10];
    int Number_20x42_0[10], Number_20x42_1[10], Number_20x42_2[10], Number_20x42_3[10];
    int Number_26x48[10], Number_26x48_Sel[10], Number_50x150[10], Number_10x16[10];
    int TimeCrack, Gauge_Health_a, Gauge_Skill_a, Gauge_Skill_b;
    int SkillBar1[4], SkillBar2[4];
    int skillTint[5];  // indexed by skill type 1..4; entry 0 unused

    int musicTrack[16];
    int soundEffect[128];

    int fontMedium, fontSmall;
    int fontHeading;  // the mission names on the mission select's rows
};

extern AssetTable assets;

// How far the start-up batch has loaded, as the loading screen shows it.
constexpr int kLoadHoldFrames = 90;
constexpr int kLoadLampCount = 5;
extern int totalLoads;
extern int loadPercent;
extern int loadHold;
extern uint8_t lampLit[kLoadLampCount];
extern uint8_t lampLitBefore[kLoadLampCount];

void ResetAssets();  // every handle 0, loading progress to its start values
