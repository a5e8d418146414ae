// The three tracks: the title theme, the calmer menu loop and the tutorial
// battle. Each is a whole number of bars and loops end to start.
#include "music.h"
#include "music_notation.h"

namespace {

// Title: D minor, 100 BPM, 24 bars. A brooding march (war drums, a pulsing
// bass) that opens into a full band carrying the theme.
Score TitleTheme() {
    Score s;
    s.bpm = 100.0f;
    s.bars = 24;
    const auto chords = Progression(
        "Dm Dm Bb Bb Gm Gm A A "
        "Dm Bb Gm A Dm Bb Gm A "
        "Bb C Dm Dm Gm A Dm A");
    Pads(s, chords, 0, 23, 0.8f);
    Bass(s, chords, 0, 7, "R.RRR.RRR.RRR.RR", 0.7f);
    Bass(s, chords, 8, 23, "R.RRR.RRR.RRR.RO", 0.9f);
    Arpeggio(s, chords, 0, 7, "0.1.2.1.0.1.2.3.", 0.6f);
    Arpeggio(s, chords, 16, 23, "0121012101210123", 0.5f);

    Drums(s, Part::Tom, 0, 7, "X..x..x.X..x.gx.", 45);
    Drums(s, Part::Hat, 0, 7, "x.x.x.x.x.x.x.x.");
    Drums(s, Part::Kick, 0, 7, "X.......X.......");
    Drums(s, Part::Snare, 6, 6, "..........g.g.gg");
    Drums(s, Part::Snare, 7, 7, "x.g.x.g.xgxgXxXx");

    Drums(s, Part::Kick, 8, 23, "X.....X.X.....x.");
    Drums(s, Part::Snare, 8, 22, "....X..g....X..g");
    Drums(s, Part::Hat, 8, 23, "xgxgxgxgxgxgxgxg");
    Drums(s, Part::OpenHat, 8, 23, "..............x.");
    Drums(s, Part::Tom, 8, 23, "X.........x.....", 43);
    Drums(s, Part::Snare, 23, 23, "....X...XgXgXXXX");

    Melody(s, 8,
           "D5:6 E5:2 F5:4 A5:4  G5:6 F5:2 D5:8  Bb4:4 D5:4 G5:6 F5:2  E5:8 C#5:4 A4:4 "
           "D5:6 E5:2 F5:4 A5:4  Bb5:6 A5:2 F5:4 D5:4  G5:4 A5:2 Bb5:2 A5:4 G5:4  A5:12 r:4",
           0.9f);
    Melody(s, 16,
           "F5:4 D5:4 F5:4 Bb5:4  C6:6 Bb5:2 G5:8  A5:6 F5:2 D5:8  E5:4 F5:4 A5:8 "
           "G5:6 F5:2 D5:4 Bb4:4  C#5:6 E5:2 A5:8  D6:4 A5:4 F5:4 D5:4  E5:8 C#5:8",
           0.9f);
    return s;
}

// Menus: F major, 80 BPM, 16 bars. Soft pulse, slow arpeggio, a quiet tune.
Score MenuTheme() {
    Score s;
    s.bpm = 80.0f;
    s.bars = 16;
    const auto chords = Progression(
        "Fmaj7 Am7 Bbmaj7 Csus4 Fmaj7 Am7 Bbmaj7 C "
        "Dm7 Bbmaj7 F C Dm7 Bbmaj7 Gm7 Csus4");
    Pads(s, chords, 0, 15, 0.7f);
    Bass(s, chords, 0, 15, "R-------R---F---", 0.6f);
    Arpeggio(s, chords, 0, 15, "0.1.2.3.2.1.3.2.", 0.45f);
    Drums(s, Part::Kick, 0, 15, "X.........x.....");
    Drums(s, Part::Snare, 4, 15, "........g.......");
    Drums(s, Part::Hat, 4, 15, "..x...x...x...x.");
    Melody(s, 8,
           "F5:6 E5:2 D5:4 C5:4  D5:12 r:4  C5:4 F5:4 A5:6 G5:2  G5:12 r:4 "
           "F5:6 E5:2 D5:4 F5:4  A5:8 G5:4 F5:4  Bb4:4 D5:4 F5:4 E5:4  F5:8 E5:8",
           0.6f);
    return s;
}

// Tutorial battle: E minor, 140 BPM, 32 bars. Four on the floor, an
// octave-pumping bass, a running arpeggio and a two-part lead.
Score BattleTheme() {
    Score s;
    s.bpm = 140.0f;
    s.bars = 32;
    const auto chords = Progression(
        "Em C D B Em C D B "
        "Em C D B Em C D B "
        "C D Em Em C D B B "
        "Em C D B Em C D B");
    Pads(s, chords, 0, 31, 0.6f);
    Bass(s, chords, 0, 31, "R-R-O-R-R-R-O-R-", 0.85f);
    Arpeggio(s, chords, 0, 31, "0120312031203121", 0.5f);

    Drums(s, Part::Kick, 0, 31, "X...X...X...X...");
    Drums(s, Part::Snare, 0, 6, "....X.......X...");
    Drums(s, Part::Snare, 8, 14, "....X.......X..g");
    Drums(s, Part::Snare, 16, 30, "....X.......X..g");
    for (int bar : {7, 15, 23, 31}) Drums(s, Part::Snare, bar, bar, "....X...XgXgXXXX");
    Drums(s, Part::Hat, 0, 31, "xgxgxgxgxgxgxgxg");
    Drums(s, Part::OpenHat, 8, 31, "..x...x...x...x.");

    const std::string themeA =
        "E5:3 G5:3 B5:2 A5:4 G5:4  E5:3 G5:3 C6:2 B5:4 G5:4  F#5:3 A5:3 D6:2 C6:4 A5:4  B5:8 A5:2 F#5:2 D#5:4 "
        "E5:3 G5:3 B5:2 E6:4 D6:4  C6:3 B5:3 G5:2 E5:8  D5:3 F#5:3 A5:2 D6:4 C6:4  B5:12 r:4";
    Melody(s, 8, themeA, 0.85f);
    Melody(s, 16,
           "G5:4 E5:4 G5:4 C6:4  A5:4 F#5:4 A5:4 D6:4  B5:6 A5:2 G5:4 E5:4  G5:2 A5:2 B5:4 E6:8 "
           "E6:4 D6:4 C6:4 B5:4  A5:4 B5:4 C6:4 D6:4  D#6:8 B5:8  F#5:4 A5:4 B5:8",
           0.85f);
    Melody(s, 24, themeA, 0.95f);
    return s;
}

constexpr float kMusicQuality = 0.35f;

}  // namespace

void AddMusic(std::vector<SoundJob>& jobs) {
    jobs.push_back(
        {"data\\sound\\bgm\\bgm01.ogg", [] { return RenderScore(TitleTheme()); }, kEffectPeakDb, kMusicQuality});
    jobs.push_back(
        {"data\\sound\\bgm\\bgm02.ogg", [] { return RenderScore(MenuTheme()); }, kEffectPeakDb, kMusicQuality});
    jobs.push_back(
        {"data\\sound\\bgm\\bgm03.ogg", [] { return RenderScore(BattleTheme()); }, kEffectPeakDb, kMusicQuality});
}
