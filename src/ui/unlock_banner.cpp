// The mission select's banner that announces what cleared missions opened
// (the rules themselves are story/story_progress.cpp).
#include "core/app_state.h"
#include "core/assets.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "ui/render_steps.h"
#include "ui/story_screens.h"

namespace {

constexpr int kBannerY = 280;
constexpr int kBannerStep = 40;
constexpr int kBannerHoldFrames = 180;
constexpr int kBannerBackdropAlpha = 55;
constexpr int kBannerFadeLevel = 245;  // slightly dark, and no input while the banner shows

void StartBanner(BannerImage image, int chapter) {
    bannerActive = 1;
    bannerX = 1280;
    bannerHold = 0;
    bannerImage = image;
    bannerChapter = chapter;
}

// The first chapter in first..count-1 whose flag differs from its copy, or -1.
int FirstChanged(const uint8_t* flags, const uint8_t* shown, int first, int count) {
    for (int c = first; c < count; ++c) {
        if (flags[c] != shown[c]) return c;
    }
    return -1;
}

int BannerHandle() {
    switch (bannerImage) {
        case BannerImage::Chapter: return assets.chapterBanner;
        case BannerImage::ChapterDone: return FrameAt(assets.chapterDoneBanner, bannerChapter);
        default: return assets.finalBanner;
    }
}

}  // namespace

void CheckUnlockBanner() {
    // Groups in order; a later group's banner replaces an earlier one's.
    const int chapter = FirstChanged(settings.chapterLocked, chapterLockedShown, 1, kChapterCount);
    if (chapter >= 0) StartBanner(BannerImage::Chapter, chapter);
    const int done = FirstChanged(settings.chapterDone, chapterDoneShown, 0, kChapterCount);
    if (done >= 0) StartBanner(BannerImage::ChapterDone, done);
    if (settings.finalLocked != finalLockedShown) StartBanner(BannerImage::Final, 0);
    for (int c = 0; c < kChapterCount; ++c) {
        chapterLockedShown[c] = settings.chapterLocked[c];
        chapterDoneShown[c] = settings.chapterDone[c];
    }
    finalLockedShown = settings.finalLocked;
}

void RunUnlockBanner() {
    if (bannerX > 1280) {
        bannerActive = 0;
        return;
    }
    if (bannerHold == 0) bannerX -= kBannerStep;
    if (bannerHold == kBannerHoldFrames) bannerX += kBannerStep;
    if (bannerX == 0) ++bannerHold;
    WithAlpha(kBannerBackdropAlpha, [] { DrawImage(0, 0, assets.Black, 0); });
    DrawImage(bannerX, kBannerY, BannerHandle(), 1);
    FadeLevel = kBannerFadeLevel;
}
