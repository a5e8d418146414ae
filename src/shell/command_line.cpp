/*
 * Turns the program's arguments into one CommandLine value and supplies the usage and version
 * texts. ParseCommandLine walks the arguments from left to right and tries the plain flags first,
 * then the options that take a value, then those that choose a starting scene. The first bad
 * argument ends the walk with a message in `error`, so a caller tests that field before using the
 * rest, which may be only partly filled. Conflicts between options are looked for after the walk,
 * so their order does not matter.
 */
#include "shell/command_line.h"

#include <string_view>

#include "core/app_state.h"
#include "core/texts.h"
#include "shell/language_choice.h"

#ifndef OSTERWYN_VERSION
// Used only when the build does not define the version itself.
#define OSTERWYN_VERSION "0.0.0"
#endif

namespace {

struct SceneOption {
    std::string_view name;
    int32_t scene;
};

// GameUsage does not read this table, so a new row needs its own line of help there.
constexpr SceneOption kSceneOptions[] = {
    {"--free-battle", SCENE_BATTLE_SETUP},
    {"--story", SCENE_MISSION_SELECT},
    {"--records", SCENE_RECORD_BOARD},
};

// Leaves `line` untouched and returns false when the table has no such option. Of two scene
// options the later wins: --story --records starts on the record board.
bool ApplySceneOption(std::string_view arg, CommandLine& line) {
    for (const SceneOption& option : kSceneOptions) {
        if (arg != option.name) continue;
        // The screen the session starts on is its home too.
        line.start.sceneAfterLogos = option.scene;
        line.start.home = option.scene;
        return true;
    }
    return false;
}

// The result points into `line`, so the caller stores the file name through it; null means that
// this is not a file option.
std::string* FileOption(std::string_view arg, CommandLine& line) {
    if (arg == "--data") return &line.dataFile;
    if (arg == "--record") return &line.recordFile;
    if (arg == "--play") return &line.playFile;
    return nullptr;
}

// A code the game has a catalog for; anything else is a bad option.
bool ApplyLanguage(int& i, int argc, const char* const* argv, CommandLine& line) {
    if (i + 1 >= argc) {
        line.error = "osterwyn: --language needs a language code";
        return false;
    }
    // `i` belongs to the caller's loop: moving it onto the code keeps the code from being read as
    // the next option.
    line.language = argv[++i];
    const std::string problem = LanguageCodeProblem(line.language, CatalogLanguages());
    if (!problem.empty()) line.error = "osterwyn: --language: " + problem;
    return problem.empty();
}

// A recording is shown as it was started: it brings its own options.
void CheckRecordingOptions(CommandLine& line) {
    if (line.playFile.empty() || !line.error.empty()) return;
    if (!line.recordFile.empty()) {
        line.error = "osterwyn: --play and --record cannot go together";
    } else if (line.start.sceneAfterLogos != StartOptions{}.sceneAfterLogos) {
        // A scene that differs from the default shows that a scene option was given; `home` needs
        // no test, as ApplySceneOption sets both.
        line.error = "osterwyn: --play takes its options from the recording";
    }
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.showHelp = true;
        } else if (arg == "--version") {
            line.showVersion = true;
        } else if (arg == "--stats") {
            line.stats = true;
        } else if (arg == "--language") {
            if (!ApplyLanguage(i, argc, argv, line)) return line;
        } else if (std::string* file = FileOption(arg, line)) {
            // The argument after the option is taken as it stands, so `--data --stats` names a
            // file called --stats.
            if (i + 1 >= argc) {
                line.error = "osterwyn: " + std::string(arg) + " needs a file";
                return line;
            }
            *file = argv[++i];
        } else if (!ApplySceneOption(arg, line)) {
            line.error = "osterwyn: unknown option '" + std::string(arg) + "'";
            return line;
        }
    }
    CheckRecordingOptions(line);
    return line;
}

std::string GameUsage() {
    return "usage: osterwyn [--free-battle | --story | --records] [--stats] [--data FILE] [--record FILE]\n"
           "                [--language CODE]\n"
           "       osterwyn --play FILE [--stats] [--data FILE]\n"
           "       osterwyn --help | --version\n"
           "\n"
           "  (no option)     the trial edition: launcher, logos, then the title\n"
           "  --free-battle   go from the logos straight to the free-battle setup\n"
           "  --story         go from the logos straight to the story missions\n"
           "  --records       go from the logos straight to the record board\n"
           "                  (with one of these three, Return on the death screen and the pause\n"
           "                  menu's return to the title lead back to that screen instead)\n"
           "  --stats         print frame-time statistics when the game ends\n"
           "  --data FILE     read the data archive FILE instead of data.VUZOdE\n"
           "  --record FILE   play as usual and keep the whole session in FILE\n"
           "  --play FILE     show the session recorded in FILE (the close button ends it)\n"
           "  --language CODE the player's words in this language (" +
           LanguageCodes(CatalogLanguages()) + ");\n" + LanguageHelp() +
           "  --help          print this text and end\n"
           "  --version       print the version and end\n";
}

const char* GameVersion() { return OSTERWYN_VERSION; }
