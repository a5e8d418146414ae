// The result board: the battle's score, rates, level factor, final score and
// rank, the unlocks earned, the records it updates, and the way back to the
// front end with the settings saved.
#include "ui/result_board.h"

#include "core/sound_effects.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "arena/battle_state.h"
#include "battle/player.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "story/story_progress.h"

namespace {

constexpr int kOpaque = 255;
constexpr int kFadeStep = 5;
constexpr int kBoardMusic = 1;
constexpr int kStageCount = 6;
constexpr int kUnlockCount = 10;
constexpr int kRankNone = 5;
constexpr int32_t kLargestShown = 9999999;                         // seven digits
constexpr int kRankThreshold[4] = {300, 200, 150, 100};            // SS, S, A, B; below is C
// Distance from the right edge for each digit, units first: 26 px apart, 32 px after the third and
// sixth. The seven entries match the seven digits of kLargestShown; a larger cap would read past
// the end.
constexpr int kDigitOffset[7] = {26, 52, 78, 110, 136, 162, 194};  // wider gaps before thousands and millions

// Drops one rank for each threshold missed: 160 misses 300 and 200 but reaches 150, so it gets 2
// (A). Exactly 300 is still SS.
int32_t RankOf(int32_t rankValue) {
    int rank = 0;
    while (rank < 4 && rankValue < kRankThreshold[rank]) ++rank;
    return rank;
}

// The same arena picture the battle was drawn on.
int StageBackground() {
    const int stage = battle.stage;
    return stage >= 0 && stage < static_cast<int>(std::size(assets.stageBackground)) ? assets.stageBackground[stage]
                                                                                     : -1;
}

// Caps while still 64 bits wide, so the narrowing cast cannot wrap.
int32_t Shown(int64_t value) { return static_cast<int32_t>(std::min<int64_t>(value, kLargestShown)); }

void DrawNumbers(const BoardValues& v) {
    DrawBoardNumber(battle.score, 1160, 119);
    DrawBoardNumber(v.killRate, 893, 206);
    // The right column shows the points each rate adds to the sum in ComputeBoardValues, before
    // the level factor.
    DrawBoardNumber(Shown(100LL * v.killRate), 1160, 206);
    DrawBoardNumber(v.comboRate, 893, 293);
    DrawBoardNumber(Shown(1000LL * v.comboRate), 1160, 293);
    DrawBoardNumber(Shown(v.finalScore), 1160, 467);
    // The factor always shows two digits: "05", "10", "15", "20".
    const int factor = std::clamp(v.levelFactor, 0, 99);
    DrawImage(1100, 380, assets.Number_26x48[factor / 10], 1);
    DrawImage(1134, 380, assets.Number_26x48[factor % 10], 1);
}

// Icons of the unlocks this battle earned, left to right.
void DrawNewUnlocks() {
    int shown = 0;
    for (int i = 0; i < kUnlockCount; ++i) {
        // UpdateRecords has already cleared the flag, so the copy from the battle's start tells
        // new unlocks from old. Counting the drawn ones closes gaps: the second icon sits at x 724
        // whatever its number.
        if (settings.unlockLocked[i] == 0 && battle.unlockAtStart[i] == 1) {
            DrawImage(626 + 98 * shown, 531, assets.unlockImage[i], 1);
            ++shown;
        }
    }
}

// Score, rank and level are kept separately, so a stage's bests can come from different battles. A
// smaller rank is better, 0 being SS.
void UpdateStageRecord(const BoardValues& v) {
    const int stage = battle.stage;
    if (stage < 0 || stage >= kStageCount) return;
    // The record keeps the final score whole, as far as the file's 32 bits reach.
    const int32_t finalScore = static_cast<int32_t>(std::min<int64_t>(v.finalScore, INT32_MAX));
    if (finalScore > settings.stageBestScore[stage]) settings.stageBestScore[stage] = finalScore;
    if (v.rank < settings.stageBestRank[stage]) settings.stageBestRank[stage] = v.rank;
    if (battle.level > settings.stageBestLevel[stage]) settings.stageBestLevel[stage] = battle.level;
}

template <typename Test>
bool EveryStage(Test test) {
    for (int stage = 0; stage < kStageCount; ++stage) {
        if (!test(stage)) return false;
    }
    return true;
}

// The stage cases read the saved records, so those must be updated first. Case 6 looks at the
// current battle alone.
bool UnlockEarned(int unlock) {
    const Settings& s = settings;
    switch (unlock) {
        case 0: return FirstTwoMissionsOfEveryChapterCleared();
        case 1: return LastMissionOfEveryChapterCleared();
        case 2: return EveryStage([&](int i) { return s.stageBestRank[i] <= 2; });
        case 3: return EveryStage([&](int i) { return s.stageBestRank[i] <= 1; });
        case 4: return EveryStage([&](int i) { return s.stageBestRank[i] == 0; });
        case 5: return EveryStage([&](int i) { return s.stageBestScore[i] >= 1000000; });
        case 6: return battle.maxCombo >= 150;
        case 7: return s.shotsFired >= 1000000;
        case 8: return s.lifetimeKills >= 5000;
        case 9: return EveryStage([&](int i) { return s.stageBestLevel[i] == 3; });
    }
    return false;
}

}  // namespace

