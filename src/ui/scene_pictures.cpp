/*
 * Gathers image handles into one flat list per screen or battle and hands each list to
 * PrepareImages in a single call. The two public functions choose the groups, and the helpers
 * append single handles and whole tables to the caller's vector. Handles are copied from the asset
 * table at the time of the call, so the table must be filled before then. Nothing ties these lists
 * to the drawing code: a picture newly drawn on one of these screens has to be added here by hand.
 */
#include "ui/scene_pictures.h"

#include <iterator>
#include <span>
#include <vector>

#include "core/app_state.h"
#include "core/assets.h"
#include "enemy/enemy_types.h"
#include "platform/platform.h"
#include "ui/render_steps.h"
#include "ui/session_home.h"

namespace {

// Taking a span lets handle tables of different lengths be appended without passing a count.
void Add(std::vector<int>& images, std::span<const int> handles) {
    images.insert(images.end(), handles.begin(), handles.end());
}

// What every battle draws, whatever its stage and loadout.
void AddCommonBattlePictures(std::vector<int>& images) {
    const AssetTable& a = assets;
    // DeathScreenPicture is asked when the list is built, so just the one death picture that fits
    // the current homeScene goes in. If homeScene changed later, the list would hold the wrong
    // one.
    for (const int image : {a.Black,
                            a.EnemyHpBar,
                            a.Reloading,
                            a.ReloadingBar,
                            a.ReloadingBar2,
                            a.ReloadingBar3,
                            a.ReloadingBar4,
                            a.Empty,
                            a.Bullet,
                            a.SIGHT03,
                            a.Cursor00,
                            a.Cursor01,
                            a.expl_eff,
                            a.eff_item,
                            a.item_ar,
                            a.item_hg,
                            a.item_mag,
                            a.item_sg,
                            a.item_sr,
                            a.gameT,
                            a.TimeCrack,
                            a.Timeup,
                            a.StartCut,
                            a.CompleteCut,
                            a.ClearBoard,
                            a.ComboTable,
                            a.Thumb_Equip,
                            a.Case_A,
                            a.Case_B,
                            a.GrHBloodStain,
                            a.DamEff_b,
                            a.BlackScreen,
                            a.BlackScreen_noise,
                            a.Gauge_Health_a,
                            a.Gauge_Skill_a,
                            a.Gauge_Skill_b,
                            DeathScreenPicture(),
                            a.pause,
                            a.HelpScreen_s,
                            a.table,
                            a.button00,
                            a.button01,
                            a.pop_01}) {
        images.push_back(image);
    }
    Add(images, a.shotImage), Add(images, a.Muzzleflash), Add(images, a.expl_160x160), Add(images, a.Ene_HitEff);
    Add(images, a.LockonTag), Add(images, a.attackImage), Add(images, a.rankImage), Add(images, a.cutin_table);
    Add(images, a.cutin_txt), Add(images, a.item_drop), Add(images, a.Guns), Add(images, a.CrossHair);
    Add(images, a.Particle_sec), Add(images, a.SkillBar1), Add(images, a.SkillBar2), Add(images, a.skillTint);
    Add(images, a.Number_32x56), Add(images, a.Number_27x47), Add(images, a.Number_15x29), Add(images, a.Number_11x17);
    Add(images, a.Number_20x42_0), Add(images, a.Number_20x42_1), Add(images, a.Number_20x42_2);
    Add(images, a.Number_20x42_3), Add(images, a.Number_26x48), Add(images, a.Number_10x16);
    // The enemy pictures come from the type table rather than the asset table, so a new enemy type
    // is picked up without a change here.
    for (const EnemyType& type : enemyTypes) images.push_back(type.imageHandle);
}

// Shared by the title and the free-battle setup, and added after their own pictures.
void AddMenuPictures(std::vector<int>& images) {
    const AssetTable& a = assets;
    for (const int image : {a.SIGHT02, a.Black, a.button_Common_Hitbox}) images.push_back(image);
    Add(images, a.button_Common), Add(images, a.button_Common_Effect);
}

// The free-battle setup, all three steps: the later steps' pictures are never
// drawn until they come, so they must not be left to the budget's mercy.
void AddSetupPictures(std::vector<int>& images) {
    const AssetTable& a = assets;
    for (const int image : {a.stageOverlay, a.stageMarker, a.loadoutOverlay, a.loadoutMarker, a.levelOverlay,
                            a.levelMarker, a.levelHitBox}) {
        images.push_back(image);
    }
    // The portrait table goes in whole because the loadout is still to be chosen here; a battle
    // adds just the one it needs.
    Add(images, a.menuBackground), Add(images, a.stageTile), Add(images, a.stagePreview), Add(images, a.loadoutTile);
    Add(images, a.portrait), Add(images, a.namePlate), Add(images, a.Number_26x48_Sel), Add(images, a.rankImage);
}

void AddTitlePictures(std::vector<int>& images) {
    const AssetTable& a = assets;
    for (const int image : {a.VELLOGO, a.aa_aa_01, a.aa_aa_02, a.Button_Title_Hitbox}) images.push_back(image);
    Add(images, a.Button_Title), Add(images, a.Button_Title_Table);
}

}  // namespace

void PrepareScenePictures(int scene) {
    std::vector<int> images;
    if (scene == SCENE_TITLE) AddTitlePictures(images);
    if (scene == SCENE_BATTLE_SETUP) AddSetupPictures(images);
    // An empty list means the scene is neither the title nor the setup. The test has to come
    // before AddMenuPictures, which would fill the list for every scene.
    if (images.empty()) return;
    AddMenuPictures(images);
    PrepareImages(images.data(), static_cast<int>(images.size()));
}

void PrepareBattlePictures(int stage, int loadout) {
    // A stage outside the table puts -1 in the list instead of reading past the array.
    std::vector<int> images = {FrameAt(assets.stageBackground, stage)};
    // With loadout -1 the player and portrait are left out, so a second call is needed once the
    // loadout is known.
    if (loadout >= 0) {
        images.push_back(FrameAt(assets.playerImage, loadout));
        images.push_back(FrameAt(assets.portrait, loadout));
        // Added for every known loadout, though the cut-in draws it for loadout 7 alone.
        images.push_back(assets.portraitSlide);
    }
    AddCommonBattlePictures(images);
    // The pointer leads into a local vector, so the list must be complete before this call and is
    // gone once the function returns.
    PrepareImages(images.data(), static_cast<int>(images.size()));
}
