// Every image the game loads is in the data archive at its path, with the
// pixel size its grid, frame size or use on screen implies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/image_pixels.h"
#include "shell/asset_manifest.h"

namespace {

struct ImageSize {
    int width, height;
};

struct ExpectedImage {
    std::string path;
    ImageSize size;
};

// Grids are columns x frame width by rows x frame height; full-screen images
// are 1280 x 720; the noise overlay covers any scroll and jitter; bars drawn
// one copy per pixel column or row are one pixel across.
const ExpectedImage kImages[] = {
    {"data\\Image\\bg\\ClearBoard.png", {1280, 720}},
    {"data\\Image\\bg\\HelpScreen.png", {1280, 720}},
    {"data\\Image\\bg\\HelpScreen_s.png", {520, 290}},
    {"data\\Image\\bg\\Logo01.png", {1280, 720}},
    {"data\\Image\\bg\\Logo02.png", {1280, 720}},
    {"data\\Image\\bg\\Logo03.png", {1280, 720}},
    {"data\\Image\\bg\\aa_aa_01.png", {1280, 720}},
    {"data\\Image\\bg\\aa_aa_02.png", {1280, 720}},
    {"data\\Image\\bg\\aa_bb_01.png", {1280, 720}},
    {"data\\Image\\bg\\gameover.png", {1280, 720}},
    {"data\\Image\\bg\\gameover_records.png", {1280, 720}},
    {"data\\Image\\bg\\gameover_setup.png", {1280, 720}},
    {"data\\Image\\bg\\gameover_story.png", {1280, 720}},
    {"data\\Image\\bg\\m_a_00.png", {1280, 720}},
    {"data\\Image\\ch\\enemy\\e_20.png", {48, 48}},
    {"data\\Image\\ch\\enemy\\e_21.png", {48, 48}},
    {"data\\Image\\ch\\enemy\\e_22.png", {52, 52}},
    {"data\\Image\\ch\\enemy\\e_23.png", {64, 64}},
    {"data\\Image\\ch\\player\\a_08.png", {56, 56}},
    {"data\\Image\\null.png", {48, 48}},
    {"data\\Image\\sys\\Black.png", {1280, 720}},
    {"data\\Image\\sys\\BlackScreen.png", {1280, 720}},
    {"data\\Image\\sys\\BlackScreen_noise.png", {1330, 1440}},
    {"data\\Image\\sys\\Blur_b.png", {1280, 720}},
    {"data\\Image\\sys\\Blur_g.png", {1280, 720}},
    {"data\\Image\\sys\\Blur_o.png", {1280, 720}},
    {"data\\Image\\sys\\Blur_r.png", {1280, 720}},
    {"data\\Image\\sys\\Bullet.png", {2, 1}},
    {"data\\Image\\sys\\Button_Title.png", {1 * 325, 4 * 50}},
    {"data\\Image\\sys\\Button_Title_Hitbox.png", {270, 48}},
    {"data\\Image\\sys\\Button_Title_Table.png", {1 * 1280, 4 * 50}},
    {"data\\Image\\sys\\ComboTable.png", {150, 46}},
    {"data\\Image\\sys\\CompleteCut.png", {1280, 720}},
    {"data\\Image\\sys\\CrossHair_a.png", {5 * 50, 2 * 50}},
    {"data\\Image\\sys\\CrossHair_b.png", {5 * 50, 2 * 50}},
    {"data\\Image\\sys\\Cursor00.png", {32, 32}},
    {"data\\Image\\sys\\Cursor01.png", {32, 32}},
    {"data\\Image\\sys\\DNoise_Button.png", {2 * 204, 1 * 80}},
    {"data\\Image\\sys\\DamEff.png", {1280, 720}},
    {"data\\Image\\sys\\DamEff_b.png", {1280, 720}},
    {"data\\Image\\sys\\Empty.png", {112, 22}},
    {"data\\Image\\sys\\Ene_HitEff.png", {5 * 80, 1 * 80}},
    {"data\\Image\\sys\\EnemyHpBar.png", {1, 4}},
    {"data\\Image\\sys\\Gauge_Health_a.png", {27, 600}},
    {"data\\Image\\sys\\Gauge_Skill_a.png", {27, 600}},
    {"data\\Image\\sys\\Gauge_Skill_b.png", {27, 600}},
    {"data\\Image\\sys\\GrHBloodStain.png", {64, 64}},
    {"data\\Image\\sys\\Guns.png", {10 * 50, 3 * 50}},
    {"data\\Image\\sys\\LockonTag.png", {5 * 64, 4 * 64}},
    {"data\\Image\\sys\\MSens_HitBox.png", {36, 70}},
    {"data\\Image\\sys\\MSens_HitButton.png", {2 * 36, 1 * 70}},
    {"data\\Image\\sys\\Number_10x16.png", {10 * 10, 16}},
    {"data\\Image\\sys\\Number_11x17.png", {10 * 11, 17}},
    {"data\\Image\\sys\\Number_15x29.png", {10 * 15, 29}},
    {"data\\Image\\sys\\Number_20x42_0.png", {10 * 20, 42}},
    {"data\\Image\\sys\\Number_20x42_1.png", {10 * 20, 42}},
    {"data\\Image\\sys\\Number_20x42_2.png", {10 * 20, 42}},
    {"data\\Image\\sys\\Number_20x42_3.png", {10 * 20, 42}},
    {"data\\Image\\sys\\Number_26x48.png", {10 * 26, 48}},
    {"data\\Image\\sys\\Number_26x48_Sel.png", {10 * 26, 48}},
    {"data\\Image\\sys\\Number_27x47.png", {10 * 27, 47}},
    {"data\\Image\\sys\\Number_32x56.png", {10 * 32, 56}},
    {"data\\Image\\sys\\Number_50x150.png", {10 * 50, 150}},
    {"data\\Image\\sys\\Particle_sec.png", {1 * 42, 4 * 12}},
    {"data\\Image\\sys\\RankA.png", {240, 240}},
    {"data\\Image\\sys\\RankB.png", {240, 240}},
    {"data\\Image\\sys\\RankC.png", {240, 240}},
    {"data\\Image\\sys\\RankN.png", {240, 240}},
    {"data\\Image\\sys\\RankS.png", {240, 240}},
    {"data\\Image\\sys\\RankSS.png", {240, 240}},
    {"data\\Image\\sys\\Reloading.png", {68, 20}},
    {"data\\Image\\sys\\ReloadingBar.png", {4, 1}},
    {"data\\Image\\sys\\ReloadingBar2.png", {3, 1}},
    {"data\\Image\\sys\\ReloadingBar3.png", {3, 1}},
    {"data\\Image\\sys\\ReloadingBar4.png", {4, 1}},
    {"data\\Image\\sys\\SIGHT01.png", {48, 48}},
    {"data\\Image\\sys\\SIGHT02.png", {40, 40}},
    {"data\\Image\\sys\\SIGHT03.png", {32, 32}},
    {"data\\Image\\sys\\SkillBar1.png", {4 * 20, 1 * 148}},
    {"data\\Image\\sys\\SkillBar2.png", {4 * 20, 1 * 148}},
    {"data\\Image\\sys\\StartCut.png", {1280, 720}},
    {"data\\Image\\sys\\Thumb_Equip.png", {268, 56}},
    {"data\\Image\\sys\\TimeCrack.png", {158, 60}},
    {"data\\Image\\sys\\Timeup.png", {1280, 720}},
    {"data\\Image\\sys\\VELLOGO.png", {256, 256}},
    {"data\\Image\\sys\\Vol_0.png", {30, 44}},
    {"data\\Image\\sys\\Vol_1.png", {30, 44}},
    {"data\\Image\\sys\\Vol_2.png", {30, 44}},
    {"data\\Image\\sys\\attack\\00_bite1.png", {32, 32}},
    {"data\\Image\\sys\\attack\\01_bite2.png", {36, 36}},
    {"data\\Image\\sys\\attack\\02_bow1.png", {12, 36}},
    {"data\\Image\\sys\\attack\\03_bow2.png", {14, 40}},
    {"data\\Image\\sys\\attack\\04_gas.png", {48, 48}},
    {"data\\Image\\sys\\attack\\05_needle.png", {124, 124}},
    {"data\\Image\\sys\\attack\\06_rocket.png", {16, 40}},
    {"data\\Image\\sys\\attack\\07_smash1.png", {110, 110}},
    {"data\\Image\\sys\\attack\\08_smash2.png", {40, 40}},
    {"data\\Image\\sys\\attack\\09_smash3.png", {96, 96}},
    {"data\\Image\\sys\\attack\\10_smash4.png", {72, 72}},
    {"data\\Image\\sys\\attack\\11_null.png", {32, 32}},
    {"data\\Image\\sys\\button_Common.png", {1 * 130, 4 * 56}},
    {"data\\Image\\sys\\button_Common_Effect.png", {1 * 140, 4 * 66}},
    {"data\\Image\\sys\\button_Common_Hitbox.png", {130, 56}},
    {"data\\Image\\sys\\chaselect\\ChaCutin_07b.png", {400, 560}},
    {"data\\Image\\sys\\chaselect\\ChaCutin_08.png", {400, 560}},
    {"data\\Image\\sys\\config_table.png", {1280, 720}},
    {"data\\Image\\sys\\cutin\\cutin_table.png", {1 * 1200, 4 * 300}},
    {"data\\Image\\sys\\cutin\\cutin_txt.png", {1 * 1200, 4 * 300}},
    {"data\\Image\\sys\\eff_item.png", {48, 48}},
    {"data\\Image\\sys\\esc\\button00.png", {200, 32}},
    {"data\\Image\\sys\\esc\\button01.png", {200, 32}},
    {"data\\Image\\sys\\esc\\pause.png", {480, 120}},
    {"data\\Image\\sys\\esc\\table.png", {246, 720}},
    {"data\\Image\\sys\\expl_160x160.png", {5 * 160, 6 * 160}},
    {"data\\Image\\sys\\expl_eff.png", {120, 120}},
    {"data\\Image\\sys\\gameT.png", {1280, 720}},
    {"data\\Image\\sys\\item_ar.png", {20, 48}},
    {"data\\Image\\sys\\item_drop.png", {3 * 16, 1 * 16}},
    {"data\\Image\\sys\\item_hg.png", {20, 48}},
    {"data\\Image\\sys\\item_mag.png", {20, 48}},
    {"data\\Image\\sys\\item_sg.png", {20, 48}},
    {"data\\Image\\sys\\item_sr.png", {20, 48}},
    {"data\\Image\\sys\\pop\\check.png", {12, 12}},
    {"data\\Image\\sys\\pop\\pop_00.png", {212, 202}},
    {"data\\Image\\sys\\pop\\pop_01.png", {256, 128}},
    {"data\\Image\\sys\\shot\\00_9mm.png", {16, 16}},
    {"data\\Image\\sys\\shot\\01_556.png", {16, 16}},
    {"data\\Image\\sys\\shot\\02_762.png", {16, 16}},
    {"data\\Image\\sys\\shot\\03_50c.png", {16, 16}},
    {"data\\Image\\sys\\shot\\04_buck.png", {16, 16}},
    {"data\\Image\\sys\\shot\\05_knife.png", {16, 16}},
    {"data\\Image\\sys\\shot\\06_heat.png", {16, 16}},
    {"data\\Image\\sys\\shot\\07_mm.png", {16, 16}},
    {"data\\Image\\sys\\shot\\08_40mm.png", {16, 16}},
    {"data\\Image\\sys\\shot\\Case_A.png", {4, 10}},
    {"data\\Image\\sys\\shot\\Case_B.png", {6, 12}},
    {"data\\Image\\sys\\shot\\Muzzleflash.png", {3 * 50, 5 * 100}},
    {"data\\LoadScreen\\LS_BackGround.png", {1280, 720}},
    {"data\\LoadScreen\\LS_Bar.png", {1, 10}},
    {"data\\LoadScreen\\LS_Number_32x56.png", {10 * 32, 56}},
    {"data\\LoadScreen\\LS_connecter.png", {1 * 420, 2 * 50}},
    // Story, free-battle and record screens: overlays are full screen; tiles,
    // rows and items have the sizes of their hit boxes; markers frame them.
    {"data\\Image\\sys\\record\\record_overlay.png", {1280, 720}},
    {"data\\Image\\sys\\story\\chapter_overlay.png", {1280, 720}},
    {"data\\Image\\sys\\story\\chapter_marker.png", {165 + 20, 190 + 20}},
    {"data\\Image\\sys\\story\\mission_marker.png", {620 + 10, 64 + 10}},
    {"data\\Image\\sys\\story\\mission_hitbox.png", {620, 64}},
    {"data\\Image\\sys\\story\\banner_chapter.png", {1280, 160}},
    {"data\\Image\\sys\\story\\banner_final.png", {1280, 160}},
    {"data\\Image\\sys\\story\\cleared.png", {100, 64}},
    {"data\\Image\\sys\\setup\\stage_overlay.png", {1280, 720}},
    {"data\\Image\\sys\\setup\\stage_marker.png", {170 + 56, 100 + 56}},
    {"data\\Image\\sys\\setup\\loadout_overlay.png", {1280, 720}},
    {"data\\Image\\sys\\setup\\loadout_marker.png", {84, 100}},
    {"data\\Image\\sys\\setup\\level_overlay.png", {1280, 720}},
    {"data\\Image\\sys\\setup\\level_hitbox.png", {260, 84}},
    {"data\\Image\\sys\\setup\\level_marker.png", {260, 84}},
};

// Numbered series of the story screens: start + "00.png", start + "01.png", ...
struct ExpectedSeries {
    const char* start;
    int count;
    ImageSize size;
};

const ExpectedSeries kStorySeries[] = {
    {"data\\Image\\bg\\menu_", 3, {1280, 720}},
    {"data\\Image\\bg\\story\\briefing_", 37, {1280, 720}},
    {"data\\Image\\bg\\story\\chapter_", 6, {1280, 720}},
    {"data\\Image\\sys\\record\\unlock_", 10, {90, 90}},
    {"data\\Image\\sys\\story\\chapter_tile_", 6, {165, 190}},
    {"data\\Image\\sys\\story\\banner_done_", 6, {1280, 160}},
    {"data\\Image\\sys\\story\\mission_label_", 3, {620, 64}},
    {"data\\Image\\sys\\setup\\stage_tile_", 6, {170, 100}},
    {"data\\Image\\sys\\setup\\stage_preview_", 6, {720, 360}},
    {"data\\Image\\sys\\setup\\loadout_tile_", 12, {84, 100}},
    {"data\\Image\\sys\\setup\\name_plate_", 12, {560, 110}},
};

// Numbered series of the battles: one file per stage, loadout or enemy kind.
struct NumberedImages {
    const char* format;  // printf format of the path, taking the number
    int first, last, skipped;
    ImageSize size;
};

const NumberedImages kBattleSeries[] = {
    {"data\\Image\\bg\\m_b_%02d.png", 0, 5, -1, {1280, 720}},
    {"data\\Image\\ch\\enemy\\stage\\e_%02d.png", 0, 24, -1, {0, 0}},
    {"data\\Image\\ch\\player\\a_%02d.png", 0, 11, 8, {56, 56}},
    {"data\\Image\\sys\\chaselect\\ChaCutin_%02d.png", 0, 11, 8, {400, 560}},
};

// Enemy sprites are as large as their weapons and limbs need, but always
// square and large enough to hold the 30 px hit circle.
bool EnemyCanvasFits(ImageSize size) { return size.width == size.height && size.width >= 30 && size.width <= 80; }

std::vector<ExpectedImage> AllExpectedImages() {
    std::vector<ExpectedImage> all(std::begin(kImages), std::end(kImages));
    for (const ExpectedSeries& series : kStorySeries)
        for (int i = 0; i < series.count; ++i) all.push_back({NumberedImagePath(series.start, i), series.size});
    for (const NumberedImages& series : kBattleSeries) {
        for (int n = series.first; n <= series.last; ++n) {
            if (n == series.skipped) continue;
            char path[96];
            std::snprintf(path, sizeof path, series.format, n);
            all.push_back({path, series.size});
        }
    }
    return all;
}

// Width and height from the PNG signature and IHDR chunk.
std::optional<ImageSize> PngSize(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return std::nullopt;
    if (std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") return std::nullopt;
    auto be32 = [&](size_t at) {
        return int(uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
                   bytes[at + 3]);
    };
    return ImageSize{be32(16), be32(20)};
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        ASSERT_TRUE(reader_.Open(OSTERWYN_TEST_DATA, OSTERWYN_ARCHIVE_KEY));
    }
    ArchiveReader reader_;
};

TEST_F(AssetsTest, EveryImageIsPresentWithItsSize) {
    for (const ExpectedImage& image : AllExpectedImages()) {
        const auto bytes = reader_.Read(image.path);
        ASSERT_TRUE(bytes) << image.path;
        const auto size = PngSize(*bytes);
        ASSERT_TRUE(size) << image.path << " is not a PNG";
        if (image.size.width == 0) {
            EXPECT_TRUE(EnemyCanvasFits(*size)) << image.path << " is " << size->width << " x " << size->height;
            continue;
        }
        EXPECT_EQ(size->width, image.size.width) << image.path;
        EXPECT_EQ(size->height, image.size.height) << image.path;
    }
}

TEST_F(AssetsTest, LookupIgnoresCaseAndSeparators) {
    EXPECT_TRUE(reader_.Contains("DATA/IMAGE/SYS/BLACK.PNG"));
    EXPECT_TRUE(reader_.Contains("data\\image\\sys\\esc\\BUTTON00.png"));
}

bool IsPng(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

// The picture a form stands in for: "stem.png" for "stem.en.png", nullopt for a picture itself.
std::optional<std::string> PictureOfForm(const std::string& path) {
    const size_t name = path.rfind('/') + 1, extension = path.rfind('.');
    const size_t form = extension > name ? path.rfind('.', extension - 1) : std::string::npos;
    if (form == std::string::npos || form < name) return std::nullopt;
    return path.substr(0, form) + path.substr(extension);
}

// A form is drawn in its picture's place ("stem.en.pad.png" in that of "stem.en.png",
// and so of "stem.png"), so it counts as that picture.
TEST_F(AssetsTest, EveryArchivedImageIsAccountedFor) {
    const std::vector<ExpectedImage> expected = AllExpectedImages();
    for (const std::string& path : reader_.Paths()) {
        if (!IsPng(path)) continue;
        std::string picture = path;
        while (const std::optional<std::string> of = PictureOfForm(picture)) picture = *of;
        const bool listed = std::any_of(expected.begin(), expected.end(), [&](const ExpectedImage& image) {
            return NormaliseArchivePath(image.path) == picture;
        });
        EXPECT_TRUE(listed) << path << " is packed but the game never loads it";
    }
}

// The pictures that name keys have a pad form in each of their languages.
TEST_F(AssetsTest, PicturesThatNameKeysHaveAPadFormInEachLanguage) {
    const char* const kNamingKeys[] = {
        "data\\Image\\bg\\ClearBoard.png",     "data\\Image\\bg\\HelpScreen.png",
        "data\\Image\\bg\\HelpScreen_s.png",   "data\\Image\\bg\\gameover.png",
        "data\\Image\\sys\\esc\\table.png",    "data\\Image\\sys\\pop\\pop_00.png",
        "data\\Image\\sys\\gameT.png",         "data\\Image\\bg\\gameover_setup.png",
        "data\\Image\\bg\\gameover_story.png", "data\\Image\\bg\\gameover_records.png",
    };
    const std::string padEnding = std::string(".") + kPadForm + ".png";
    for (const char* name : kNamingKeys) {
        const std::string picture = NormaliseArchivePath(name);
        int forms = 0;
        for (const std::string& path : reader_.Paths()) {
            const bool padForm = path.size() > padEnding.size() && path.ends_with(padEnding);
            if (padForm || (path != picture && PictureOfForm(path) != picture)) continue;
            EXPECT_TRUE(reader_.Contains(PictureFormPath(path, kPadForm))) << path;
            ++forms;
        }
        EXPECT_GT(forms, 0) << picture;
    }
}

// A picture's form in another language is loaded in its place, and its pad
// form drawn there, so it has the picture's size (and so its frame grid and
// positions), and words or buttons of its own.
TEST_F(AssetsTest, LanguageFormsMatchTheirPictureAndDifferFromIt) {
    int forms = 0;
    for (const std::string& path : reader_.Paths()) {
        const std::optional<std::string> picture = PictureOfForm(path);
        if (!IsPng(path) || !picture) continue;
        const auto formBytes = reader_.Read(path), pictureBytes = reader_.Read(*picture);
        ASSERT_TRUE(formBytes && pictureBytes) << path;
        const auto formSize = PngSize(*formBytes), pictureSize = PngSize(*pictureBytes);
        ASSERT_TRUE(formSize && pictureSize) << path;
        EXPECT_EQ(formSize->width, pictureSize->width) << path;
        EXPECT_EQ(formSize->height, pictureSize->height) << path;
        EXPECT_NE(*formBytes, *pictureBytes) << path << " says nothing its picture does not";
        ++forms;
    }
    EXPECT_GT(forms, 0) << "no picture has a form in another language";
}

// The loader's table and the generator agree: every file the game loads is packed.
TEST_F(AssetsTest, EveryManifestImageIsPacked) {
    for (const ImageManifestEntry& entry : ImageManifest()) {
        const int files = entry.numbered ? entry.count : 1;
        for (int i = 0; i < files; ++i) {
            const std::string path = entry.numbered ? NumberedImagePath(entry.path, i) : entry.path;
            EXPECT_TRUE(reader_.Contains(path)) << path;
        }
    }
}

// The sensitivity read-out (one line of small text at x 40, y 680) may show
// while the pause menu is open: every form of the pause panel keeps its own
// lines out of that place, so both stay readable.
TEST_F(AssetsTest, EveryPausePanelLeavesTheSensitivityReadoutsPlaceClear) {
    const std::string panel = "data/image/sys/esc/table.";
    int forms = 0;
    for (const std::string& path : reader_.Paths()) {
        if (path.compare(0, panel.size(), panel) != 0) continue;
        ++forms;
        const auto bytes = reader_.Read(path);
        const auto image = bytes ? DecodePng(*bytes, path) : std::nullopt;
        ASSERT_TRUE(image) << path;
        int lit = 0;
        for (int y = 676; y < 704; ++y) {
            for (int x = 40; x < 240; ++x) {
                const uint32_t pixel = image->pixels[size_t(y) * image->width + x];
                const int brightest = std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
                lit += brightest > 80;
            }
        }
        EXPECT_EQ(lit, 0) << path;
    }
    EXPECT_GE(forms, 2) << "the panel and its pad form";
}

// Whether a board pixel is a panel's edge line (a lit slate over the dark backdrop).
bool PanelEdge(const DecodedImage& image, int x, int y) {
    const uint32_t pixel = image.pixels[size_t(y) * image.width + x];
    return std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) >= 24;
}

struct Span {
    int first = -1, last = -1;  // the outermost edge pixels found
};

// The outermost edges along a row from x `from` to the picture's right.
Span RowEdges(const DecodedImage& image, int y, int from) {
    Span span;
    for (int x = from; x < image.width; ++x) {
        if (!PanelEdge(image, x, y)) continue;
        if (span.first < 0) span.first = x;
        span.last = x;
    }
    return span;
}

// The result board's panels line up whatever it shows: each row of numbers
// and the tray the new unlock emblems are laid in (from x 626, y 531, 98 px
// apart, a 90 px square each, their hexagon 5..85 across and 10..80 down)
// share their left and right edges; the tray keeps clear of the FINAL SCORE
// row above it and holds six emblems whole.
TEST_F(AssetsTest, TheResultBoardsPanelsLineUp) {
    int forms = 0;
    for (const std::string& path : reader_.Paths()) {
        if (path.rfind("data/image/bg/clearboard.", 0) != 0) continue;
        ++forms;
        const auto bytes = reader_.Read(path);
        const auto board = bytes ? DecodePng(*bytes, path) : std::nullopt;
        ASSERT_TRUE(board) << path;
        const int kRowYs[] = {119, 206, 293, 380, 467};  // where the game writes each row's digits
        const int kTrayMiddle = 531 + 45;
        const Span tray = RowEdges(*board, kTrayMiddle, 550);  // right of the tray's caption
        for (int rowY : kRowYs) {
            const Span row = RowEdges(*board, rowY + 24, 550);  // through the middle of the row
            EXPECT_EQ(row.first, tray.first) << path << " row " << rowY;
            EXPECT_EQ(row.last, tray.last) << path << " row " << rowY;
        }
        EXPECT_LE(tray.first, 626 + 5) << path;
        EXPECT_GE(tray.last, 626 + 98 * 5 + 85) << path;
        // Down the panels' left margins, below the FINAL SCORE row's words: its
        // bottom edge, then the tray's top and bottom.
        const int x = tray.first + 12;
        std::vector<int> edges;
        for (int y = 500; y < 700; ++y) {
            if (PanelEdge(*board, x, y) && !PanelEdge(*board, x, y - 1)) edges.push_back(y);
        }
        ASSERT_GE(edges.size(), 3u) << path;
        EXPECT_GE(edges[1] - edges[0], 8) << path << ": the tray touches the FINAL SCORE row";
        EXPECT_LE(edges[1], 531 + 10) << path;
        EXPECT_GE(edges[2], 531 + 80) << path;
    }
    EXPECT_GE(forms, 2) << "the board and its pad form";
}

// The player's teal (43, 216, 198): his ground ring and trim are drawn in it.
int PlayerColourPixels(const DecodedImage& image) {
    int count = 0;
    for (uint32_t pixel : image.pixels) {
        const int a = pixel >> 24, r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        if (a >= 160 && std::abs(r - 43) + std::abs(g - 216) + std::abs(b - 198) <= 60) ++count;
    }
    return count;
}

// In a crowd the player is the one figure in his colour: every loadout's body
// wears it on its ground ring, and no enemy or enemy attack shows it anywhere.
TEST_F(AssetsTest, ThePlayersColourIsHisAlone) {
    const auto decoded = [&](const std::string& path) {
        const auto bytes = reader_.Read(path);
        return bytes ? DecodePng(*bytes, path) : std::nullopt;
    };
    for (int loadout = 0; loadout < 12; ++loadout) {
        char path[48];
        std::snprintf(path, sizeof path, "data\\Image\\ch\\player\\a_%02d.png", loadout);
        const auto body = decoded(path);
        ASSERT_TRUE(body) << path;
        EXPECT_GE(PlayerColourPixels(*body), 150) << path;
    }
    int hostileImages = 0;
    for (const std::string& path : reader_.Paths()) {
        if (path.rfind("data/image/ch/enemy/", 0) != 0 && path.rfind("data/image/sys/attack/", 0) != 0) continue;
        const auto image = decoded(path);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(PlayerColourPixels(*image), 0) << path;
        ++hostileImages;
    }
    EXPECT_GT(hostileImages, 25);
}

}  // namespace
