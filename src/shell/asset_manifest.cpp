/*
 * Lists which file fills which handle, as constant tables of images, music and sound effects. A
 * row holds a path and a pointer into the global asset table or the enemy type table, so building
 * the tables loads nothing; the handles are written later, when the loader walks the spans
 * returned at the end. Small constexpr helpers build the image rows, and the values they put in
 * the columns and numbered fields decide which way the loader treats a row. The loader goes
 * through the rows from top to bottom, so their order is also the order of the load calls.
 */
#include "shell/asset_manifest.h"

#include <cstdio>

#include "core/assets.h"
#include "enemy/enemy_types.h"

// Completes the path of one file in a numbered series; the loader calls it with indices from 0 up
// to one less than the row's count. The start has to include everything before the number, the
// underscore too: the briefing start with index 7 ends in briefing_07.png. The result is a string
// of its own, so a caller that passes on its c_str() must keep the string alive for as long as the
// pointer is used.
std::string NumberedImagePath(const char* start, int index)
{
    // Large enough for every 32-bit int: the longest, -2147483648, takes 11 characters, and with
    // the 4 of ".png" and the closing zero that makes exactly 16.
    char number[16];
    // Two digits are the minimum width, not a limit: 5 becomes 05.png, 36 becomes 36.png, and 100
    // would become 100.png. The files on disk must carry the leading zero, or the first ten of a
    // series are not found under the names made here.
    std::snprintf(number, sizeof number, "%02d.png", index);
    // One side has to be a std::string for + to join them; two plain character pointers cannot be
    // added.
    return start + std::string(number);
}

