// Headless runs: the switch into them and the clean restart for tests. Each
// part of the platform that runs differently without a window (the clock,
// input, pads, the sound device, the loader, presenting) reads the switch
// itself.
#include "platform/headless.h"

#include "platform/loader.h"
#include "platform/outside_answers.h"
#include "platform/platform.h"

void EnableHeadless(const HeadlessConfig& config) {
    Platform().headless = true;
    SetLoadsPerFrame(config.loadsPerFrame);
    ResetClockAndRandom(config.seed);
}

bool IsHeadless() { return Platform().headless; }

void ResetPlatformForTests(const HeadlessConfig& config) {
    PlatformEnd();
    ResetWindow();
    ResetScriptedInput();
    ResetScriptedPad();
    ResetOutsideAnswers();
    ResetRenderState();
    ResetDataFiles();
    ResetCapturedFrame();
    SetGameLanguage("ja");
    SetPromptDevice(PROMPT_KEYS);
    EnableHeadless(config);
    PlatformInit();
}
