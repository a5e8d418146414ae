// The game's entry point: a few options, then the program.
#include <cstdio>

#include "app/command_line.h"
#include "app/main_loop.h"

int main(int argc, char** argv)
{
    const CommandLine line = ParseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s\n%s", line.error.c_str(), GameUsage().c_str());
        return 2;
    }
    if (line.showHelp) {
        std::fputs(GameUsage().c_str(), stdout);
        return 0;
    }
    if (line.showVersion) {
        std::printf("osterwyn %s\n", GameVersion());
        return 0;
    }
    // A game that cannot start (no window, another copy running) ends with status 1.
    return RunProgram(line.start) == 0 ? 0 : 1;
}
