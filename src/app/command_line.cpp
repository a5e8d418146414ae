/*
 * Turns the arguments into one CommandLine value and supplies the usage and version texts. Parsing
 * goes left to right and prints nothing itself: the caller looks at the error first, then at the
 * help and version flags, so an unknown option after --help still counts as an error. Scene
 * options come from a table that is searched last, once the fixed options are ruled out.
 */
#include "app/command_line.h"

#include <string_view>

#include "app/app_state.h"

#ifndef OSTERWYN_VERSION
#define OSTERWYN_VERSION "0.0.0"
#endif

namespace {

struct SceneOption {
    std::string_view name;
    int32_t scene;
};

constexpr SceneOption kSceneOptions[] = {
    {"--free-battle", SCENE_BATTLE_SETUP},
    {"--story", SCENE_MISSION_SELECT},
    {"--records", SCENE_RECORD_BOARD},
};

bool ApplySceneOption(std::string_view arg, CommandLine& line)
{
    // Names must match whole, so an option written as --data=FILE is unknown.
    for (const SceneOption& option : kSceneOptions) {
        if (arg != option.name) continue;
        // A later scene option replaces an earlier one: --story --records starts at the record
        // board.
        line.start.sceneAfterLogos = option.scene;
        return true;
    }
    return false;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.showHelp = true;
        } else if (arg == "--version") {
            line.showVersion = true;
        } else if (arg == "--stats") {
            line.stats = true;
        } else if (arg == "--data") {
            if (i + 1 >= argc) {
                line.error = "osterwyn: --data needs the data archive's file";
                return line;
            }
            // Takes the next argument whatever it looks like and steps past it: in --data --stats,
            // the file is named --stats and statistics stay off.
            line.dataFile = argv[++i];
        } else if (!ApplySceneOption(arg, line)) {
            line.error = "osterwyn: unknown option '" + std::string(arg) + "'";
            return line;
        }
    }
    return line;
}

std::string GameUsage()
{
    return "usage: osterwyn [--free-battle | --story | --records] [--stats] [--data FILE]\n"
           "       osterwyn --help | --version\n"
           "\n"
           "  (no option)     the trial edition: launcher, logos, then the title\n"
           "  --free-battle   go from the logos straight to the free-battle setup\n"
           "  --story         go from the logos straight to the story missions\n"
           "  --records       go from the logos straight to the record board\n"
           "  --stats         print frame-time statistics when the game ends\n"
           "  --data FILE     read the data archive FILE instead of data.VUZOdE\n"
           "  --help          print this text and end\n"
           "  --version       print the version and end\n";
}

const char* GameVersion()
{
    return OSTERWYN_VERSION;
}
