/*
 * Writes the state of the battle setup, mission selection and chapter banner screens. The helpers
 * open no object, so their fields land side by side in the caller's; in the "scene" checksum part
 * they share it with the shell and front-end fields, and names must not clash.
 */
#include <string>

#include "core/settings.h"
#include "dump.h"
#include "story/story_progress.h"
#include "ui/story_screens.h"

namespace {

std::string BannerName() {
    switch (bannerImage) {
        case BannerImage::Chapter: return "chapter";
        // The chapter is part of the text: bannerChapter 2 gives "chapterDone:2".
        case BannerImage::ChapterDone: return "chapterDone:" + std::to_string(bannerChapter);
        // Any other value reads as "final", so a new BannerImage needs its own case to be told
        // apart.
        default: return "final";
    }
}

void DumpSetup(JsonWriter& json) {
    json.Field("setupStep", setupStep);
    json.Field("setupStage", setupStage);
    json.Field("setupLoadout", setupLoadout);
    json.Field("stageHovered", stageHovered);
    json.Field("loadoutHovered", loadoutHovered);
    json.Field("setupLevelHovered", setupLevelHovered);
    json.Field("portraitX", portraitX);
    json.Field("portraitBigX", portraitBigX);
    json.Field("namePlateX", namePlateX);
}

void DumpMissions(JsonWriter& json) {
    json.Field("missionStep", missionStep);
    json.Field("missionChapter", missionChapter);
    json.Field("missionHovered", missionHovered);
    json.Field("chapterHovered", chapterHovered);
    json.Field("missionLevelHovered", missionLevelHovered);
    json.Field("missionLoadout", missionLoadout);
    json.Field("missionLevel", missionLevel);
    // Counts from 0 across chapters, three to each: chapter 2, mission 1 is 3 × 2 + 1 = 7.
    json.Field("missionNumber", missionNumber);
    json.Field("briefingPage", briefingPage);
    json.Field("previewX", previewX);
    json.Field("previewBigX", previewBigX);
}

void DumpBanner(JsonWriter& json) {
    json.Field("bannerActive", bannerActive);
    json.Field("bannerX", bannerX);
    json.Field("bannerHold", bannerHold);
    // Field has no overload for std::string, hence Key and String. The temporary lives until
    // String has copied it.
    json.Key("bannerImage").String(BannerName());
    // Equal to kChapterCount but written out, so it does not follow a change of that constant.
    json.Array("chapterLockedShown", chapterLockedShown, 6);
    json.Array("chapterDoneShown", chapterDoneShown, 6);
    json.Field("finalLockedShown", finalLockedShown);
}

}  // namespace

void DumpStorySections(JsonWriter& json) {
    DumpSetup(json);
    DumpMissions(json);
    DumpBanner(json);
}
