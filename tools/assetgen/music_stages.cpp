// The stage battles' music (tracks 4..9, one per stage) and the death screen's
// short lament (track 10). Each stage track runs a little over a minute and,
// like every track, is a whole number of bars that loops end to start.
#include "music.h"
#include "music_notation.h"

namespace {

// Dockyard 7: A minor, 132 BPM, 34 bars. A steady patrol beat; the theme
// enters after a four-bar lead-in and a breakdown closes the loop.
Score Dockyard7() {
    Score s;
    s.bpm = 132.0f;
    s.bars = 34;
    const auto chords = Progression(
        "Am Am F G "
        "Am F C G Am F E E "
        "Dm Am F G Dm Am E E "
        "Am F C G Am F E E "
        "F G Am Am F G");
    Pads(s, chords, 0, 33, 0.6f);
    Bass(s, chords, 0, 3, "R.......R.......", 0.7f);
    Bass(s, chords, 4, 27, "R.RR..R.R.RR..RO", 0.85f);
    Bass(s, chords, 28, 33, "R---R---R---R---", 0.75f);
    Arpeggio(s, chords, 12, 19, "0.1.2.1.0.1.2.3.", 0.45f);
    Arpeggio(s, chords, 28, 33, "0120312031203121", 0.5f);

    Drums(s, Part::Kick, 0, 33, "X.......X.......");
    Drums(s, Part::Kick, 4, 27, "......x.......x.");
    Drums(s, Part::Snare, 4, 26, "....X.......X...");
    Drums(s, Part::Snare, 27, 27, "....X...XgXgXXXX");
    Drums(s, Part::Hat, 0, 33, "x.x.x.x.x.x.x.x.");
    Drums(s, Part::OpenHat, 12, 27, "..............x.");
    Drums(s, Part::Tom, 33, 33, "........X.x.X.xx", 45);

    const std::string themeA =
        "A4:4 C5:4 E5:6 D5:2  C5:4 A4:4 F4:8  E5:4 G5:4 E5:4 C5:4  D5:6 B4:2 G4:8 "
        "A4:4 C5:4 E5:4 A5:4  G5:4 F5:4 E5:4 C5:4  B4:6 G#4:2 E4:8  G#4:4 B4:4 E5:8";
    Melody(s, 4, themeA, 0.8f);
    Melody(s, 12,
           "F5:6 E5:2 D5:8  C5:4 E5:4 A5:8  A5:4 G5:4 F5:4 C5:4  D5:4 G5:4 B5:8 "
           "A5:6 F5:2 D5:8  E5:4 C5:4 A4:8  G#4:4 B4:4 E5:4 G#5:4  B5:12 r:4",
           0.85f);
    Melody(s, 20, themeA, 0.9f);
    return s;
}

// Relay Station: C minor, 108 BPM, 28 bars. Half-time and heavy, toms in the
// murk, a slow lead over long chords.
Score RelayStation() {
    Score s;
    s.bpm = 108.0f;
    s.bars = 28;
    const auto chords = Progression(
        "Cm Cm Ab Ab "
        "Cm Cm Ab Ab Bb Bb G G "
        "Fm Fm Cm Cm Ab Bb G G "
        "Cm Ab Fm G Cm Cm Ab G");
    Pads(s, chords, 0, 27, 0.75f);
    Bass(s, chords, 0, 27, "R-----R---R-----", 0.8f);
    Arpeggio(s, chords, 4, 27, "0...1...2...1...", 0.4f);

    Drums(s, Part::Kick, 0, 27, "X.........X.....");
    Drums(s, Part::Snare, 4, 26, "........X.......");
    Drums(s, Part::Tom, 0, 27, "..x.....x.g...g.", 40);
    Drums(s, Part::Hat, 4, 27, "x...x...x...x.x.");
    Drums(s, Part::Snare, 27, 27, "........X.gXgXXX");

    Melody(s, 4,
           "G5:8 Eb5:8  C5:12 D5:4  Eb5:8 C5:8  Ab4:16 "
           "Bb4:8 D5:8  F5:12 Eb5:4  D5:8 B4:8  G4:16",
           0.75f);
    Melody(s, 12,
           "Ab5:8 G5:4 F5:4  C5:16  Eb5:6 D5:2 C5:8  G5:16 "
           "Ab5:8 Eb5:8  F5:8 Bb5:8  B5:8 D5:8  G5:12 r:4",
           0.8f);
    Melody(s, 20, "C5:8 Eb5:8  Ab5:16  F5:8 Ab5:8  G5:8 B4:8", 0.7f);
    return s;
}

// Biolab Annex: F# minor, 146 BPM, 38 bars. Restless sixteenth arpeggios over
// a pumping bass, like something swarming.
Score BiolabAnnex() {
    Score s;
    s.bpm = 146.0f;
    s.bars = 38;
    const auto chords = Progression(
        "F#m F#m D E "
        "F#m D E C# F#m D E C# "
        "Bm D E F#m Bm D C# C# "
        "F#m D E C# F#m D E C# "
        "D E F#m F#m D E F#m D E C#");
    Pads(s, chords, 0, 37, 0.55f);
    Bass(s, chords, 0, 37, "RRORRRORRRORRROR", 0.8f);
    Arpeggio(s, chords, 0, 37, "0120012001202130", 0.45f);

    Drums(s, Part::Kick, 0, 37, "X...X...X...X...");
    Drums(s, Part::Snare, 4, 36, "....X.......X..g");
    Drums(s, Part::Snare, 37, 37, "....X...XXXXXXXX");
    Drums(s, Part::Hat, 0, 37, "xgxgxgxgxgxgxgxg");
    Drums(s, Part::OpenHat, 4, 37, "..x...x...x...x.");

    const std::string swarm =
        "F#5:3 A5:3 C#6:2 B5:4 A5:4  F#5:3 A5:3 D6:2 C#6:4 A5:4  G#5:3 B5:3 E6:2 D6:4 B5:4  C#6:8 G#5:4 F5:4 "
        "A5:4 C#6:4 F#6:8  E6:4 D6:4 A5:8  B5:4 G#5:4 E5:4 B5:4  C#6:12 r:4";
    Melody(s, 4, swarm, 0.8f);
    Melody(s, 12,
           "D6:6 C#6:2 B5:8  F#5:4 A5:4 D6:8  E6:4 D6:4 B5:4 G#5:4  A5:16 "
           "B5:4 D6:4 F#6:8  F#6:4 E6:4 D6:4 A5:4  G#5:8 C#6:8  F5:8 G#5:8",
           0.85f);
    Melody(s, 20, swarm, 0.9f);
    return s;
}

// Flooded Metro: G minor, 150 BPM, 40 bars. Machine rhythm: a clanking kick, tight
// hats and a riff that repeats like wheels on joints.
Score FloodedMetro() {
    Score s;
    s.bpm = 150.0f;
    s.bars = 40;
    const auto chords = Progression(
        "Gm Gm Eb F Gm Gm Cm D "
        "Gm Gm Eb F Gm Gm Cm D "
        "Eb F Gm Gm Eb F D D "
        "Gm Gm Eb F Gm Gm Cm D "
        "Cm D Gm Gm Cm D D D");
    Pads(s, chords, 0, 39, 0.5f);
    Bass(s, chords, 0, 39, "R.R.O.R.R.RO..R.", 0.85f);
    Arpeggio(s, chords, 16, 23, "0.1.2.0.1.2.0.1.", 0.45f);

    Drums(s, Part::Kick, 0, 39, "X..X..X...X..X..");
    Drums(s, Part::Snare, 8, 38, "....X.......X...");
    Drums(s, Part::Hat, 0, 39, "xgxgxgxgxgxgxgxg");
    Drums(s, Part::Tom, 32, 38, "X.....x.........", 47);
    for (int bar : {15, 31, 39}) Drums(s, Part::Snare, bar, bar, "....X...XgXgXXXX");

    const std::string riff =
        "G5:2 G5:2 Bb5:2 G5:2 D6:4 C6:4  Bb5:2 A5:2 G5:4 D5:8  Eb5:2 G5:2 Bb5:4 G5:4 Eb5:4  F5:2 A5:2 C6:4 A5:4 F5:4 "
        "G5:2 G5:2 Bb5:2 G5:2 D6:4 C6:4  D6:4 Bb5:4 G5:8  C6:4 Eb6:4 G5:8  F#5:4 A5:4 D6:8";
    Melody(s, 8, riff, 0.8f);
    Melody(s, 16, "G5:8 Bb5:8  A5:8 C6:8  D6:12 C6:4  Bb5:16  G5:8 Bb5:8  A5:8 F5:8  F#5:8 A5:8  D6:12 r:4", 0.8f);
    Melody(s, 24, riff, 0.9f);
    return s;
}

// Skyway Junction: B minor, 124 BPM, 32 bars. Cold air: sparse drums, a wide slow
// arpeggio and a lead that hangs on long notes.
Score SkywayJunction() {
    Score s;
    s.bpm = 124.0f;
    s.bars = 32;
    const auto chords = Progression(
        "Bm G D A Bm G Em F# "
        "Bm G D A Bm G Em F# "
        "G A Bm Bm G A F# F# "
        "Bm G D A Bm G Em F#");
    Pads(s, chords, 0, 31, 0.75f);
    Bass(s, chords, 0, 31, "R-------R---F---", 0.7f);
    Arpeggio(s, chords, 0, 31, "0.2.4.2.1.3.5.3.", 0.45f);

    Drums(s, Part::Kick, 8, 31, "X.........X.....");
    Drums(s, Part::Snare, 8, 31, "........X.......");
    Drums(s, Part::Hat, 0, 31, "..x...x...x...x.");
    Drums(s, Part::OpenHat, 16, 23, "..............x.");

    const std::string theme =
        "F#5:8 D5:4 B4:4  D5:8 B4:4 G4:4  A4:4 D5:4 F#5:8  E5:12 C#5:4 "
        "B5:8 A5:4 F#5:4  G5:8 D5:8  E5:4 G5:4 B5:8  A#5:12 r:4";
    Melody(s, 8, theme, 0.75f);
    Melody(s, 16, "D5:8 G5:8  E5:8 A5:8  F#5:16  B5:16  G5:8 D6:8  C#6:8 A5:8  A#5:16  F#5:12 r:4", 0.7f);
    Melody(s, 24, theme, 0.85f);
    return s;
}

// The Citadel: D minor, 156 BPM, 40 bars. The last stand: war drums, a
// galloping bass and a broad two-part theme.
Score TheCitadel() {
    Score s;
    s.bpm = 156.0f;
    s.bars = 40;
    const auto chords = Progression(
        "Dm Dm Bb C "
        "Dm Bb C A Dm Bb Gm A "
        "Gm Dm Bb A C F Gm A "
        "Dm Bb C A Dm Bb Gm A "
        "Gm Dm Bb A C F Gm A "
        "Bb C A A");
    Pads(s, chords, 0, 39, 0.6f);
    Bass(s, chords, 0, 39, "R.RRR.RRR.RRR.RO", 0.85f);
    Arpeggio(s, chords, 12, 35, "0121012101210123", 0.4f);

    Drums(s, Part::Tom, 0, 39, "X..x..x.X..x.gx.", 43);
    Drums(s, Part::Kick, 0, 39, "X.....X.X.....x.");
    Drums(s, Part::Snare, 4, 38, "....X..g....X..g");
    Drums(s, Part::Hat, 4, 39, "xgxgxgxgxgxgxgxg");
    Drums(s, Part::Snare, 39, 39, "....X...XgXgXXXX");

    const std::string themeA =
        "D5:4 F5:4 A5:6 G5:2  F5:4 D5:4 Bb4:8  C5:4 E5:4 G5:6 F5:2  E5:8 C#5:8 "
        "A5:4 D6:4 C6:4 A5:4  Bb5:6 A5:2 F5:8  G5:4 Bb5:4 D6:4 Bb5:4  A5:8 E5:4 C#5:4";
    const std::string themeB =
        "Bb5:8 A5:4 G5:4  F5:8 A5:8  D6:8 C6:4 Bb5:4  A5:16 "
        "G5:8 E5:8  A5:8 C6:8  D6:6 C6:2 Bb5:4 A5:4  C#6:12 r:4";
    Melody(s, 4, themeA, 0.85f);
    Melody(s, 12, themeB, 0.85f);
    Melody(s, 20, themeA, 0.9f);
    Melody(s, 28, themeB, 0.95f);
    return s;
}

// The death screen: D minor, 64 BPM, 8 bars. No drums; a pad and a lone lead.
Score Lament() {
    Score s;
    s.bpm = 64.0f;
    s.bars = 8;
    const auto chords = Progression("Dm Bb Gm A Dm Gm A Dm");
    Pads(s, chords, 0, 7, 0.8f);
    Bass(s, chords, 0, 7, "R---------------", 0.5f);
    Melody(s, 0, "A4:8 F4:8  D5:12 C5:4  Bb4:8 G4:8  A4:16  F4:8 A4:8  G4:8 Bb4:8  C#5:8 E5:8  D5:16", 0.6f);
    return s;
}

// The stage tracks are the longest files: a lower bit rate keeps the archive small.
// Decoded, that rate overshoots the encoded peak by up to about 2.5 dB: the
// level leaves room for it, so one encoding pass does.
constexpr float kStageMusicQuality = 0.1f;
constexpr float kStageMusicPeakDb = -3.5f;
constexpr float kStageMusicHeadroomDb = 3.0f;

}  // namespace

void AddStageMusic(std::vector<SoundJob>& jobs) {
    using Composer = Score (*)();
    static constexpr Composer kStages[] = {Dockyard7,    RelayStation,   BiolabAnnex,
                                           FloodedMetro, SkywayJunction, TheCitadel};
    for (int stage = 0; stage < 6; ++stage) {
        const std::string path = "data\\sound\\bgm\\bgm0" + std::to_string(stage + 4) + ".ogg";
        jobs.push_back({path, [compose = kStages[stage]] { return RenderScore(compose()); }, kStageMusicPeakDb,
                        kStageMusicQuality, kStageMusicHeadroomDb});
    }
    jobs.push_back({"data\\sound\\bgm\\bgm10.ogg", [] { return RenderScore(Lament()); }, kStageMusicPeakDb,
                    kStageMusicQuality, kStageMusicHeadroomDb});
}