BoardValues ComputeBoardValues() {
    BoardValues v{};
    // Both rates stay 0 from the zeroed struct when there is nothing to divide by. With 40
    // enemies, 20 kills and a best combo of 10, each comes to 50.
    if (battle.enemyTotal > 0) v.killRate = static_cast<int32_t>((100.0 / battle.enemyTotal) * battle.killCount);
    // Without a credited kill there is no combo to rate.
    if (battle.killCount > 0) v.comboRate = static_cast<int32_t>((100.0 / battle.killCount) * battle.maxCombo);
    v.levelFactor = 5 * battle.level + 5;
    // Multiplying before dividing by 10 keeps the factor's half steps. At level 2 the factor is
    // 15: rates of 50 and 50 with a score of 20000 give 15 * 75000 / 10 = 112500, and a rank value
    // of 150, an A.
    v.finalScore = v.levelFactor * (100LL * v.killRate + 1000LL * v.comboRate + battle.score) / 10;
    v.rankValue = static_cast<int32_t>(v.levelFactor * (int64_t{v.killRate} + v.comboRate) / 10);
    v.rank = RankOf(v.rankValue);
    return v;
}

void ShowResultBoard() {
    // From 0 the fade takes 51 frames, and the early return below holds back Space until it ends.
    if (FadeLevel <= kOpaque) FadeLevel = std::min(FadeLevel + kFadeStep, kOpaque);
    player.skillRunning = 0;
    player.skillWasRunning = 0;
    StopHeartbeat();
    RequestMusicIfNotPlaying(kBoardMusic);

    DrawImage(0, 0, StageBackground(), 1);
    DrawImage(0, 0, assets.ClearBoard, 1);
    const BoardValues values = ComputeBoardValues();
    DrawNumbers(values);
    DrawImageRotated(380, 360, 1.0, 0.0, RankImage(values.rank), 1);
    // Must come before DrawNewUnlocks, which reads the flags cleared here.
    UpdateRecords();
    DrawNewUnlocks();

    if (FadeLevel != kOpaque) {
        SetBlendMode(BLEND_ALPHA, kOpaque - FadeLevel);
        DrawImage(0, 0, assets.Black, 1);
        SetBlendMode(BLEND_NONE, 0);
        if (FadeLevel < kOpaque) return;
    }
    if (KeyPressed(KEY_SPACE)) {
        RequestSound(kSoundConfirm);
        LeaveBattle();
        WriteSettingsFile();
        FadeLevel = 0;
    }
}

// Runs on every frame of the board; repeating it changes nothing.
void UpdateRecords() {
    if (battle.mode == MODE_STORY) {
        MarkMissionCleared();
    } else if (battle.mode == MODE_FREE) {
        UpdateStageRecord(ComputeBoardValues());
    }
    // Follows the stage record so the tests see this battle's result. Flags are cleared but not
    // set again here, so an unlock stays open when its condition no longer holds.
    for (int i = 0; i < kUnlockCount; ++i) {
        if (UnlockEarned(i)) settings.unlockLocked[i] = 0;
    }
}

void DrawBoardNumber(int32_t value, int rightX, int y) {
    DrawDigitsRightAligned(value, rightX, y, assets.Number_26x48);
}

void DrawDigitsRightAligned(int32_t value, int rightX, int y, const int (&digitSheet)[10]) {
    // A negative value shows as 0, and the do loop still draws that one digit. For 1234 the digits
    // 4, 3, 2, 1 go 26, 52, 78 and 110 px left of rightX.
    int32_t rest = std::clamp(value, 0, kLargestShown);
    int k = 0;
    do {
        DrawImage(rightX - kDigitOffset[k], y, digitSheet[rest % 10], 1);
        rest /= 10;
        ++k;
    } while (rest > 0);
}

void LeaveBattle() {
    switch (battle.mode) {
        case MODE_STORY: SceneId = SCENE_DEBRIEFING; break;
        case MODE_FREE: SceneId = SCENE_BATTLE_SETUP; break;
        case MODE_TUTORIAL: SceneId = SCENE_TITLE; break;
        default: break;
    }
}

int RankImage(int32_t rank) { return assets.rankImage[rank >= 0 && rank <= kRankNone ? rank : kRankNone]; }