namespace {

constexpr const char* kNull = kPlaceholderImage;

// Shorthands for the kinds of row.
constexpr ImageManifestEntry Image(const char* path, int* handle)
{
    // A count of 1 with zero columns and no numbering sends the row past the loader's numbered and
    // sheet branches, so the path is loaded once, as it stands, into the single handle. The four
    // zeros are the columns, rows, width and height, which have no meaning for a picture that is
    // not cut up.
    return {path, handle, 1, 0, 0, 0, 0, false};
}

constexpr ImageManifestEntry Placeholders(int* handles, int count)
{
    return {kNull, handles, count, 0, 0, 0, 0, false};
}

// One file per handle: start + "00.png", start + "01.png", ...
constexpr ImageManifestEntry Numbered(const char* start, int* handles, int count)
{
    // The true at the end is what makes the loader treat the path as a beginning and not as a
    // whole file name. It checks this before it looks at the columns, so the zeros do no harm. For
    // the menu backgrounds, a count of 3 loads menu_00.png, menu_01.png and menu_02.png into
    // handles 0, 1 and 2. The numbers always start at 00 and have no gaps; a series that breaks
    // this needs single Image rows instead.
    return {start, handles, count, 0, 0, 0, 0, true};
}

// One file cut into cells, with one handle for each cell that is asked for. The count is given
// apart from the columns and rows because a sheet need not be full: Guns.png is laid out as 10 by
// 3, which makes 30 cells, but only 24 handles are filled. The array behind the pointer must have
// room for the count, since the pointer carries no size and nothing here compares the two.
constexpr ImageManifestEntry Grid(const char* path, int* handles, int count, int columns, int rows, int width,
                                  int height)
{
    // Columns must be at least 1: the loader takes zero columns as the mark of an uncut picture
    // and would load the whole file into each handle.
    return {path, handles, count, columns, rows, width, height, false};
}

// A sheet of ten cells side by side, the layout shared by the number fonts. Only the cell size
// differs between them, so it is all a row has to state besides the path and the handles, and the
// array given must have ten elements.
constexpr ImageManifestEntry Digits(const char* path, int* handles, int width, int height)
{
    // Count 10, columns 10, rows 1: the handle index is the cell's place in the strip, counted
    // from 0.
    return Grid(path, handles, 10, 10, 1, width, height);
}

// A reference and not a copy: the addresses taken through it in the tables below point into the
// one global asset table, so a handle the loader writes is seen by all code that reads assets. The
// short name only keeps the rows readable.
AssetTable& a = assets;

// Array index and file number are tied together by each row alone, and they do not always agree.
// Enemy types 0 to 24 take the files of the same number in the stage folder, but types 25 to 28
// take e_20.png to e_23.png from the folder above, whose names also occur in the stage folder.
// Stage background 6 comes from m_a_00.png, and the skill tints begin at index 1, so no row fills
// index 0. The cross-hairs show two sheets sharing one array: the first fills handles 0 to 9, the
// second 10 to 19.
const ImageManifestEntry kImages[] = {
    Image(R"(data\Image\bg\Logo01.png)", &a.Logo01),
    Image(R"(data\Image\bg\Logo02.png)", &a.Logo02),
    Image(R"(data\Image\bg\Logo03.png)", &a.Logo03),
    Image(R"(data\Image\sys\esc\button00.png)", &a.button00),
    Image(R"(data\Image\sys\esc\button01.png)", &a.button01),
    Image(R"(data\Image\sys\esc\pause.png)", &a.pause),
    Image(R"(data\Image\sys\esc\table.png)", &a.table),
    Image(R"(data\Image\sys\pop\pop_01.png)", &a.pop_01),
    Image(R"(data\Image\sys\Cursor00.png)", &a.Cursor00),
    Image(R"(data\Image\sys\Cursor01.png)", &a.Cursor01),
    Image(R"(data\Image\sys\Black.png)", &a.Black),
    Image(R"(data\Image\sys\SIGHT01.png)", &a.SIGHT01),
    Image(R"(data\Image\sys\SIGHT02.png)", &a.SIGHT02),
    Image(R"(data\Image\sys\SIGHT03.png)", &a.SIGHT03),
    Grid(R"(data\Image\sys\CrossHair_a.png)", &a.CrossHair[0], 10, 5, 2, 50, 50),
    Grid(R"(data\Image\sys\CrossHair_b.png)", &a.CrossHair[10], 10, 5, 2, 50, 50),
    Image(R"(data\Image\sys\Bullet.png)", &a.Bullet),
    Image(R"(data\Image\sys\ReloadingBar.png)", &a.ReloadingBar),
    Image(R"(data\Image\sys\ReloadingBar2.png)", &a.ReloadingBar2),
    Image(R"(data\Image\sys\ReloadingBar3.png)", &a.ReloadingBar3),
    Image(R"(data\Image\sys\ReloadingBar4.png)", &a.ReloadingBar4),
    Image(R"(data\Image\sys\Reloading.png)", &a.Reloading),
    Image(R"(data\Image\sys\Empty.png)", &a.Empty),
    Grid(R"(data\Image\sys\Particle_sec.png)", a.Particle_sec, 4, 1, 4, 42, 12),
    Grid(R"(data\Image\sys\MSens_HitButton.png)", a.MSens_HitButton, 2, 2, 1, 36, 70),
    Image(R"(data\Image\sys\MSens_HitBox.png)", &a.MSens_HitBox),
    Grid(R"(data\Image\sys\DNoise_Button.png)", a.DNoise_Button, 2, 2, 1, 204, 80),
    Image(R"(data\Image\bg\aa_aa_01.png)", &a.aa_aa_01),
    Image(R"(data\Image\bg\aa_bb_01.png)", &a.aa_bb_01),
    Numbered(R"(data\Image\bg\menu_)", a.menuBackground, 3),
    Image(R"(data\Image\bg\aa_aa_02.png)", &a.aa_aa_02),
    Image(R"(data\Image\bg\HelpScreen.png)", &a.HelpScreen),
    Image(R"(data\Image\bg\HelpScreen_s.png)", &a.HelpScreen_s),
    Image(R"(data\Image\bg\m_b_00.png)", &a.stageBackground[0]),
    Image(R"(data\Image\bg\m_b_01.png)", &a.stageBackground[1]),
    Image(R"(data\Image\bg\m_b_02.png)", &a.stageBackground[2]),
    Image(R"(data\Image\bg\m_b_03.png)", &a.stageBackground[3]),
    Image(R"(data\Image\bg\m_b_04.png)", &a.stageBackground[4]),
    Image(R"(data\Image\bg\m_b_05.png)", &a.stageBackground[5]),
    Image(R"(data\Image\bg\m_a_00.png)", &a.stageBackground[6]),
    Image(R"(data\Image\bg\gameover.png)", &a.gameover),
    Grid(R"(data\Image\sys\Button_Title.png)", a.Button_Title, 4, 1, 4, 325, 50),
    Grid(R"(data\Image\sys\Button_Title_Table.png)", a.Button_Title_Table, 4, 1, 4, 1280, 50),
    Image(R"(data\Image\sys\Button_Title_Hitbox.png)", &a.Button_Title_Hitbox),
    Grid(R"(data\Image\sys\button_Common.png)", a.button_Common, 4, 1, 4, 130, 56),
    Grid(R"(data\Image\sys\button_Common_Effect.png)", a.button_Common_Effect, 4, 1, 4, 140, 66),
    Image(R"(data\Image\sys\button_Common_Hitbox.png)", &a.button_Common_Hitbox),
    Image(R"(data\Image\sys\Vol_0.png)", &a.Vol_0),
    Image(R"(data\Image\sys\Vol_1.png)", &a.Vol_1),
    Image(R"(data\Image\sys\Vol_2.png)", &a.Vol_2),
    Image(R"(data\Image\sys\config_table.png)", &a.config_table),
    Image(R"(data\Image\sys\VELLOGO.png)", &a.VELLOGO),

    // Story, free-battle and record screens.
    Image(R"(data\Image\sys\record\record_overlay.png)", &a.recordOverlay),
    Numbered(R"(data\Image\sys\record\unlock_)", a.unlockImage, 10),
    Image(R"(data\Image\sys\story\chapter_overlay.png)", &a.chapterOverlay),
    Numbered(R"(data\Image\sys\story\chapter_tile_)", a.chapterTile, 6),
    Image(R"(data\Image\sys\story\chapter_marker.png)", &a.chapterMarker),
    Image(R"(data\Image\sys\story\mission_marker.png)", &a.missionMarker),
    Image(R"(data\Image\sys\story\banner_chapter.png)", &a.chapterBanner),
    Image(R"(data\Image\sys\story\banner_final.png)", &a.finalBanner),
    Numbered(R"(data\Image\sys\story\banner_done_)", a.chapterDoneBanner, 6),
    Image(R"(data\Image\sys\story\cleared.png)", &a.clearedMark),
    Image(R"(data\Image\sys\story\mission_hitbox.png)", &a.missionHitBox),
    Numbered(R"(data\Image\sys\story\mission_label_)", a.missionLabel, 3),
    Numbered(R"(data\Image\bg\story\briefing_)", a.briefingImage, 37),
    Numbered(R"(data\Image\bg\story\chapter_)", a.chapterPicture, 6),
    Image(R"(data\Image\sys\setup\level_hitbox.png)", &a.levelHitBox),
    Image(R"(data\Image\sys\setup\level_marker.png)", &a.levelMarker),
    Image(R"(data\Image\sys\setup\level_overlay.png)", &a.levelOverlay),
    Image(R"(data\Image\sys\setup\stage_overlay.png)", &a.stageOverlay),
    Numbered(R"(data\Image\sys\setup\stage_tile_)", a.stageTile, 6),
    Image(R"(data\Image\sys\setup\stage_marker.png)", &a.stageMarker),
    Numbered(R"(data\Image\sys\setup\stage_preview_)", a.stagePreview, 6),
    Image(R"(data\Image\sys\setup\loadout_overlay.png)", &a.loadoutOverlay),
    Image(R"(data\Image\sys\setup\loadout_marker.png)", &a.loadoutMarker),
    Numbered(R"(data\Image\sys\setup\loadout_tile_)", a.loadoutTile, 12),

    Image(R"(data\Image\sys\chaselect\ChaCutin_00.png)", &a.portrait[0]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_01.png)", &a.portrait[1]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_02.png)", &a.portrait[2]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_03.png)", &a.portrait[3]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_04.png)", &a.portrait[4]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_05.png)", &a.portrait[5]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_06.png)", &a.portrait[6]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_07.png)", &a.portrait[7]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_08.png)", &a.portrait[8]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_09.png)", &a.portrait[9]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_10.png)", &a.portrait[10]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_11.png)", &a.portrait[11]),
    Image(R"(data\Image\sys\chaselect\ChaCutin_07b.png)", &a.portraitSlide),
    Numbered(R"(data\Image\sys\setup\name_plate_)", a.namePlate, 12),
    Image(R"(data\Image\sys\shot\Case_A.png)", &a.Case_A),
    Image(R"(data\Image\sys\shot\Case_B.png)", &a.Case_B),
    Image(R"(data\Image\ch\player\a_00.png)", &a.playerImage[0]),
    Image(R"(data\Image\ch\player\a_01.png)", &a.playerImage[1]),
    Image(R"(data\Image\ch\player\a_02.png)", &a.playerImage[2]),
    Image(R"(data\Image\ch\player\a_03.png)", &a.playerImage[3]),
    Image(R"(data\Image\ch\player\a_04.png)", &a.playerImage[4]),
    Image(R"(data\Image\ch\player\a_05.png)", &a.playerImage[5]),
    Image(R"(data\Image\ch\player\a_06.png)", &a.playerImage[6]),
    Image(R"(data\Image\ch\player\a_07.png)", &a.playerImage[7]),
    Image(R"(data\Image\ch\player\a_08.png)", &a.playerImage[8]),
    Image(R"(data\Image\ch\player\a_09.png)", &a.playerImage[9]),
    Image(R"(data\Image\ch\player\a_10.png)", &a.playerImage[10]),
    Image(R"(data\Image\ch\player\a_11.png)", &a.playerImage[11]),

    Image(R"(data\Image\sys\shot\00_9mm.png)", &a.shotImage[0]),
    Image(R"(data\Image\sys\shot\01_556.png)", &a.shotImage[1]),
    Image(R"(data\Image\sys\shot\02_762.png)", &a.shotImage[2]),
    Image(R"(data\Image\sys\shot\03_50c.png)", &a.shotImage[3]),
    Image(R"(data\Image\sys\shot\04_buck.png)", &a.shotImage[4]),
    Image(R"(data\Image\sys\shot\05_knife.png)", &a.shotImage[5]),
    Image(R"(data\Image\sys\shot\06_heat.png)", &a.shotImage[6]),
    Image(R"(data\Image\sys\shot\07_mm.png)", &a.shotImage[7]),
    Image(R"(data\Image\sys\shot\08_40mm.png)", &a.shotImage[8]),
    Grid(R"(data\Image\sys\shot\Muzzleflash.png)", a.Muzzleflash, 15, 3, 5, 50, 100),
    Grid(R"(data\Image\sys\expl_160x160.png)", a.expl_160x160, 30, 5, 6, 160, 160),
    Image(R"(data\Image\sys\expl_eff.png)", &a.expl_eff),
    Grid(R"(data\Image\sys\Ene_HitEff.png)", a.Ene_HitEff, 5, 5, 1, 80, 80),
    Image(R"(data\Image\sys\BlackScreen_noise.png)", &a.BlackScreen_noise),
    Image(R"(data\Image\sys\BlackScreen.png)", &a.BlackScreen),
    Image(R"(data\Image\sys\GrHBloodStain.png)", &a.GrHBloodStain),
    Image(R"(data\Image\sys\gameT.png)", &a.gameT),
    Image(R"(data\Image\sys\DamEff.png)", &a.DamEff),
    Image(R"(data\Image\sys\DamEff_b.png)", &a.DamEff_b),
    Grid(R"(data\Image\sys\LockonTag.png)", a.LockonTag, 20, 5, 4, 64, 64),

    Image(R"(data\Image\sys\attack\00_bite1.png)", &a.attackImage[0]),
    Image(R"(data\Image\sys\attack\01_bite2.png)", &a.attackImage[1]),
    Image(R"(data\Image\sys\attack\02_bow1.png)", &a.attackImage[2]),
    Image(R"(data\Image\sys\attack\03_bow2.png)", &a.attackImage[3]),
    Image(R"(data\Image\sys\attack\04_gas.png)", &a.attackImage[4]),
    Image(R"(data\Image\sys\attack\05_needle.png)", &a.attackImage[5]),
    Image(R"(data\Image\sys\attack\06_rocket.png)", &a.attackImage[6]),
    Image(R"(data\Image\sys\attack\07_smash1.png)", &a.attackImage[7]),
    Image(R"(data\Image\sys\attack\08_smash2.png)", &a.attackImage[8]),
    Image(R"(data\Image\sys\attack\09_smash3.png)", &a.attackImage[9]),
    Image(R"(data\Image\sys\attack\10_smash4.png)", &a.attackImage[10]),
    Image(R"(data\Image\sys\attack\11_null.png)", &a.attackImage[11]),

    // Stage enemy kinds, one file per row so that every row has a handle of its own.
    Image(R"(data\Image\ch\enemy\stage\e_00.png)", &enemyTypes[0].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_01.png)", &enemyTypes[1].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_02.png)", &enemyTypes[2].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_03.png)", &enemyTypes[3].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_04.png)", &enemyTypes[4].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_05.png)", &enemyTypes[5].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_06.png)", &enemyTypes[6].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_07.png)", &enemyTypes[7].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_08.png)", &enemyTypes[8].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_09.png)", &enemyTypes[9].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_10.png)", &enemyTypes[10].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_11.png)", &enemyTypes[11].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_12.png)", &enemyTypes[12].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_13.png)", &enemyTypes[13].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_14.png)", &enemyTypes[14].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_15.png)", &enemyTypes[15].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_16.png)", &enemyTypes[16].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_17.png)", &enemyTypes[17].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_18.png)", &enemyTypes[18].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_19.png)", &enemyTypes[19].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_20.png)", &enemyTypes[20].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_21.png)", &enemyTypes[21].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_22.png)", &enemyTypes[22].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_23.png)", &enemyTypes[23].imageHandle),
    Image(R"(data\Image\ch\enemy\stage\e_24.png)", &enemyTypes[24].imageHandle),
    Image(R"(data\Image\ch\enemy\e_20.png)", &enemyTypes[25].imageHandle),
    Image(R"(data\Image\ch\enemy\e_21.png)", &enemyTypes[26].imageHandle),
    Image(R"(data\Image\ch\enemy\e_22.png)", &enemyTypes[27].imageHandle),
    Image(R"(data\Image\ch\enemy\e_23.png)", &enemyTypes[28].imageHandle),

    Image(R"(data\Image\sys\EnemyHpBar.png)", &a.EnemyHpBar),
    Image(R"(data\Image\sys\CompleteCut.png)", &a.CompleteCut),
    Image(R"(data\Image\sys\Timeup.png)", &a.Timeup),
    Image(R"(data\Image\sys\StartCut.png)", &a.StartCut),
    Image(R"(data\Image\bg\ClearBoard.png)", &a.ClearBoard),
    Image(R"(data\Image\sys\RankSS.png)", &a.rankImage[0]),
    Image(R"(data\Image\sys\RankS.png)", &a.rankImage[1]),
    Image(R"(data\Image\sys\RankA.png)", &a.rankImage[2]),
    Image(R"(data\Image\sys\RankB.png)", &a.rankImage[3]),
    Image(R"(data\Image\sys\RankC.png)", &a.rankImage[4]),
    Image(R"(data\Image\sys\RankN.png)", &a.rankImage[5]),
    Image(R"(data\Image\sys\ComboTable.png)", &a.ComboTable),
    Image(R"(data\Image\sys\Thumb_Equip.png)", &a.Thumb_Equip),
    Grid(R"(data\Image\sys\cutin\cutin_table.png)", a.cutin_table, 4, 1, 4, 1200, 300),
    Grid(R"(data\Image\sys\cutin\cutin_txt.png)", a.cutin_txt, 4, 1, 4, 1200, 300),
    Image(R"(data\Image\sys\eff_item.png)", &a.eff_item),
    Image(R"(data\Image\sys\item_ar.png)", &a.item_ar),
    Image(R"(data\Image\sys\item_hg.png)", &a.item_hg),
    Image(R"(data\Image\sys\item_mag.png)", &a.item_mag),
    Image(R"(data\Image\sys\item_sg.png)", &a.item_sg),
    Image(R"(data\Image\sys\item_sr.png)", &a.item_sr),
    Grid(R"(data\Image\sys\item_drop.png)", a.item_drop, 3, 3, 1, 16, 16),
    Grid(R"(data\Image\sys\Guns.png)", a.Guns, 24, 10, 3, 50, 50),

    Digits(R"(data\Image\sys\Number_32x56.png)", a.Number_32x56, 32, 56),
    Digits(R"(data\Image\sys\Number_27x47.png)", a.Number_27x47, 27, 47),
    Digits(R"(data\Image\sys\Number_15x29.png)", a.Number_15x29, 15, 29),
    Digits(R"(data\Image\sys\Number_11x17.png)", a.Number_11x17, 11, 17),
    Digits(R"(data\Image\sys\Number_20x42_0.png)", a.Number_20x42_0, 20, 42),
    Digits(R"(data\Image\sys\Number_20x42_1.png)", a.Number_20x42_1, 20, 42),
    Digits(R"(data\Image\sys\Number_20x42_2.png)", a.Number_20x42_2, 20, 42),
    Digits(R"(data\Image\sys\Number_20x42_3.png)", a.Number_20x42_3, 20, 42),
    Digits(R"(data\Image\sys\Number_26x48.png)", a.Number_26x48, 26, 48),
    Digits(R"(data\Image\sys\Number_26x48_Sel.png)", a.Number_26x48_Sel, 26, 48),
    Digits(R"(data\Image\sys\Number_50x150.png)", a.Number_50x150, 50, 150),
    Digits(R"(data\Image\sys\Number_10x16.png)", a.Number_10x16, 10, 16),

    Image(R"(data\Image\sys\TimeCrack.png)", &a.TimeCrack),
    Image(R"(data\Image\sys\Gauge_Health_a.png)", &a.Gauge_Health_a),
    Image(R"(data\Image\sys\Gauge_Skill_a.png)", &a.Gauge_Skill_a),
    Image(R"(data\Image\sys\Gauge_Skill_b.png)", &a.Gauge_Skill_b),
    Grid(R"(data\Image\sys\SkillBar1.png)", a.SkillBar1, 4, 4, 1, 20, 148),
    Grid(R"(data\Image\sys\SkillBar2.png)", a.SkillBar2, 4, 4, 1, 20, 148),
    Image(R"(data\Image\sys\Blur_o.png)", &a.skillTint[1]),
    Image(R"(data\Image\sys\Blur_b.png)", &a.skillTint[2]),
    Image(R"(data\Image\sys\Blur_g.png)", &a.skillTint[3]),
    Image(R"(data\Image\sys\Blur_r.png)", &a.skillTint[4]),
};

