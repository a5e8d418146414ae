// The game's entry point: a few options, where the files are, then the program.
#include <cstdio>

#include "app/command_line.h"
#include "app/frame_stats.h"
#include "app/main_loop.h"
#include "platform/file_locations.h"

int main(int argc, char** argv)
{
    const CommandLine line = ParseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s\n%s", line.error.c_str(), GameUsage().c_str());
        return 2;
    }
    if (line.showHelp) {
        std::printf("%s\n%s", GameUsage().c_str(), FileLocationsHelp().c_str());
        return 0;
    }
    if (line.showVersion) {
        std::printf("osterwyn %s\n", GameVersion());
        return 0;
    }
    // Before any window: a game without its data or a place for Save.dat cannot run.
    const FileLocations where = ChooseFileLocations(line.dataFile);
    if (!PrepareFileLocations(where) || !UseFileLocations(where)) return 1;
    EnableFrameStats(line.stats);
    // A game that cannot start (no window, another copy running) ends with status 1.
    const int result = RunProgram(line.start);
    if (line.stats) PrintFrameStats(stdout);
    return result == 0 ? 0 : 1;
}
