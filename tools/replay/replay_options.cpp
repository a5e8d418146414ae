/*
 * Turns the argument list into a ReplayOptions or a one-line reason for refusing it.
 * ParseReplayOptions walks the arguments once from left to right, checks each name against the
 * known list and lets ApplyOption write the value into the options. The small parsers only answer
 * true or false; the walk words the message from the option's name and value. Rules that span
 * several options wait until the walk is over, because options may come in any order.
 */
#include "replay_options.h"

#include <charconv>
#include <string_view>

#include "core/app_state.h"
#include "core/texts.h"
#include "shell/language_choice.h"

namespace {

// Accepts the text only if the number fills it: for "12x" from_chars stops at the x, so ptr is not
// end and the answer is false, though value already holds 12. Leading spaces and a plus sign are
// refused, as is a minus sign when T is unsigned. A number too large for T sets ec and leaves
// value alone.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Appends to values, so a second --dump-at adds its frames to those of the first. An empty piece,
// as in "3,,5" or after a trailing comma, fails in ParseNumber; the numbers read before it stay in
// the list.
bool ParseIntList(std::string_view text, std::vector<int>& values) {
    while (true) {
        // Without a comma this is npos, and substr(0, npos) then takes all the remaining text as
        // the last number.
        const size_t comma = text.find(',');
        int value = 0;
        if (!ParseNumber(text.substr(0, comma), value)) return false;
        values.push_back(value);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

// battle:STAGE,LOADOUT,LEVEL,MODE
bool ParseBattleStart(std::string_view text, StartOptions& start) {
    // "3,1,2,0" becomes stage 3, loadout 1, level 2, mode 0; any other count of numbers is refused
    // before values is indexed.
    std::vector<int> values;
    if (!ParseIntList(text, values) || values.size() != 4) return false;
    // Built apart from start, so that numbers out of range leave start as it was. The assignment
    // below replaces the whole struct, which is why home has to be carried over first.
    StartOptions battle{StartScene::Battle, values[0], values[1], values[2], values[3]};
    battle.home = start.home;  // --home may come first
    if (!StartOptionsInRange(battle)) return false;
    start = battle;
    return true;
}

// A named start changes only the scene and keeps the other fields, while a battle start replaces
// them all except home.
bool ParseStart(std::string_view text, StartOptions& start) {
    struct Named {
        std::string_view name;
        StartScene scene;
    };
    constexpr Named kNamedStarts[] = {
        {"title", StartScene::Title},       {"tutorial", StartScene::Tutorial}, {"setup", StartScene::Setup},
        {"missions", StartScene::Missions}, {"records", StartScene::Records},
    };
    for (const Named& named : kNamedStarts) {
        if (text != named.name) continue;
        start.start = named.scene;
        return true;
    }
    constexpr std::string_view kBattle = "battle:";
    // The prefix is tested first, so substr only ever cuts a text that is long enough:
    // "battle:3,1,2,0" hands on "3,1,2,0".
    return text.starts_with(kBattle) && ParseBattleStart(text.substr(kBattle.size()), start);
}

// The session's home: where a lost or abandoned battle returns, as the
// game's --free-battle, --story and --records make it.
bool ParseHome(std::string_view text, int& home) {
    // Narrower than the names of --start: tutorial and battle are no homes. An unknown name leaves
    // home unchanged.
    struct Named {
        std::string_view name;
        int scene;
    };
    constexpr Named kHomes[] = {
        {"title", SCENE_TITLE},
        {"setup", SCENE_BATTLE_SETUP},
        {"missions", SCENE_MISSION_SELECT},
        {"records", SCENE_RECORD_BOARD},
    };
    for (const Named& named : kHomes) {
        if (text != named.name) continue;
        home = named.scene;
        return true;
    }
    return false;
}

bool ParseScreenshot(std::string_view text, ScreenshotRequest& request) {
    // Only the first colon splits, so a file name may hold more of them: "120:a:b.png" is frame
    // 120 and file "a:b.png". With nothing after the colon there is no file to write, and the
    // request is refused.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    request.file = std::string(text.substr(colon + 1));
    return ParseNumber(text.substr(0, colon), request.frame) && request.frame >= 1;
}

// Applies one option with its value; false when the value is not valid.
bool ApplyOption(std::string_view name, std::string_view value, ReplayOptions& options) {
    if (name == "--seed") return ParseNumber(value, options.seed);
    if (name == "--frames") {
        // Tells a given --frames 600 from the default 600. When --play comes without it, main
        // lifts the limit so that the recording can run to its end.
        options.framesGiven = true;
        return ParseNumber(value, options.frames) && options.frames >= 1;
    }
    if (name == "--monkey") return ParseNumber(value, options.monkeyFrames) && options.monkeyFrames >= 1;
    if (name == "--dump-every") return ParseNumber(value, options.dumpEvery) && options.dumpEvery >= 1;
    if (name == "--dump-at") return ParseIntList(value, options.dumpAt);
    if (name == "--start") return ParseStart(value, options.start);
    if (name == "--home") return ParseHome(value, options.start.home);
    if (name == "--screenshot") {
        // Parsed into a local, so a half-read request never reaches the list. The option may be
        // repeated, also for the same frame.
        ScreenshotRequest request;
        if (!ParseScreenshot(value, request)) return false;
        options.screenshots.push_back(request);
        return true;
    }
    if (name == "--language") {
        // Stored before it is checked, which does no harm: on a refusal ParseReplayOptions drops
        // the whole options object and asks LanguageCodeProblem again for the wording.
        options.language = std::string(value);
        return LanguageCodeProblem(value, CatalogLanguages()).empty();
    }
    // The options that are plain text differ only in their target field. If one is repeated, the
    // last value wins.
    std::string* text = name == "--script"    ? &options.scriptFile
                        : name == "--workdir" ? &options.workdir
                        : name == "--data"    ? &options.dataFile
                        : name == "--record"  ? &options.recordFile
                        : name == "--play"    ? &options.playFile
                        : name == "--audio"   ? &options.audioFile
                                              : nullptr;
    // An empty value is refused because an empty string in these fields means that the option was
    // not given.
    if (text == nullptr || value.empty()) return false;
    *text = std::string(value);
    return true;
}

// Must list the same names as ApplyOption. A name missing here is reported as unknown; one listed
// only here would be reported as having a bad value. --help and -h are left out because they take
// no value and are handled before this check.
bool KnownOption(std::string_view name) {
    for (std::string_view known :
         {"--seed", "--frames", "--script", "--start", "--dump-at", "--dump-every", "--screenshot", "--workdir",
          "--data", "--monkey", "--record", "--play", "--language", "--home", "--audio"}) {
        if (name == known) return true;
    }
    return false;
}

// A recording brings its own seed, start and input; random input would break a record.
std::string ClashingOption(const std::vector<std::string_view>& given, const ReplayOptions& options) {
    // Works from the names as typed, since the options alone cannot tell --seed 1 from the default
    // seed of 1. The first clash in command-line order is the one reported.
    for (std::string_view name : given) {
        const bool ownedByRecording =
            name == "--seed" || name == "--start" || name == "--home" || name == "--script" || name == "--monkey";
        if (!options.playFile.empty() && ownedByRecording) {
            return "--play takes its seed, start and input from the recording (drop " + std::string(name) + ")";
        }
        if (!options.playFile.empty() && name == "--record") return "--play and --record cannot go together";
        if (!options.recordFile.empty() && name == "--monkey") return "--record cannot keep --monkey runs";
        if (!options.audioFile.empty() && name == "--monkey") return "--audio cannot keep --monkey runs";
    }
    return "";
}

}  // namespace

// Stops at the first bad argument. The views in `given` point into argv, which must stay alive
// during the call; text that is kept in the options is copied into strings.
std::optional<ReplayOptions> ParseReplayOptions(int argc, const char* const* argv, std::string& error) {
    ReplayOptions options;
    std::vector<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        given.push_back(name);
        if (name == "--help" || name == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still ends in an
            // error instead of the usage text.
            options.help = true;
            continue;
        }
        if (!KnownOption(name)) {
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "option " + std::string(name) + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like: in "--script --seed" the
        // file is named "--seed", and that word does not enter `given`.
        const std::string_view value = argv[++i];
        if (!ApplyOption(name, value, options)) {
            error = name == "--language" ? "--language: " + LanguageCodeProblem(value, CatalogLanguages())
                                         : "bad value for " + std::string(name) + ": " + std::string(value);
            return std::nullopt;
        }
    }
    // Done after the walk so that --monkey wins in either order: --frames 100 with --monkey 5000
    // runs 5000 frames.
    if (options.monkeyFrames > 0) options.frames = options.monkeyFrames;
    error = ClashingOption(given, options);
    if (!error.empty()) return std::nullopt;
    return options;
}

// The language codes are asked from the catalog at each call; the other options are written out by
// hand and have to follow KnownOption and ApplyOption.
std::string ReplayUsage() {
    return "usage: osterwyn-replay [--seed N] [--frames N] [--script FILE] [--start START]\n"
           "                       [--dump-at F,F,...] [--dump-every N] [--screenshot F:FILE.png]...\n"
           "                       [--workdir DIR] [--data FILE] [--monkey N] [--record FILE]\n"
           "                       [--language CODE] [--home HOME] [--audio FILE.wav]\n"
           "       osterwyn-replay --play FILE [--frames N] [--dump-at F,F,...] [--dump-every N]\n"
           "                       [--screenshot F:FILE.png]... [--workdir DIR] [--data FILE] [--audio FILE.wav]\n"
           "START: title | tutorial | setup | missions | records | battle:STAGE,LOADOUT,LEVEL,MODE\n"
           "--home HOME: title (the default) | setup | missions | records: the screen a lost or\n"
           "            abandoned battle returns to, as the game's --free-battle, --story, --records\n"
           "--monkey N: N frames of random mouse, buttons, keys, pad and close clicks drawn from the seed;\n"
           "            the game starts again from START whenever it is quit before\n"
           "--record FILE: keep the run as a recording that --play (here or in the game) shows again\n"
           "--play FILE: run a recording to its end (or --frames), checking its state as it goes;\n"
           "            its Save.dat goes into --workdir (default: a folder of its own, removed after);\n"
           "            it is shown in the language it was recorded in\n"
           "--audio FILE.wav: keep the run's sound as the game's mixer makes it (32-bit float, 44.1 kHz\n"
           "            stereo; its first sample is the game's clock 0, and a sound started at T ms leaves\n"
           "            the limiter at sample T x 44.1 + 65); the same run gives the same bytes\n"
           "--language CODE: the player's words in this language (" +
           LanguageCodes(CatalogLanguages()) + ");\n" + LanguageHelp() +
           "exit status: 0 when it ran (and a recording played the same to its end);\n"
           "             1 when a recording stopped early (damaged, cut, played differently),\n"
           "               a recording or sound track could not be written whole, or a signal stopped the run;\n"
           "             2 for a bad option, script or file, a recording it refuses (another format\n"
           "               or data archive), or a data archive with a damaged entry met on the way\n";
}