// Tracks 0 to 10, where the index equals the number in the file name from bgm01.ogg on, and index
// 0 is taken by null.ogg. That row keeps the numbering aligned: track 3 is bgm03.ogg without an
// offset. The paths are raw strings because of their backslashes; in an ordinary literal the \b of
// \bgm would turn into a backspace and the \n of \null into a line break.
const SoundManifestEntry kMusic[] = {
    {R"(data\sound\bgm\null.ogg)", &a.musicTrack[0]},
    {R"(data\sound\bgm\bgm01.ogg)", &a.musicTrack[1]},
    {R"(data\sound\bgm\bgm02.ogg)", &a.musicTrack[2]},
    {R"(data\sound\bgm\bgm03.ogg)", &a.musicTrack[3]},
    {R"(data\sound\bgm\bgm04.ogg)", &a.musicTrack[4]},
    {R"(data\sound\bgm\bgm05.ogg)", &a.musicTrack[5]},
    {R"(data\sound\bgm\bgm06.ogg)", &a.musicTrack[6]},
    {R"(data\sound\bgm\bgm07.ogg)", &a.musicTrack[7]},
    {R"(data\sound\bgm\bgm08.ogg)", &a.musicTrack[8]},
    {R"(data\sound\bgm\bgm09.ogg)", &a.musicTrack[9]},
    {R"(data\sound\bgm\bgm10.ogg)", &a.musicTrack[10]},
};

