/*
 * Turns the number of loads still pending into a percentage and shows it as digits, a bar and a
 * column of lamps. While loadingActive is set, RunLoadingStep runs once per frame: it reads
 * PendingLoads, lets AdvanceFade move FadeLevel and loadHold, then draws. The hold has to run down
 * and the fade reach zero before FinishLoading clears loadingActive and the main loop turns to the
 * scenes.
 */
#include "shell/loading_screen.h"

#include "core/app_state.h"
#include "core/assets.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "shell/frame_stats.h"
#include "ui/scene_pictures.h"

namespace {

constexpr int kFadeInStep = 25;
constexpr int kFadeOutStep = 10;
constexpr int kDigitsRight = 277;
constexpr int kDigitsY = 336;
constexpr int kDigitSpacing = 32;
constexpr int kBarX = 143;
constexpr int kBarY = 440;
constexpr int kLampX = 840;

void RaiseFade() {
    FadeLevel += kFadeInStep;
    if (FadeLevel > 255) FadeLevel = 255;
}

void PlayLoadSound(int sound, SoundEvent event) {
    PlaySound(sound, PLAY_BACKGROUND, 1);
    NoteSound(event, 0);
}

void FinishLoading() {
    // The last fade step can land below zero, as from 5 to -5, so the level is put back to 0.
    FadeLevel = 0;
    loadHold = kLoadHoldFrames;
    loadingActive = 0;
    PrepareScenePictures(sceneAfterLogos);  // while the logos run
    ApplyVolumes();
    PlayLoadSound(assets.loadSoundEnd, SoundEvent::LoadEnd);
}

// Fade in while loading and through the hold, then fade out and hand over.
void AdvanceFade(int pending) {
    if (pending > 0) {
        loadHold = kLoadHoldFrames;
        RaiseFade();
        return;
    }
    // loadHold is full on the first frame with nothing pending and one less on the second, so the
    // mark and the tick each come once per hold.
    if (loadHold == kLoadHoldFrames) MarkLoadingDone();
    if (loadHold == kLoadHoldFrames - 1) PlayLoadSound(assets.loadSoundTick, SoundEvent::LoadTick);
    --loadHold;
    if (loadHold > 0) {
        RaiseFade();
    } else if (FadeLevel > 0) {
        FadeLevel -= kFadeOutStep;
        if (FadeLevel <= 0 && PendingLoads() == 0) FinishLoading();
    }
}

void DrawDigit(int digit, int x) { DrawImage(x, kDigitsY, assets.loadDigits[digit], 1); }

// Right-aligned; 100 is never shown while something is still pending.
void DrawPercentage(int percent, int pending) {
    const int tens = kDigitsRight - kDigitSpacing;
    const int hundreds = tens - kDigitSpacing;
    if (percent <= 0) {
        DrawDigit(0, kDigitsRight);
    } else if (percent <= 9) {
        DrawDigit(percent, kDigitsRight);
    } else if (percent <= 99) {
        DrawDigit(percent / 10, tens);
        DrawDigit(percent % 10, kDigitsRight);
    } else if (pending > 0) {
        // With 250 loads and 1 pending the integer division already gives 100, so 99 is drawn
        // instead.
        DrawDigit(9, tens);
        DrawDigit(9, kDigitsRight);
    } else {
        DrawDigit(percent / 100 % 10, hundreds);
        DrawDigit(percent / 10 % 10, tens);
        DrawDigit(percent % 10, kDigitsRight);
    }
}

void DrawBar(int percent) {
    for (int i = 0; i < 6 * percent; ++i) DrawImage(kBarX + i, kBarY, assets.loadBar, 1);
}

void UpdateAndDrawLamps(int percent) {
    for (int i = 0; i < kLoadLampCount; ++i) {
        lampLitBefore[i] = lampLit[i];
        // Lamp 0 lights at 16 percent, lamp 1 at 32; a change either way plays the tick.
        lampLit[i] = percent >= 16 * (i + 1);
        if (lampLit[i] != lampLitBefore[i]) PlayLoadSound(assets.loadSoundTick, SoundEvent::LoadTick);
        DrawImage(kLampX, 120 + 100 * i, assets.loadLamp[lampLit[i]], 1);
    }
    DrawImage(kLampX, 620, assets.loadLamp[loadHold <= kLoadHoldFrames - 1 ? 1 : 0], 1);
}

}  // namespace

int LoadingPercent(int pending, int total) {
    // The unit is rounded down to whole hundredths: with 250 of 250 pending this is 100 - 250 / 2
    // = -25, which the digits show as 0 and the bar as empty.
    if (total >= 100) return 100 - pending / (total / 100);
    // A small batch cannot use hundredths of itself as the unit.
    if (total <= 0) return 100;
    return 100 - pending * 100 / total;
}

void RunLoadingStep() {
    const int pending = PendingLoads();
    loadPercent = LoadingPercent(pending, totalLoads);
    AdvanceFade(pending);

    DrawImage(0, 0, assets.loadBackground, 1);
    DrawPercentage(loadPercent, pending);
    DrawBar(loadPercent);
    UpdateAndDrawLamps(loadPercent);
}
