// The sound dispatcher: one play per effect per frame, 128 voices, music
// switching, the heartbeat's own handle, clean-up and volumes.
#include <algorithm>

#include "app_test_support.h"

namespace {

using app_test::AppTest;

// Each test queues requests, runs one or more dispatches and then reads the global request, voice
// and log arrays. SetUp loads just effects 1 and 9 and music tracks 1 and 2, so every other number
// stands for a sound that was never loaded.
class SoundControlTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetArchivePath(OSTERWYN_TEST_DATA);
        ResetSoundControl();
        assets.soundEffect[1] = LoadSound(R"(data\sound\se\mem\hit.ogg)");
        assets.soundEffect[9] = LoadSound(R"(data\sound\se\pc\heartbeat.ogg)");
        // The load mode stays in force for later loads, so it is switched for the two music tracks
        // and then put back.
        SetSoundLoadMode(SOUND_LOAD_COMPRESSED);
        assets.musicTrack[1] = LoadSound(R"(data\sound\bgm\bgm01.ogg)");
        assets.musicTrack[2] = LoadSound(R"(data\sound\bgm\bgm02.ogg)");
        SetSoundLoadMode(SOUND_LOAD_DECODED);
        ASSERT_GT(assets.soundEffect[1], 0);
        ASSERT_GT(assets.musicTrack[2], 0);
    }

    static int Logged(SoundEvent event, int number) {
        return static_cast<int>(
            std::count_if(soundLog.entries, soundLog.entries + soundLog.count,
                          [&](const SoundLogEntry& e) { return e.event == event && e.number == number; }));
    }

    // Compares with 1 exactly, because IsSoundPlaying gives 0 for a stopped sound and -1 for a
    // deleted one.
    static int VoicesPlaying() {
        return static_cast<int>(std::count_if(std::begin(effectVoice), std::end(effectVoice),
                                              [](int voice) { return IsSoundPlaying(voice) == 1; }));
    }

    // One frame's dispatch with a fresh log.
    static void Dispatch() {
        // Clearing first makes the log counts cover the latest frame alone, not the whole test.
        ClearSoundLog();
        RunSoundDispatcher();
    }
};

TEST_F(SoundControlTest, TwoRequestsInOneFramePlayOnce) {
    RequestSound(1);
    RequestSound(1);
    Dispatch();
    EXPECT_EQ(Logged(SoundEvent::EffectPlayed, 1), 1);
    EXPECT_EQ(VoicesPlaying(), 1);
    EXPECT_EQ(effectRequest[1], 0);
}

TEST_F(SoundControlTest, The129thOverlappingEffectIsDropped) {
    // One request per frame, since repeats within a frame collapse into one play. No time is slept
    // between frames, so the voices overlap and fill all 128 slots.
    for (int frame = 0; frame < 128; ++frame) {
        RequestSound(1);
        Dispatch();
    }
    EXPECT_EQ(VoicesPlaying(), 128);
    RequestSound(1);
    Dispatch();
    EXPECT_EQ(Logged(SoundEvent::EffectDropped, 1), 1);
    EXPECT_EQ(VoicesPlaying(), 128);
    EXPECT_EQ(effectRequest[1], 0);  // dropped, not kept for later
}

TEST_F(SoundControlTest, FinishedVoicesAreReleasedAndMarkedEmpty) {
    RequestSound(1);
    Dispatch();
    // The handle is copied because the slot is zeroed by the second dispatch, and the copy is what
    // proves the sound itself was deleted.
    const int voice = effectVoice[0];
    EXPECT_EQ(IsSoundPlaying(voice), 1);
    SleepMilliseconds(60000);
    Dispatch();
    EXPECT_EQ(effectVoice[0], 0);
    EXPECT_EQ(IsSoundPlaying(voice), -1);  // deleted
}

TEST_F(SoundControlTest, MusicSwitchesAndTheHighestRequestWins) {
    RequestMusic(1);
    Dispatch();
    EXPECT_TRUE(MusicPlaying(1));
    RequestMusic(2);
    Dispatch();
    EXPECT_FALSE(MusicPlaying(1));
    EXPECT_TRUE(MusicPlaying(2));
    RequestMusic(2);  // a repeat restarts it
    Dispatch();
    // Track 2 was playing already, so MusicPlaying could not show the restart; the log can.
    EXPECT_EQ(Logged(SoundEvent::MusicStarted, 2), 1);
    // The higher track is asked for first, so a rule of "last request wins" would leave track 1
    // playing and fail here.
    RequestMusic(2);
    RequestMusic(1);
    Dispatch();
    EXPECT_TRUE(MusicPlaying(2));
    EXPECT_FALSE(MusicPlaying(1));
}

TEST_F(SoundControlTest, RequestMusicIfNotPlayingLeavesAPlayingTrackAlone) {
    RequestMusicIfNotPlaying(1);
    Dispatch();
    RequestMusicIfNotPlaying(1);
    // Checked before any dispatch, so the zero comes from the request call declining, not from the
    // dispatcher clearing it.
    EXPECT_EQ(musicRequest[1], 0);
}

TEST_F(SoundControlTest, HeartbeatPlaysOnItsOwnHandleAndStopWinsInTheSameFrame) {
    RequestSound(kHeartbeatEffect);
    Dispatch();
    EXPECT_EQ(IsSoundPlaying(assets.soundEffect[kHeartbeatEffect]), 1);
    EXPECT_EQ(VoicesPlaying(), 0);

    SleepMilliseconds(170);
    RequestSound(kHeartbeatEffect);
    Dispatch();
    EXPECT_EQ(Logged(SoundEvent::HeartbeatPlayed, kHeartbeatEffect), 1);

    // Play and stop are both pending when the frame is dispatched; the stop must win and its flag
    // must be used up.
    RequestSound(kHeartbeatEffect);
    StopHeartbeat();
    Dispatch();
    EXPECT_EQ(IsSoundPlaying(assets.soundEffect[kHeartbeatEffect]), 0);
    EXPECT_EQ(heartbeatStopRequest, 0);
}

TEST_F(SoundControlTest, NeverLoadedOrOutOfRangeEffectsDoNothing) {
    // Effect 10 has no loaded sound; the next three numbers lie outside their tables.
    RequestSound(10);
    RequestSound(-1);
    RequestSound(128);
    RequestMusic(16);
    Dispatch();
    EXPECT_EQ(VoicesPlaying(), 0);
    EXPECT_EQ(Logged(SoundEvent::EffectPlayed, 10), 0);
}

TEST_F(SoundControlTest, VolumesAreGroupTimesMasterOverHundredWithinTheScale) {
    struct Case {
        int group, master, expected;
    };
    // 50 x 125 / 100 is 62.5, cut to 62. 100 x 1000 / 100 is 1000, held to 255, and a negative
    // group gives 0. The last product, 4e18, overflows 32 bits but fits in 64.
    for (const Case c : {Case{50, 125, 62}, Case{100, 250, 250}, Case{0, 250, 0}, Case{100, 1000, 255},
                         Case{-30, 250, 0}, Case{2000000000, 2000000000, 255}}) {
        // EffectiveVolume takes the group alone and reads the master from the shared settings, so
        // this must be set first.
        settings.masterVolume = c.master;
        EXPECT_EQ(EffectiveVolume(c.group), c.expected) << c.group << " x " << c.master;
    }
}

}  // namespace