// The index in each row is the effect's number, and it is not the row's position: the eleventh row
// already fills effect 11, as no row fills 10. The numbers also skip 12, 16 to 32, 49, 51 to 69
// and 92 to 99, and the loader leaves those elements as they were. Gunshot files 00 to 21 sit at
// 70 plus their number, so 13.ogg is effect 83, while xpl.ogg from the same folder stands apart at
// 100. Rows can be moved freely, but changing an index changes which sound is heard wherever that
// number is played.
const SoundManifestEntry kEffects[] = {
    {R"(data\sound\se\ene\bow0.ogg)", &a.soundEffect[0]},
    {R"(data\sound\se\mem\hit.ogg)", &a.soundEffect[1]},
    {R"(data\sound\se\mem\go.ogg)", &a.soundEffect[2]},
    {R"(data\sound\se\mem\back.ogg)", &a.soundEffect[3]},
    {R"(data\sound\se\mem\glass.ogg)", &a.soundEffect[4]},
    {R"(data\sound\se\pc\reload.ogg)", &a.soundEffect[5]},
    {R"(data\sound\se\pc\dam.ogg)", &a.soundEffect[6]},
    {R"(data\sound\se\pc\equip.ogg)", &a.soundEffect[7]},
    {R"(data\sound\se\pc\enpty.ogg)", &a.soundEffect[8]},
    {R"(data\sound\se\pc\heartbeat.ogg)", &a.soundEffect[9]},
    {R"(data\sound\se\mem\LShit.ogg)", &a.soundEffect[11]},
    {R"(data\sound\se\pc\Get_A.ogg)", &a.soundEffect[13]},
    {R"(data\sound\se\pc\Get_S.ogg)", &a.soundEffect[14]},
    {R"(data\sound\se\pc\Get_H.ogg)", &a.soundEffect[15]},
    {R"(data\sound\se\ene\bite.ogg)", &a.soundEffect[33]},
    {R"(data\sound\se\ene\bow.ogg)", &a.soundEffect[34]},
    {R"(data\sound\se\ene\gass.ogg)", &a.soundEffect[35]},
    {R"(data\sound\se\ene\bow2.ogg)", &a.soundEffect[36]},
    {R"(data\sound\se\ene\swing.ogg)", &a.soundEffect[37]},
    {R"(data\sound\se\ene\wet.ogg)", &a.soundEffect[38]},
    {R"(data\sound\se\ene\wip.ogg)", &a.soundEffect[39]},
    {R"(data\sound\se\ene\rocket.ogg)", &a.soundEffect[40]},
    {R"(data\sound\se\ene\hitat.ogg)", &a.soundEffect[41]},
    {R"(data\sound\se\ene\wip2.ogg)", &a.soundEffect[42]},
    {R"(data\sound\se\ene\wip3.ogg)", &a.soundEffect[43]},
    {R"(data\sound\se\ene\needle.ogg)", &a.soundEffect[44]},
    {R"(data\sound\se\ene\swing2.ogg)", &a.soundEffect[45]},
    {R"(data\sound\se\ene\hil.ogg)", &a.soundEffect[46]},
    {R"(data\sound\se\ene\hil2.ogg)", &a.soundEffect[47]},
    {R"(data\sound\se\ene\saw.ogg)", &a.soundEffect[48]},
    {R"(data\sound\se\mem\reglass.ogg)", &a.soundEffect[50]},
    {R"(data\sound\se\pc\gunshot\00.ogg)", &a.soundEffect[70]},
    {R"(data\sound\se\pc\gunshot\01.ogg)", &a.soundEffect[71]},
    {R"(data\sound\se\pc\gunshot\02.ogg)", &a.soundEffect[72]},
    {R"(data\sound\se\pc\gunshot\03.ogg)", &a.soundEffect[73]},
    {R"(data\sound\se\pc\gunshot\04.ogg)", &a.soundEffect[74]},
    {R"(data\sound\se\pc\gunshot\05.ogg)", &a.soundEffect[75]},
    {R"(data\sound\se\pc\gunshot\06.ogg)", &a.soundEffect[76]},
    {R"(data\sound\se\pc\gunshot\07.ogg)", &a.soundEffect[77]},
    {R"(data\sound\se\pc\gunshot\08.ogg)", &a.soundEffect[78]},
    {R"(data\sound\se\pc\gunshot\09.ogg)", &a.soundEffect[79]},
    {R"(data\sound\se\pc\gunshot\10.ogg)", &a.soundEffect[80]},
    {R"(data\sound\se\pc\gunshot\11.ogg)", &a.soundEffect[81]},
    {R"(data\sound\se\pc\gunshot\12.ogg)", &a.soundEffect[82]},
    {R"(data\sound\se\pc\gunshot\13.ogg)", &a.soundEffect[83]},
    {R"(data\sound\se\pc\gunshot\14.ogg)", &a.soundEffect[84]},
    {R"(data\sound\se\pc\gunshot\15.ogg)", &a.soundEffect[85]},
    {R"(data\sound\se\pc\gunshot\16.ogg)", &a.soundEffect[86]},
    {R"(data\sound\se\pc\gunshot\17.ogg)", &a.soundEffect[87]},
    {R"(data\sound\se\pc\gunshot\18.ogg)", &a.soundEffect[88]},
    {R"(data\sound\se\pc\gunshot\19.ogg)", &a.soundEffect[89]},
    {R"(data\sound\se\pc\gunshot\20.ogg)", &a.soundEffect[90]},
    {R"(data\sound\se\pc\gunshot\21.ogg)", &a.soundEffect[91]},
    {R"(data\sound\se\pc\gunshot\xpl.ogg)", &a.soundEffect[100]},
};

}  // namespace

// The span takes its length from the array, so an added row is loaded without a count to update.
// It only points at the table, which lives as long as the program, so callers may keep it.
std::span<const ImageManifestEntry> ImageManifest() { return kImages; }
// Kept apart from the effects because the loader picks the load mode for each table: whatever is
// listed here is held compressed in memory.
std::span<const SoundManifestEntry> MusicManifest() { return kMusic; }
// Rows of this table are loaded in the decoded mode, so moving a long piece from the music table
// to this one would also change how it is held in memory.
std::span<const SoundManifestEntry> EffectManifest() { return kEffects; }
